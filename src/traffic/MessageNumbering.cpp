#include "MessageNumbering.h"

#include "shell/MessageNumberFile.h"

#include <QDir>
#include <limits>

MessageNumbering::MessageNumbering(QString filePath) : m_filePath(std::move(filePath)) {
}

qint16 MessageNumbering::offered() const {
    return MessageNumberFile(m_filePath).read();
}

Result<MessageNumbering::Advance> MessageNumbering::advance() const {
    const MessageNumberFile file(m_filePath);
    const qint16 current = file.read();
    Advance advance;
    // A 16-bit number cannot go past 32767; starting over at 1 never gives one number twice in
    // a row.
    advance.restarted = current == std::numeric_limits<qint16>::max();
    advance.next = advance.restarted ? qint16{1} : static_cast<qint16>(current + 1);
    if (Result<> written = file.write(advance.next); !written) {
        return Failure(
            written.errorMessage() +
            QStringLiteral(" The next radiogram will be offered number %1 again.").arg(current));
    }
    return advance;
}

QString MessageNumbering::restartedMessage() {
    return QStringLiteral("The NTS message number has reached %1, the highest it can be. "
                          "Message numbers start again at 1.")
        .arg(std::numeric_limits<qint16>::max());
}
