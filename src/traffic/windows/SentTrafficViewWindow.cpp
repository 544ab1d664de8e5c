#include "SentTrafficViewWindow.h"

#include "DropQuestion.h"
#include "RadiogramForm.h"
#include "shell/Criterion.h"
#include "shell/SharedState.h"
#include "shell/windows/WindowKinds.h"
#include "traffic/NtsText.h"
#include "traffic/TrafficChanges.h"
#include "traffic/TrafficLog.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

SentTrafficViewWindow::SentTrafficViewWindow(QWidget* parent)
    : RadiogramViewWindow(
          {"oldtrafficformview",
           QStringLiteral("List Old Traffic Editor"),
           {QStringLiteral("Voice Net"), QStringLiteral("CW Net"), QStringLiteral("HF Digital"),
            QStringLiteral("Packet"), QStringLiteral("Telephone"), QStringLiteral("Internet")},
           QStringLiteral("Are you sure you want to delete this record? This permanently removes "
                          "it from the database!"),
           WindowKinds::sentTrafficList},
          parent) {
    buildControls();
    if (m_store.isOpen()) {
        if (Result<> opened =
                m_sentSource.open(RadiogramStore::defaultPath(), QStringLiteral("old traffic"));
            !opened) {
            m_bar->setEnabled(false);
            QTimer::singleShot(0, this, [this, problem = opened.errorMessage()] {
                showProblem(QStringLiteral("The sent radiograms cannot be stepped through: ") +
                            problem);
            });
        }
    }
    locate(SharedState::instance().SelectedMessageId);
    // Every step places the bar again first and shows that failure to the operator.
    if (const Result<> placed = positionBarOnShown(); !placed) {
        qCWarning(trafficLog) << "sent radiograms:" << placed.errorMessage();
    }
}

void SentTrafficViewWindow::buildControls() {
    m_passing->setEnabled(false);
    m_form->showReceivedBoxes();

    auto* bar = new QWidget(this);
    m_bar = bar;
    bar->setObjectName(QStringLiteral("Data2"));
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(0, 0, 0, 0);
    const std::pair<Step, const char*> steps[] = {
        {Step::First, "|<"},
        {Step::Previous, "<"},
        {Step::Next, ">"},
        {Step::Last, ">|"},
    };
    const char* names[] = {"First", "Previous", "Next", "Last"};
    QList<QToolButton*> stepButtons;
    for (const auto& [step, face] : steps) {
        auto* button = new QToolButton(bar);
        button->setObjectName(QLatin1String(names[stepButtons.size()]));
        button->setToolTip(QLatin1String(names[stepButtons.size()]));
        button->setText(QLatin1String(face));
        button->setMinimumWidth(32);
        connect(button, &QToolButton::clicked, this, [this, step = step] { move(step); });
        stepButtons << button;
    }
    barLayout->addWidget(stepButtons.at(0));
    barLayout->addWidget(stepButtons.at(1));
    auto* caption = new QLabel(QStringLiteral("Navigate Database"), bar);
    caption->setAlignment(Qt::AlignCenter);
    barLayout->addWidget(caption, 1);
    barLayout->addWidget(stepButtons.at(2));
    barLayout->addWidget(stepButtons.at(3));

    auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
    ok->setObjectName(QStringLiteral("Command1"));
    connect(ok, &QPushButton::clicked, this, [this] {
        showList();
        close();
    });
    bodyLayout()->addWidget(bar);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    bodyLayout()->addLayout(buttons);
    QWidget::setTabOrder(m_form->receivedDate, m_form->receivedTime);
    QWidget::setTabOrder(m_form->receivedTime, ok);
    m_openingFocus = m_form->receivedDate;
    resize(720, 720);
}

QStringList SentTrafficViewWindow::savedLines() const {
    return NtsText::bare(shownRadiogram());
}

Result<> SentTrafficViewWindow::positionBarOnShown() {
    if (!m_sentSource.isOpen()) {
        return Result<>::success();
    }
    return m_sentSource.findFirst(
        Criterion::numberEquals(QStringLiteral("messageid"), messageId()));
}

bool SentTrafficViewWindow::storeReceivedChanges() {
    if (!showsRadiogram() ||
        (!m_form->receivedDate->isModified() && !m_form->receivedTime->isModified())) {
        return true;
    }
    if (const Result<> stored = m_store.change(shownRadiogram()); !stored) {
        showProblem(QStringLiteral("The received date and time were not stored: ") +
                    stored.errorMessage());
        return false;
    }
    m_form->receivedDate->setModified(false);
    m_form->receivedTime->setModified(false);
    TrafficChanges::instance().announce();
    return true;
}

void SentTrafficViewWindow::move(Step step) {
    if (!m_sentSource.isOpen() || !storeReceivedChanges()) {
        return;
    }
    if (Result<> refreshed = m_sentSource.refresh(); !refreshed) {
        showProblem(refreshed.errorMessage());
        return;
    }
    if (const Result<> placed = positionBarOnShown(); !placed) {
        showProblem(placed.errorMessage());
        return;
    }
    Result<> moved = Result<>::success();
    switch (step) {
    case Step::First:
        moved = m_sentSource.moveFirst();
        break;
    case Step::Previous:
        moved = m_sentSource.movePrevious();
        break;
    case Step::Next:
        moved = m_sentSource.moveNext();
        break;
    case Step::Last:
        moved = m_sentSource.moveLast();
        break;
    }
    // The bar stops on the first and last radiogram.
    if (!moved || !m_sentSource.hasCurrentRecord()) {
        Result<> atEdge = Result<>::success();
        if (step == Step::Next) {
            atEdge = m_sentSource.moveLast();
        } else if (step == Step::Previous) {
            atEdge = m_sentSource.moveFirst();
        }
        if (!atEdge) {
            showProblem(atEdge.errorMessage());
            return;
        }
    }
    if (m_sentSource.hasCurrentRecord()) {
        locate(static_cast<qint32>(
            m_sentSource.field(QStringLiteral("messageid")).valueOr(QVariant()).toLongLong()));
    }
}

void SentTrafficViewWindow::closeEvent(QCloseEvent* event) {
    // What was typed stays on screen until it is stored or the operator lets it go.
    if (!storeReceivedChanges() && !mayDropReceivedChanges()) {
        event->ignore();
        return;
    }
    RadiogramViewWindow::closeEvent(event);
}

bool SentTrafficViewWindow::mayDropReceivedChanges() {
    return mayDropTyping(this, QStringLiteral("Close the window without storing the received date "
                                              "and time you typed?"));
}
