#include "FormatChooserModel.h"

FormatChooserModel::FormatChooserModel(const WaveFormat& input, QObject* parent)
    : QAbstractListModel(parent), input(input), kinds(OutputFormat::choicesFor(input)) {
}

int FormatChooserModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(kinds.size());
}

QVariant FormatChooserModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= kinds.size())
        return {};
    const OutputFormat::Kind kind = kinds.at(index.row());
    if (role == KindRole)
        return kind;
    if (role != Qt::DisplayRole)
        return {};
    const WaveFormat format = OutputFormat::formatOf(kind, input);
    const QString bits =
        format.bitsPerSample > 0 ? QStringLiteral(", %1 Bit").arg(format.bitsPerSample) : QString();
    return QStringLiteral("%1: %2 Hz%3, %4, %5 Bytes/s")
        .arg(OutputFormat::nameOf(kind))
        .arg(format.samplesPerSecond)
        .arg(bits, format.channels == 1 ? QStringLiteral("Mono") : QStringLiteral("Stereo"))
        .arg(format.averageBytesPerSecond);
}
