#pragma once

#include <QByteArray>
#include <array>
#include <optional>

// DC-offset calibration as it is stored in the settings file: 92 bytes, little-endian.
class CalibrationRecord {
public:
    // The values are the identifiers of the window's radio buttons, kept for the stored form.
    enum Mode : qint32 { Off = 1125, Cal = 1127, Lock = 1128 };
    static constexpr int RingSize = 20;
    static constexpr int StoredSize = 92;

    Mode mode = Off;
    qint16 offsetLeft = 0;
    qint16 offsetRight = 0;
    std::array<qint16, RingSize> meansLeft{};
    std::array<qint16, RingSize> meansRight{};
    qint32 ringIndex = 0;

    QByteArray toBytes() const;
    // Empty when the bytes are not a calibration record.
    static std::optional<CalibrationRecord> fromBytes(const QByteArray& bytes);

    friend bool operator==(const CalibrationRecord&, const CalibrationRecord&) = default;
};
