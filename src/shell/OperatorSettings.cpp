#include "OperatorSettings.h"

#include "FixedRecordFile.h"

namespace {
// Field layout of record 1 of quillrun.inf.
constexpr int kSplashOffset = 0, kSplashWidth = 5;
constexpr int kCallsignOffset = 5, kCallsignWidth = 20;
constexpr int kNameOffset = 25, kNameWidth = 25;
constexpr int kLocationOffset = 50, kLocationWidth = 50;
constexpr int kCheckboxesOffset = 100;
constexpr int kSpacetabOffset = 102;
} // namespace

OperatorSettings OperatorSettings::load(const QString& settingsFilePath) {
    OperatorSettings settings;
    const std::optional<QByteArray> record = FixedRecordFile(settingsFilePath).readRecord(1);
    if (!record) {
        return settings;
    }
    settings.splash = FixedRecordFile::textField(*record, kSplashOffset, kSplashWidth);
    settings.callsign = FixedRecordFile::textField(*record, kCallsignOffset, kCallsignWidth);
    settings.name = FixedRecordFile::textField(*record, kNameOffset, kNameWidth);
    settings.location = FixedRecordFile::textField(*record, kLocationOffset, kLocationWidth);
    settings.checkboxes = FixedRecordFile::int16Field(*record, kCheckboxesOffset);
    settings.spacetab = FixedRecordFile::int16Field(*record, kSpacetabOffset);
    return settings;
}

Result<> OperatorSettings::save(const QString& settingsFilePath) const {
    const FixedRecordFile file(settingsFilePath);
    // Bytes behind the fields belong to nobody; keep whatever the file holds there.
    QByteArray record = file.readRecord(1).value_or(QByteArray(file.recordLength(), '\0'));
    FixedRecordFile::setTextField(record, kSplashOffset, kSplashWidth, splash);
    FixedRecordFile::setTextField(record, kCallsignOffset, kCallsignWidth, callsign);
    FixedRecordFile::setTextField(record, kNameOffset, kNameWidth, name);
    FixedRecordFile::setTextField(record, kLocationOffset, kLocationWidth, location);
    FixedRecordFile::setInt16Field(record, kCheckboxesOffset, checkboxes);
    FixedRecordFile::setInt16Field(record, kSpacetabOffset, spacetab);
    return file.writeRecord(1, record);
}
