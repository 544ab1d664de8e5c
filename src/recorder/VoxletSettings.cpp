#include "VoxletSettings.h"

#include <QDir>
#include <QHash>
#include <QStandardPaths>
#include <limits>

namespace {

const QString section = QStringLiteral("INIT/");
const QString calibrationKey = QStringLiteral("Calibration");
const QString homePageKey = QStringLiteral("HomePage");
const QUrl defaultHomePage(QStringLiteral("https://github.com/quillrun/voxlet"));

struct KeyRule {
    int defaultValue;
    int minimum = std::numeric_limits<int>::min();
    int maximum = std::numeric_limits<int>::max();
};

// A value outside its range would stall or break the window (a scope timer of 0 ms, a squelch
// above full scale), so it reads as the default.
const QHash<QString, KeyRule>& rules() {
    static const QHash<QString, KeyRule> table{
        {QStringLiteral("debug"), {0}},
        {QStringLiteral("SampleRate"), {8000}},
        {QStringLiteral("AudioResolution"), {0}},
        {QStringLiteral("AudioChannels"), {0}},
        {QStringLiteral("ScrollTime"), {200, 10, 60000}},
        {QStringLiteral("Squelch"), {5, 0, 100}},
        {QStringLiteral("LogScroll"), {0}},
        {QStringLiteral("Compression"), {1}},
        {QStringLiteral("SquelchDelayTimeMs"), {1000}},
        {QStringLiteral("Pip"), {0}},
        {QStringLiteral("AntiClip"), {1}},
        {QStringLiteral("RollOver"), {0, 0, 2}},
        {QStringLiteral("StartRecording"), {0, 0, 1}},
        {QStringLiteral("MinimumTransmissionMs"), {0, 0, 60000}},
    };
    return table;
}

quint8 checksumOf(const QByteArray& bytes) {
    quint8 sum = 0;
    for (char byte : bytes)
        sum = static_cast<quint8>(sum + static_cast<quint8>(byte));
    return sum;
}

} // namespace

VoxletSettings::VoxletSettings(const QString& filePath)
    : m_settings(filePath, QSettings::IniFormat) {
}

QString VoxletSettings::standardFilePath() {
    QString folder = qEnvironmentVariable("VOXLET_CONFIG_DIR");
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                 QStringLiteral("/voxlet");
    return QDir(folder).filePath(QStringLiteral("VOXLET.INI"));
}

int VoxletSettings::defaultValue(const QString& key) {
    Q_ASSERT(rules().contains(key));
    return rules().value(key).defaultValue;
}

QString VoxletSettings::filePath() const {
    return m_settings.fileName();
}

int VoxletSettings::value(const QString& key) const {
    m_settings.sync();
    bool isNumber = false;
    const int stored = m_settings.value(section + key).toString().trimmed().toInt(&isNumber);
    const KeyRule rule = rules().value(key);
    return isNumber && stored >= rule.minimum && stored <= rule.maximum ? stored
                                                                        : rule.defaultValue;
}

void VoxletSettings::setValue(const QString& key, int value) {
    m_settings.setValue(section + key, value);
    m_settings.sync();
}

QString VoxletSettings::text(const QString& key) const {
    m_settings.sync();
    return m_settings.value(section + key).toString();
}

void VoxletSettings::setText(const QString& key, const QString& value) {
    m_settings.setValue(section + key, value);
    m_settings.sync();
}

QByteArray VoxletSettings::calibration(qsizetype size) const {
    m_settings.sync();
    const QByteArray stored =
        QByteArray::fromHex(m_settings.value(section + calibrationKey).toString().toLatin1());
    if (stored.size() != size + 1)
        return {};
    const QByteArray record = stored.first(size);
    if (checksumOf(record) != static_cast<quint8>(stored.back()))
        return {};
    return record;
}

void VoxletSettings::setCalibration(const QByteArray& record) {
    QByteArray stored = record;
    stored.append(static_cast<char>(checksumOf(record)));
    m_settings.setValue(section + calibrationKey, QString::fromLatin1(stored.toHex().toUpper()));
    m_settings.sync();
}

QUrl VoxletSettings::homePage() const {
    m_settings.sync();
    const QUrl stored(m_settings.value(section + homePageKey).toString(), QUrl::StrictMode);
    const bool isWebAddress =
        stored.isValid() && !stored.host().isEmpty() &&
        (stored.scheme() == QLatin1String("http") || stored.scheme() == QLatin1String("https"));
    return isWebAddress ? stored : defaultHomePage;
}
