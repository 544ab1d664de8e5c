#include "MessageNumberFile.h"

#include "FixedRecordFile.h"

#include <QDir>
#include <QtGlobal>
#include <limits>

MessageNumberFile::MessageNumberFile(QString path) : m_path(std::move(path)) {
}

QString MessageNumberFile::defaultPath() {
    const QString overridden = qEnvironmentVariable("QUILLRUN_MSGNUM_FILE");
    if (!overridden.isEmpty()) {
        return overridden;
    }
#ifdef Q_OS_WIN
    return QStringLiteral("C:\\hammessagenumber.ini");
#else
    return QDir::home().filePath(QStringLiteral("hammessagenumber.ini"));
#endif
}

qint16 MessageNumberFile::read() const {
    return FixedRecordFile(m_path).readInt16(1).value_or(0);
}

Result<> MessageNumberFile::write(qint16 number) const {
    return FixedRecordFile(m_path).writeInt16(1, number);
}

MessageNumberFile::Advance MessageNumberFile::takeNext() const {
    const qint16 current = read();
    if (current == std::numeric_limits<qint16>::max()) {
        return {std::nullopt,
                QStringLiteral("The NTS message number has reached %1, the highest the message "
                               "number file %2 can hold. Set a new number in Preferences.")
                    .arg(current)
                    .arg(QDir::toNativeSeparators(m_path))};
    }
    if (Result<> written = write(static_cast<qint16>(current + 1)); !written) {
        return {std::nullopt,
                written.errorMessage() + QStringLiteral(" No message number was given out.")};
    }
    return {current, QString()};
}
