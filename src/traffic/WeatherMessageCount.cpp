#include "WeatherMessageCount.h"

#include "shell/FixedRecordFile.h"

#include <QRegularExpression>

namespace {
constexpr int kCountOffset = 104, kCountWidth = 8;
constexpr int kNameOffset = 25, kNameWidth = 25;
constexpr int kLargestCount = 99'999'999; // what 8 decimal digits hold

// The whole text as a count; anything that is not a plain decimal number is 0.
int countOf(const QString& text) {
    static const QRegularExpression digitsOnly(QStringLiteral("^[0-9]{1,8}$"));
    const QString trimmed = text.trimmed();
    return digitsOnly.match(trimmed).hasMatch() ? trimmed.toInt() : 0;
}

// The digits at the start of the text, blanks before them skipped; 0 when it starts otherwise.
int leadingCountOf(const QString& text) {
    static const QRegularExpression leadingDigits(QStringLiteral("^\\s*([0-9]{1,8})"));
    const QRegularExpressionMatch match = leadingDigits.match(text);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

int countInRecord(const QByteArray& record) {
    // Bytes nobody wrote yet are zeros; blanks are a field written empty.
    const QByteArray field = record.mid(kCountOffset, kCountWidth);
    const bool fieldUnused = field.count('\0') + field.count(' ') == field.size();
    if (fieldUnused) {
        return leadingCountOf(FixedRecordFile::textField(record, kNameOffset, kNameWidth));
    }
    return countOf(FixedRecordFile::textField(record, kCountOffset, kCountWidth));
}
} // namespace

WeatherMessageCount::WeatherMessageCount(QString settingsFilePath)
    : m_settingsFilePath(std::move(settingsFilePath)) {
}

int WeatherMessageCount::stored() const {
    const std::optional<QByteArray> record = FixedRecordFile(m_settingsFilePath).readRecord(1);
    return record ? countInRecord(*record) : 0;
}

Result<int> WeatherMessageCount::advance() const {
    const FixedRecordFile file(m_settingsFilePath);
    QByteArray record = file.readRecord(1).value_or(QByteArray(file.recordLength(), '\0'));
    const int count = countInRecord(record);
    if (count >= kLargestCount) {
        return Failure(QStringLiteral("The weather message count has reached %1 and cannot go on.")
                           .arg(kLargestCount));
    }
    const int next = count + 1;
    FixedRecordFile::setTextField(record, kCountOffset, kCountWidth, QString::number(next));
    if (!file.writeRecord(1, record)) {
        return Failure(QStringLiteral("The weather message count could not be written to %1.")
                           .arg(m_settingsFilePath));
    }
    return next;
}
