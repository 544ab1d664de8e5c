#include "PskSettings.h"

#include "shell/FixedRecordFile.h"

#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

enum class Kind { Number, Text, Bytes };

struct Field {
    int offset;
    int width;
    Kind kind;
    qint16 PskSettings::*number;
    QString PskSettings::*text;
    QByteArray PskSettings::*bytes;
};

constexpr Field number(int offset, qint16 PskSettings::*member) {
    return {offset, 2, Kind::Number, member, nullptr, nullptr};
}
constexpr Field text(int offset, int width, QString PskSettings::*member) {
    return {offset, width, Kind::Text, nullptr, member, nullptr};
}

constexpr int Short = PskSettings::ShortTextWidth;
constexpr int Script = PskSettings::ScriptTextWidth;

const Field fields[] = {
    number(0, &PskSettings::mode),
    text(2, Short, &PskSettings::callsign),
    text(18, Short, &PskSettings::tactical),
    text(34, Short, &PskSettings::group1),
    text(50, Short, &PskSettings::group2),
    text(66, Short, &PskSettings::group3),
    text(82, Short, &PskSettings::group4),
    text(98, Short, &PskSettings::group5),
    {114, PskSettings::ReservedWidth, Kind::Bytes, nullptr, nullptr, &PskSettings::reserved},
    number(210, &PskSettings::squelch),
    number(212, &PskSettings::squelchSpeed),
    number(214, &PskSettings::afcLimit),
    number(216, &PskSettings::pttLine),
    number(218, &PskSettings::pttPort),
    number(220, &PskSettings::dockNetWindow),
    number(222, &PskSettings::netControlLeft),
    number(224, &PskSettings::netControlTop),
    number(226, &PskSettings::terminalLeft),
    number(228, &PskSettings::terminalTop),
    text(230, Script, &PskSettings::netCallText),
    text(485, Script, &PskSettings::closeText),
    text(740, Script, &PskSettings::callAgainText),
    text(995, Script, &PskSettings::allCheckinsText),
    text(1250, Script, &PskSettings::newCheckinsText),
    text(1505, Script, &PskSettings::anyTrafficText),
};

} // namespace

QByteArray PskSettings::toRecord() const {
    QByteArray record(RecordLength, '\0');
    for (const Field& field : fields) {
        switch (field.kind) {
        case Kind::Number:
            FixedRecordFile::setInt16Field(record, field.offset, this->*field.number);
            break;
        case Kind::Text:
            FixedRecordFile::setTextField(record, field.offset, field.width, this->*field.text);
            break;
        case Kind::Bytes:
            record.replace(field.offset, field.width,
                           (this->*field.bytes).leftJustified(field.width, '\0', true));
            break;
        }
    }
    return record;
}

void PskSettings::readFrom(const QByteArray& bytes) {
    for (const Field& field : fields) {
        if (field.offset + field.width > bytes.size())
            continue;
        switch (field.kind) {
        case Kind::Number:
            this->*field.number = FixedRecordFile::int16Field(bytes, field.offset);
            break;
        case Kind::Text:
            this->*field.text = FixedRecordFile::textField(bytes, field.offset, field.width);
            break;
        case Kind::Bytes:
            this->*field.bytes = bytes.mid(field.offset, field.width);
            break;
        }
    }
}

qint16 PskSettings::clampedTwips(double twips) {
    constexpr double low = std::numeric_limits<qint16>::min();
    constexpr double high = std::numeric_limits<qint16>::max();
    if (std::isnan(twips))
        return 0;
    return static_cast<qint16>(std::lround(std::clamp(twips, low, high)));
}

PskSettings& PskSettings::program() {
    static PskSettings settings;
    return settings;
}
