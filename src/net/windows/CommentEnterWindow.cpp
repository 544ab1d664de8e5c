#include "CommentEnterWindow.h"

#include "NetProblemMessage.h"
#include "TypeAhead.h"
#include "net/LineEnds.h"
#include "net/NetStore.h"
#include "net/StationCommentFile.h"
#include "shell/SharedState.h"
#include "shell/windows/TabLeavesTextBox.h"

#include <QEvent>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

CommentEnterWindow::CommentEnterWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("commententer"));
    setAttribute(Qt::WA_DeleteOnClose);

    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("Text1"));
    m_text->installEventFilter(this);
    tabLeavesTextBox(m_text);
    m_save = new QPushButton(tr("&Save"), this);
    m_save->setObjectName(QStringLiteral("Command1"));
    connect(m_save, &QPushButton::clicked, this, &CommentEnterWindow::save);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addWidget(m_save, 0, Qt::AlignRight);
    resize(520, 320);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &CommentEnterWindow::closeByEscape);

    load(SharedState::instance().CommentCall);
}

CommentEnterWindow::~CommentEnterWindow() = default;

void CommentEnterWindow::load(const QString& callsign) {
    m_station = callsign.left(12).trimmed();
    setWindowTitle(tr("Enter Comments ") + m_station);
    SharedState& state = SharedState::instance();
    Result<std::shared_ptr<NetStore>> net = NetStore::ofOpenNet();
    m_net = net.ok() ? std::move(net).value() : nullptr;
    if (m_net) {
        if (const std::optional<bool> useUtc = m_net->usesUtc()) {
            state.setUseUtc(*useUtc);
        }
    }
    const bool editable = m_net && !m_station.isEmpty();
    m_text->setReadOnly(!editable);
    m_save->setEnabled(editable);
    if (!editable) {
        m_net.reset();
        m_text->setPlainText(net.errorMessage());
        return;
    }
    const QDateTime utcNow = state.useUtc() ? state.readUtcNow() : state.clock().utcNow();
    const QString stamp =
        StationCommentFile::stamp(state.useUtc(), utcNow, state.clock().localNow());
    m_text->setPlainText(LineEnds::toLf(
        StationCommentFile::openingText(m_net->stationCommentToEdit(m_station), stamp)));
    m_text->document()->setModified(false);
    m_text->moveCursor(QTextCursor::End);
}

Result<> CommentEnterWindow::showStation(const QString& callsign) {
    if (callsign.left(12).trimmed() == m_station) {
        return {};
    }
    if (m_net && m_text->document()->isModified()) {
        if (Result<> saved = storeText(); !saved) {
            return Failure(tr("The comments on %1 could not be saved. %2")
                               .arg(m_station, saved.errorMessage()));
        }
    }
    load(callsign);
    return {};
}

void CommentEnterWindow::save() {
    if (!m_net) {
        return;
    }
    // A failed write keeps the window open, so the text is not lost.
    if (Result<> saved = storeText(); !saved) {
        showNetProblem(this, saved.errorMessage());
        return;
    }
    close();
}

Result<> CommentEnterWindow::storeText() {
    return m_net->setStationComment(m_station, LineEnds::toCrLf(m_text->toPlainText()));
}

void CommentEnterWindow::closeByEscape() {
    if (m_net && m_text->document()->isModified()) {
        QMessageBox question(QMessageBox::Question, windowTitle().trimmed(),
                             tr("Close without saving what was typed about %1?").arg(m_station),
                             QMessageBox::Yes | QMessageBox::No, this);
        question.setObjectName(QStringLiteral("discardquestion"));
        question.setDefaultButton(QMessageBox::No);
        if (TypeAhead::exec(&question) != QMessageBox::Yes) {
            return;
        }
    }
    close();
}

bool CommentEnterWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_text && event->type() == QEvent::FocusIn) {
        m_text->moveCursor(QTextCursor::End);
    }
    return QWidget::eventFilter(watched, event);
}
