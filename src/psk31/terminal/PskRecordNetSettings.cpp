#include "PskRecordNetSettings.h"

PskRecordNetSettings::PskRecordNetSettings(PskSettings& record, PskSettingsFile file)
    : record(record), file(std::move(file)) {
}

QString PskRecordNetSettings::script(PskNetScript which) const {
    return field(which);
}

void PskRecordNetSettings::setScript(PskNetScript which, const QString& text) {
    field(which) = text;
}

QString& PskRecordNetSettings::field(PskNetScript which) const {
    switch (which) {
    case PskNetScript::NetCall:
        return record.netCallText;
    case PskNetScript::Close:
        return record.closeText;
    case PskNetScript::CallAgain:
        return record.callAgainText;
    case PskNetScript::AllCheckIns:
        return record.allCheckinsText;
    case PskNetScript::NewCheckIns:
        return record.newCheckinsText;
    case PskNetScript::AnyTraffic:
        break;
    }
    return record.anyTrafficText;
}
