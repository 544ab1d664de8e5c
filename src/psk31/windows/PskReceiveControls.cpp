#include "PskReceiveControls.h"

#include "psk31/PskModem.h"
#include "psk31/terminal/PskSettings.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>

namespace {

// The options window allows 3000 for the fast AFC that follows Doppler.
constexpr int HighestAfcHertz = 3000;

QLabel* caption(const QString& text, QWidget* buddy, QWidget* parent) {
    auto* made = new QLabel(text, parent);
    made->setBuddy(buddy);
    return made;
}

} // namespace

PskReceiveControls::PskReceiveControls(PskModem& modem, PskSettings& settings, QWidget* parent)
    : QWidget(parent), modem(modem), settings(settings), squelch(new QSpinBox(this)),
      afc(new QSpinBox(this)) {
    squelch->setObjectName(QStringLiteral("squelchControl"));
    squelch->setRange(0, 99);
    squelch->setToolTip(tr("Signals weaker than this print nothing; 0 prints everything."));
    afc->setObjectName(QStringLiteral("afcControl"));
    afc->setRange(0, HighestAfcHertz);
    afc->setSingleStep(10);
    afc->setSuffix(tr(" Hz"));
    afc->setSpecialValueText(tr("Off"));
    afc->setToolTip(tr("How far the receiver follows a station that drifts."));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(caption(tr("Sque&lch:"), squelch, this));
    layout->addWidget(squelch);
    layout->addWidget(caption(tr("AFC ran&ge:"), afc, this));
    layout->addWidget(afc);
    showSettings();
    connect(squelch, &QSpinBox::valueChanged, this, [this](int value) {
        this->settings.squelch = static_cast<qint16>(value);
        this->modem.setSquelchThreshold(0, value);
        emit changed();
    });
    connect(afc, &QSpinBox::valueChanged, this, [this](int value) {
        this->settings.afcLimit = static_cast<qint16>(value);
        this->modem.setAfcLimit(0, value);
        emit changed();
    });
}

void PskReceiveControls::showSettings() {
    const QSignalBlocker squelchQuiet(squelch);
    const QSignalBlocker afcQuiet(afc);
    squelch->setValue(settings.squelch);
    afc->setValue(settings.afcLimit);
}
