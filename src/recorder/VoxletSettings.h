#pragma once

#include <QByteArray>
#include <QSettings>
#include <QString>
#include <QUrl>

// VOXLET.INI: every value an integer in section INIT, plus the calibration record stored as a
// binary structure (hex bytes followed by a checksum byte) and the home page address.
class VoxletSettings {
public:
    explicit VoxletSettings(const QString& filePath = standardFilePath());

    // VOXLET_CONFIG_DIR when set, otherwise the per-user configuration folder
    // (~/.config/voxlet on Linux).
    static QString standardFilePath();
    static int defaultValue(const QString& key);

    QString filePath() const;

    // The stored value of a key of section INIT, or its default when missing, not a number or
    // outside the range the program can use.
    int value(const QString& key) const;
    void setValue(const QString& key, int value);

    // Text keys of section INIT (the chosen input device, the folder last used); empty when
    // missing.
    QString text(const QString& key) const;
    void setText(const QString& key, const QString& value);

    // The stored record, or an empty array when it is missing, of another size or its
    // checksum does not match.
    QByteArray calibration(qsizetype size) const;
    void setCalibration(const QByteArray& record);

    // Only http and https addresses are accepted; anything else gives the default.
    QUrl homePage() const;

private:
    mutable QSettings m_settings;
};
