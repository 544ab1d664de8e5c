#include "AdifNetLog.h"

#include "NetControlHistory.h"
#include "NetTimeline.h"
#include "ReportFileWriter.h"
#include "StartEndLine.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTime>
#include <array>
#include <limits>

namespace AdifNetLog {
namespace {
struct Band {
    const char* name;
    double lowest; // MHz
    double highest;
};
// The amateur bands of ADIF's Band enumeration, 2200 m to 1.25 cm.
constexpr std::array<Band, 24> kBands{{{"2190m", 0.1357, 0.1378},
                                       {"630m", 0.472, 0.479},
                                       {"160m", 1.8, 2.0},
                                       {"80m", 3.5, 4.0},
                                       {"60m", 5.06, 5.45},
                                       {"40m", 7.0, 7.3},
                                       {"30m", 10.1, 10.15},
                                       {"20m", 14.0, 14.35},
                                       {"17m", 18.068, 18.168},
                                       {"15m", 21.0, 21.45},
                                       {"12m", 24.89, 24.99},
                                       {"10m", 28.0, 29.7},
                                       {"6m", 50.0, 54.0},
                                       {"4m", 70.0, 71.0},
                                       {"2m", 144.0, 148.0},
                                       {"1.25m", 222.0, 225.0},
                                       {"70cm", 420.0, 450.0},
                                       {"33cm", 902.0, 928.0},
                                       {"23cm", 1240.0, 1300.0},
                                       {"13cm", 2300.0, 2450.0},
                                       {"9cm", 3300.0, 3500.0},
                                       {"6cm", 5650.0, 5925.0},
                                       {"3cm", 10000.0, 10500.0},
                                       {"1.25cm", 24000.0, 24250.0}}};

QString bandOf(double megahertz) {
    for (const Band& band : kBands) {
        if (megahertz >= band.lowest && megahertz <= band.highest) {
            return QString::fromLatin1(band.name);
        }
    }
    return {};
}

// "<NAME:length>value" with the length in bytes; nothing for an empty value.
void appendField(QByteArray& out, const char* name, const QString& value) {
    const QByteArray bytes = value.trimmed().toUtf8();
    if (bytes.isEmpty()) {
        return;
    }
    out += '<' + QByteArray(name) + ':' + QByteArray::number(bytes.size()) + '>' + bytes + ' ';
}
} // namespace

QString defaultMode() {
    return QStringLiteral("FM");
}

QString modeFilePath(const QString& netFolder) {
    return QDir(netFolder).filePath(QStringLiteral("adif.inf"));
}

QString readMode(const QString& netFolder) {
    QFile file(modeFilePath(netFolder));
    const QString mode = file.open(QIODevice::ReadOnly)
                             ? QString::fromLatin1(file.readLine(32)).trimmed().toUpper()
                             : QString();
    static const QRegularExpression word(QStringLiteral("^[A-Z0-9-]+$"));
    return word.match(mode).hasMatch() ? mode : defaultMode();
}

Result<> writeMode(const QString& netFolder, const QString& mode) {
    return ReportFileWriter::write(modeFilePath(netFolder), mode.trimmed().toUpper().toLatin1() +
                                                                QByteArrayLiteral("\r\n"));
}

std::optional<FrequencyBand> frequencyBand(const QString& text) {
    static const QRegularExpression bandText(QStringLiteral("^(\\d+(?:\\.\\d+)?)\\s*(m|cm)$"),
                                             QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression frequencyText(
        QStringLiteral("^(\\d+(?:\\.\\d+)?)\\s*(mhz|khz|ghz)?$"),
        QRegularExpression::CaseInsensitiveOption);
    const QString trimmed = text.trimmed();
    if (const QRegularExpressionMatch band = bandText.match(trimmed); band.hasMatch()) {
        const QString name = band.captured(1) + band.captured(2).toLower();
        for (const Band& known : kBands) {
            if (name == QLatin1String(known.name)) {
                return FrequencyBand{0, name};
            }
        }
        return std::nullopt;
    }
    const QRegularExpressionMatch frequency = frequencyText.match(trimmed);
    if (!frequency.hasMatch()) {
        return std::nullopt;
    }
    double megahertz = frequency.captured(1).toDouble();
    const QString unit = frequency.captured(2).toLower();
    // A bare number above the highest HF band is taken for kilohertz, as "3916" or "14300".
    if (unit == QLatin1String("khz") || (unit.isEmpty() && megahertz >= 1000 &&
                                         bandOf(megahertz).isEmpty())) {
        megahertz /= 1000;
    } else if (unit == QLatin1String("ghz")) {
        megahertz *= 1000;
    }
    const QString band = bandOf(megahertz);
    if (band.isEmpty()) {
        return std::nullopt;
    }
    return FrequencyBand{megahertz, band};
}

Result<QByteArray> contents(const NetReportData& net, const QString& mode,
                            const QDateTime& createdUtc) {
    const std::optional<QDateTime> start = StartEndLine(net.firstStartLine()).dateTime();
    if (!start) {
        return Failure(QStringLiteral("The net \"%1\" has not been started, so its check-ins "
                                      "have no date; nothing was exported.")
                           .arg(net.netName));
    }
    // Times of day in the net's clock, placed from its start so a net across midnight dates right.
    const QDateTime netStart = net.useUtc ? start->toUTC() : *start;
    const NetControlHistory netControls(net, netStart.time());

    QByteArray out = "Net " + net.netName.toUtf8() + " exported by quillrun\r\n";
    appendField(out, "ADIF_VER", QStringLiteral("3.1.4"));
    appendField(out, "CREATED_TIMESTAMP", createdUtc.toUTC().toString(QStringLiteral("yyyyMMdd HHmmss")));
    appendField(out, "PROGRAMID", QStringLiteral("quillrun"));
    appendField(out, "PROGRAMVERSION", QStringLiteral("%1.%2.%3")
                                           .arg(QUILLRUN_VERSION_MAJOR)
                                           .arg(QUILLRUN_VERSION_MINOR)
                                           .arg(QUILLRUN_VERSION_PATCH));
    out += "<EOH>\r\n";

    const std::optional<FrequencyBand> frequency = frequencyBand(net.frequency);
    NetTimeline checkInTimes(netStart.time());
    for (const CheckInRecord& checkIn : net.checkIns) {
        if (checkIn.callsign.trimmed().isEmpty()) {
            continue;
        }
        const std::optional<qint64> seconds = checkInTimes.place(checkIn.logtime);
        const std::optional<QDateTime> moment =
            seconds ? std::optional<QDateTime>(netStart.addSecs(*seconds).toUTC()) : std::nullopt;
        const QString netControl = netControls.inChargeAt(
            seconds.value_or(std::numeric_limits<qint64>::min() / 2));
        appendField(out, "CALL", checkIn.callsign.toUpper());
        appendField(out, "NAME", checkIn.name);
        appendField(out, "QTH", checkIn.location);
        appendField(out, "STATE", checkIn.state.toUpper());
        if (moment) {
            appendField(out, "QSO_DATE", moment->toString(QStringLiteral("yyyyMMdd")));
            appendField(out, "TIME_ON", moment->toString(QStringLiteral("HHmmss")));
        }
        if (frequency) {
            if (frequency->megahertz > 0) {
                appendField(out, "FREQ", QString::number(frequency->megahertz, 'g', 10));
            }
            appendField(out, "BAND", frequency->band);
        }
        appendField(out, "MODE", mode.trimmed().isEmpty() ? defaultMode() : mode.toUpper());
        appendField(out, "STATION_CALLSIGN", netControl);
        appendField(out, "COMMENT", checkIn.comment);
        out += "<EOR>\r\n";
    }
    return out;
}
} // namespace AdifNetLog
