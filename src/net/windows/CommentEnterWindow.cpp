#include "CommentEnterWindow.h"

#include "net/NetFolderFiles.h"
#include "net/StationCommentFile.h"
#include "shell/SharedState.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

CommentEnterWindow::CommentEnterWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("commententer"));
    setWindowTitle(tr("Enter Comments "));
    setAttribute(Qt::WA_DeleteOnClose);

    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("Text1"));
    m_text->installEventFilter(this);
    m_save = new QPushButton(tr("&Save"), this);
    m_save->setObjectName(QStringLiteral("Command1"));
    connect(m_save, &QPushButton::clicked, this, &CommentEnterWindow::save);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addWidget(m_save, 0, Qt::AlignRight);
    resize(520, 320);

    SharedState& state = SharedState::instance();
    const NetFolderFiles files(state.NetFolder);
    state.UseUtc = files.readTimeSetting().value_or(state.UseUtc);
    const QString callsign = state.CommentCall.left(12).trimmed();
    if (callsign.isEmpty()) {
        m_text->setReadOnly(true);
        m_save->setEnabled(false);
        return;
    }
    m_file = std::make_unique<StationCommentFile>(state.NetFolder, callsign);
    const QDateTime utcNow =
        state.UseUtc == QLatin1String("1") ? state.readUtcNow() : state.clock().utcNow();
    const QString stamp = StationCommentFile::stamp(state.UseUtc, utcNow, state.clock().localNow());
    QString text = StationCommentFile::openingText(m_file->read(), stamp);
    m_text->setPlainText(text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    m_text->moveCursor(QTextCursor::End);
}

CommentEnterWindow::~CommentEnterWindow() = default;

void CommentEnterWindow::save() {
    if (!m_file) {
        return;
    }
    QString text = m_text->toPlainText();
    // The file keeps CR LF line ends, as every text file of a net does.
    // A failed write keeps the window open, so the text is not lost.
    if (m_file->write(text.replace(QLatin1Char('\n'), QStringLiteral("\r\n")))) {
        close();
    }
}

bool CommentEnterWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_text && event->type() == QEvent::FocusIn) {
        m_text->moveCursor(QTextCursor::End);
    }
    return QWidget::eventFilter(watched, event);
}
