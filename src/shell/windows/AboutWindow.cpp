#include "AboutWindow.h"

#include "TitleArtwork.h"
#include "shell/SharedState.h"
#include "shell/TextUtilities.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kProductName = QStringLiteral("Quillrun");

QLabel* namedLabel(const QString& objectName, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setWordWrap(true);
    return label;
}

} // namespace

AboutWindow::AboutWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About ") + kProductName);
    setWindowIcon(TitleArtwork::programIcon());
    setModal(true);

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("picIcon"));
    icon->setPixmap(TitleArtwork::emblem(72));
    icon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    icon->setFixedWidth(80);

    QLabel* title = namedLabel(QStringLiteral("lblTitle"), kProductName, this);
    QFont titleFont = title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.8);
    titleFont.setBold(true);
    title->setFont(titleFont);
    QLabel* version =
        namedLabel(QStringLiteral("lblVersion"), QStringLiteral("Version ") + versionText(), this);
    QLabel* description = namedLabel(
        QStringLiteral("lblDescription"),
        QStringLiteral("A net logging and traffic handling program for ham radio, ARES and MARS "
                       "nets: check-ins filled in from your call-sign database, NTS radiograms, "
                       "net reports and digital-mode terminals."),
        this);

    auto* registered = new QGroupBox(QStringLiteral("Registered to:"), this);
    registered->setObjectName(QStringLiteral("Frame1"));
    QLabel* operatorCall =
        namedLabel(QStringLiteral("Label4"),
                   withoutTrailingBlanks(SharedState::instance().OperatorCall), registered);
    auto* registeredLayout = new QVBoxLayout(registered);
    registeredLayout->addWidget(operatorCall);

    QLabel* creditsTitle = namedLabel(
        QStringLiteral("Label1"),
        QStringLiteral("Quillrun was made possible thanks to the contributions of:"), this);
    QLabel* credits = namedLabel(
        QStringLiteral("Label2"),
        QStringLiteral("the net control stations, traffic handlers and emergency communicators "
                       "who tried it on their nets and told us what a net really needs."),
        this);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* text = new QVBoxLayout;
    text->addWidget(title);
    text->addWidget(version);
    text->addSpacing(6);
    text->addWidget(description);
    text->addWidget(registered);
    text->addWidget(creditsTitle);
    text->addWidget(credits);
    auto* layout = new QGridLayout(this);
    layout->setHorizontalSpacing(16);
    layout->addWidget(icon, 0, 0);
    layout->addLayout(text, 0, 1);
    layout->addWidget(buttons, 1, 0, 1, 2);
    layout->setColumnStretch(1, 1);
    setFixedWidth(460);
}
