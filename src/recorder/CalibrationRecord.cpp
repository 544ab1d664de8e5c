#include "CalibrationRecord.h"

#include <QtEndian>

QByteArray CalibrationRecord::toBytes() const {
    QByteArray bytes(StoredSize, '\0');
    char* out = bytes.data();
    qToLittleEndian<qint32>(mode, out);
    qToLittleEndian<qint16>(offsetLeft, out + 4);
    qToLittleEndian<qint16>(offsetRight, out + 6);
    for (int slot = 0; slot < RingSize; ++slot) {
        qToLittleEndian<qint16>(meansLeft[slot], out + 8 + 2 * slot);
        qToLittleEndian<qint16>(meansRight[slot], out + 48 + 2 * slot);
    }
    qToLittleEndian<qint32>(ringIndex, out + 88);
    return bytes;
}

std::optional<CalibrationRecord> CalibrationRecord::fromBytes(const QByteArray& bytes) {
    if (bytes.size() != StoredSize)
        return std::nullopt;
    const char* in = bytes.constData();
    const qint32 storedMode = qFromLittleEndian<qint32>(in);
    const qint32 storedIndex = qFromLittleEndian<qint32>(in + 88);
    if ((storedMode != Off && storedMode != Cal && storedMode != Lock) || storedIndex < 0 ||
        storedIndex >= RingSize)
        return std::nullopt;
    CalibrationRecord record;
    record.mode = static_cast<Mode>(storedMode);
    record.offsetLeft = qFromLittleEndian<qint16>(in + 4);
    record.offsetRight = qFromLittleEndian<qint16>(in + 6);
    for (int slot = 0; slot < RingSize; ++slot) {
        record.meansLeft[slot] = qFromLittleEndian<qint16>(in + 8 + 2 * slot);
        record.meansRight[slot] = qFromLittleEndian<qint16>(in + 48 + 2 * slot);
    }
    record.ringIndex = storedIndex;
    return record;
}
