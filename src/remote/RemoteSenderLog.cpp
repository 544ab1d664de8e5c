#include "RemoteSenderLog.h"

#include "shell/Windows1252.h"

#include <QDir>
#include <QFile>

QString RemoteSenderLog::formatted(const Line& line) {
    // The outcome may quote a database error: one line whatever it holds.
    QString outcome = line.outcome;
    outcome.replace(QLatin1Char('\r'), QLatin1Char(' '))
        .replace(QLatin1Char('\n'), QLatin1Char(' '))
        .replace(QLatin1Char('\t'), QLatin1Char(' '));
    return QStringLiteral("%1\t%2\t%3\t%4")
        .arg(line.receivedUtc.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss'Z'")),
             line.sender.toString(), line.callsign, outcome);
}

Result<> RemoteSenderLog::append(const QString& netFolder, const QList<Line>& lines) {
    const QString path = QDir(netFolder).filePath(fileName());
    QByteArray bytes;
    for (const Line& line : lines) {
        bytes += Windows1252::encode(formatted(line)) + "\r\n";
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append) || file.write(bytes) != bytes.size() ||
        !file.flush()) {
        return Failure(QStringLiteral("The senders of remote check-ins could not be written to "
                                      "%1: %2")
                           .arg(QDir::toNativeSeparators(path), file.errorString()));
    }
    return {};
}
