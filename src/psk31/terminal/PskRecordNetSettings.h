#pragma once

#include "PskNetSettings.h"
#include "PskSettings.h"
#include "PskSettingsFile.h"

// Net control's view of the PSK31 settings record, saved to "tonewick.ini" as the terminal does.
class PskRecordNetSettings : public PskNetSettings {
public:
    explicit PskRecordNetSettings(PskSettings& record, PskSettingsFile file = PskSettingsFile());

    QString callSign() const override { return record.callsign; }
    QString tactical() const override { return record.tactical; }
    QString script(PskNetScript which) const override;
    void setScript(PskNetScript which, const QString& text) override;
    Result<> save() override { return file.save(record); }

private:
    QString& field(PskNetScript which) const;

    PskSettings& record;
    PskSettingsFile file;
};
