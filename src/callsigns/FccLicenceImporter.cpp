#include "FccLicenceImporter.h"

#include "FccDataFiles.h"
#include "FccRecords.h"

#include <algorithm>
#include <vector>

namespace {
const QString kLicences = QStringLiteral("HD.dat");
const QString kAmateurs = QStringLiteral("AM.dat");
const QString kEntities = QStringLiteral("EN.dat");
// Reading the files takes this share of the progress, storing the rest.
constexpr int kReadingPermille = 800;
constexpr int kRecordsBetweenChecks = 2000;

struct ChosenLicence {
    FccRecords::Licence licence;
    QString operatorClass;
    FccRecords::Entity entity;
    bool hasEntity = false;
};

bool isNewer(const FccRecords::Licence& candidate, const FccRecords::Licence& chosen) {
    if (candidate.granted != chosen.granted) {
        return candidate.granted > chosen.granted;
    }
    return candidate.systemId > chosen.systemId;
}
} // namespace

FccLicenceImporter::FccLicenceImporter(MasterCallsignStore& store, Options options)
    : m_store(store), m_options(options) {
}

Result<FccLicenceImporter::Outcome> FccLicenceImporter::run(const QString& path,
                                                            const ProgressHandler& progress,
                                                            const std::atomic<bool>* cancel) {
    Result<std::unique_ptr<FccDataFiles>> opened = FccDataFiles::open(path);
    if (!opened.ok()) {
        return *opened.failure();
    }
    FccDataFiles& files = *opened.value();
    Outcome outcome;
    const auto cancelled = [cancel] { return cancel && cancel->load(); };
    const auto report = [&progress](const QString& step, int permille) {
        if (progress) {
            progress(step, permille);
        }
    };
    const auto noteMalformed = [&outcome](const QString& file, qint64 lineNumber,
                                          const QString& problem) {
        if (++outcome.malformedCount <= kMalformedListed) {
            outcome.malformed.append(
                QStringLiteral("%1 line %2: %3").arg(file).arg(lineNumber).arg(problem));
        }
    };

    const qint64 totalBytes = std::max<qint64>(
        1, files.sizeOf(kLicences) + files.sizeOf(kAmateurs) + files.sizeOf(kEntities));
    qint64 bytesBefore = 0;
    // Reads one file through, line by line; false when cancelled.
    const auto readFile = [&](const QString& file,
                              const std::function<void(QByteArrayView, qint64)>& onLine)
        -> Result<bool> {
        const QString step = QStringLiteral("Reading %1").arg(file);
        report(step, static_cast<int>(bytesBefore * kReadingPermille / totalBytes));
        const Result<bool> read = files.readLines(
            file,
            [&](QByteArrayView line, qint64 lineNumber) {
                if (!line.trimmed().isEmpty()) {
                    onLine(line, lineNumber);
                }
                return true;
            },
            [&](qint64 bytesRead) {
                report(step, static_cast<int>((bytesBefore + bytesRead) * kReadingPermille /
                                              totalBytes));
                return !cancelled();
            });
        bytesBefore += files.sizeOf(file);
        return read;
    };

    std::vector<ChosenLicence> chosen;
    QHash<QString, qsizetype> byCallsign;
    Result<bool> read = readFile(kLicences, [&](QByteArrayView line, qint64 lineNumber) {
        FccRecords::Parsed<FccRecords::Licence> parsed = FccRecords::licence(line);
        if (!parsed.record) {
            noteMalformed(kLicences, lineNumber, parsed.problem);
            return;
        }
        const FccRecords::Licence& licence = *parsed.record;
        if (!m_options.allStatuses && licence.status != 'A') {
            return;
        }
        const auto found = byCallsign.constFind(licence.callsign);
        if (found == byCallsign.cend()) {
            byCallsign.insert(licence.callsign, static_cast<qsizetype>(chosen.size()));
            chosen.push_back({licence, {}, {}, false});
        } else if (isNewer(licence, chosen[*found].licence)) {
            chosen[*found] = {licence, {}, {}, false};
        }
    });
    if (!read.ok()) {
        return *read.failure();
    }
    if (!read.value()) {
        outcome.cancelled = true;
        return outcome;
    }

    QHash<qint64, qsizetype> bySystemId;
    bySystemId.reserve(static_cast<qsizetype>(chosen.size()));
    for (qsizetype index = 0; index < static_cast<qsizetype>(chosen.size()); ++index) {
        bySystemId.insert(chosen[index].licence.systemId, index);
    }
    read = readFile(kAmateurs, [&](QByteArrayView line, qint64 lineNumber) {
        FccRecords::Parsed<FccRecords::Amateur> parsed = FccRecords::amateur(line);
        if (!parsed.record) {
            noteMalformed(kAmateurs, lineNumber, parsed.problem);
        } else if (const auto found = bySystemId.constFind(parsed.record->systemId);
                   found != bySystemId.cend()) {
            chosen[*found].operatorClass = parsed.record->operatorClass;
        }
    });
    if (read.ok() && read.value()) {
        read = readFile(kEntities, [&](QByteArrayView line, qint64 lineNumber) {
            FccRecords::Parsed<FccRecords::Entity> parsed = FccRecords::entity(line);
            if (!parsed.record) {
                noteMalformed(kEntities, lineNumber, parsed.problem);
                return;
            }
            const auto found = bySystemId.constFind(parsed.record->systemId);
            if (found == bySystemId.cend()) {
                return;
            }
            // A licence may name several entities; the licensee's ("L") is the one kept.
            ChosenLicence& licence = chosen[*found];
            if (!licence.hasEntity || parsed.record->entityType == QLatin1String("L")) {
                licence.entity = std::move(*parsed.record);
                licence.hasEntity = true;
            }
        });
    }
    if (!read.ok()) {
        return *read.failure();
    }
    if (!read.value()) {
        outcome.cancelled = true;
        return outcome;
    }

    // Stored in call-sign order, so new records' keys follow it.
    std::vector<qsizetype> order(chosen.size());
    for (qsizetype index = 0; index < static_cast<qsizetype>(order.size()); ++index) {
        order[index] = index;
    }
    std::sort(order.begin(), order.end(), [&chosen](qsizetype left, qsizetype right) {
        return chosen[left].licence.callsign < chosen[right].licence.callsign;
    });
    const QString storing = QStringLiteral("Storing call signs");
    report(storing, kReadingPermille);
    const Result<QHash<QString, qint64>> keys = m_store.firstKeysOf(
        [&byCallsign](const QString& callsign) { return byCallsign.contains(callsign); });
    if (!keys.ok()) {
        return *keys.failure();
    }
    const qint64 newRecords = static_cast<qint64>(chosen.size()) - keys.value().size();
    if (Result<> begun = m_store.beginBulk(newRecords); !begun.ok()) {
        return *begun.failure();
    }
    for (qsizetype done = 0; done < static_cast<qsizetype>(order.size()); ++done) {
        const ChosenLicence& licence = chosen[order[done]];
        const MasterRecord record{licence.licence.callsign, licence.entity.name,
                                  licence.entity.city, licence.entity.state, {}};
        const auto key = keys.value().constFind(record.callsign);
        Result<> stored = key == keys.value().cend()
                              ? m_store.addInBulk(record)
                              : m_store.updateInBulk(*key, record, m_options.operatorFields);
        if (stored.ok()) {
            stored = m_store.storeLicenceInBulk({record.callsign, licence.operatorClass,
                                                 licence.licence.granted, licence.licence.expires,
                                                 licence.entity.zip});
        }
        if (!stored.ok()) {
            return *stored.failure();
        }
        ++(key == keys.value().cend() ? outcome.added : outcome.updated);
        if (done % kRecordsBetweenChecks == 0) {
            if (cancelled()) {
                m_store.rollbackBulk();
                outcome.added = outcome.updated = 0;
                outcome.cancelled = true;
                return outcome;
            }
            report(storing, kReadingPermille + static_cast<int>(done * (1000 - kReadingPermille) /
                                                                std::max<qsizetype>(1, order.size())));
        }
    }
    if (Result<> committed = m_store.commitBulk(); !committed.ok()) {
        return *committed.failure();
    }
    report(storing, 1000);
    return outcome;
}
