#include "RadiogramStore.h"

#include "TrafficSchema.h"
#include "shell/AppFolders.h"

#include <QDir>
#include <utility>

namespace {

const QString kTable = QStringLiteral("trafficpassed");
const QString kSent = QStringLiteral("sent");

// The text fields of a radiogram record and where a Radiogram keeps each.
const std::pair<const char*, QString Radiogram::*> kTextFields[] = {
    {"originmessagenumber", &Radiogram::originMessageNumber},
    {"precedence", &Radiogram::precedence},
    {"handling", &Radiogram::handling},
    {"sendingstation", &Radiogram::sendingStation},
    {"originsation", &Radiogram::originStation},
    {"check", &Radiogram::check},
    {"originplace", &Radiogram::originPlace},
    {"origintime", &Radiogram::originTime},
    {"origindate", &Radiogram::originDate},
    {"toname", &Radiogram::toName},
    {"tostreet", &Radiogram::toStreet},
    {"tocity", &Radiogram::toCity},
    {"tostate", &Radiogram::toState},
    {"tozip", &Radiogram::toZip},
    {"tophone", &Radiogram::toPhone},
    {"messagetext", &Radiogram::messageText},
    {"signature", &Radiogram::signature},
    {"recdate", &Radiogram::receivedDate},
    {"rectime", &Radiogram::receivedTime},
    {"sentdate", &Radiogram::sentDate},
    {"senttime", &Radiogram::sentTime},
    {"sentvia", &Radiogram::sentVia},
    {"sentto", &Radiogram::sentTo},
};
} // namespace

QString RadiogramStore::defaultPath() {
    return AppFolders::dataFile(QStringLiteral("Traffic.mdb"));
}

Result<> RadiogramStore::open(const QString& databasePath) {
    Result<Database> opened = Database::openFile(databasePath);
    if (!opened) {
        return *opened.failure();
    }
    Database database = std::move(opened).value();
    if (Result<> upgraded = TrafficSchema::upgrade(database, databasePath); !upgraded) {
        return upgraded;
    }
    return m_table.open(database, kTable);
}

bool RadiogramStore::isOpen() const {
    return m_table.isOpen();
}

Result<> RadiogramStore::begin() {
    if (isBegun()) {
        abandon();
    }
    if (m_table.recordCount() > 0) {
        if (Result<> moved = m_table.moveLast(); !moved) {
            return moved;
        }
    }
    return m_table.addNew();
}

bool RadiogramStore::isBegun() const {
    return m_table.editMode() == RecordSource::EditMode::Adding;
}

Result<qint32> RadiogramStore::store(const Radiogram& radiogram) {
    if (!isBegun()) {
        return Failure(QStringLiteral("No new radiogram is open, so nothing was stored."));
    }
    if (Result<> written = writeFields(radiogram); !written) {
        return *written.failure();
    }
    if (const Result<> stored = m_table.update(); !stored.ok()) {
        return writeFailure(stored);
    }
    return static_cast<qint32>(m_table.field(kRadiogramKeyField).value().toLongLong());
}

void RadiogramStore::abandon() {
    if (isBegun()) {
        (void)m_table.cancelUpdate(); // cannot fail: a new record is open
    }
}

Result<> RadiogramStore::locate(qint32 messageId) {
    abandon();
    const Criterion byKey = Criterion::numberEquals(kRadiogramKeyField, messageId);
    if (const Result<> found = m_table.findFirst(byKey); !found.ok()) {
        return *found.failure();
    }
    if (m_table.noMatch()) {
        // Stored since the keys were read, by another window or this one.
        if (Result<> refreshed = m_table.refresh(); !refreshed) {
            return refreshed;
        }
        if (const Result<> found = m_table.findFirst(byKey); !found.ok()) {
            return *found.failure();
        }
    }
    if (m_table.noMatch()) {
        return Failure(
            QStringLiteral("Radiogram %1 is not in the traffic database.").arg(messageId));
    }
    return Result<>::success();
}

Result<Radiogram> RadiogramStore::find(qint32 messageId) {
    if (Result<> located = locate(messageId); !located) {
        return *located.failure();
    }
    return currentRadiogram();
}

Result<> RadiogramStore::change(const Radiogram& radiogram) {
    if (Result<> located = locate(radiogram.messageId); !located) {
        return located;
    }
    if (Result<> opened = m_table.edit(); !opened) {
        return opened;
    }
    if (Result<> written = writeFields(radiogram); !written) {
        (void)m_table.cancelUpdate(); // rollback; the write's failure is passed on
        return written;
    }
    if (const Result<> stored = m_table.update(); !stored.ok()) {
        return writeFailure(stored);
    }
    return {};
}

Result<> RadiogramStore::markSent(qint32 messageId, const QString& sentDate,
                                  const QString& sentTime, const QString& sentVia,
                                  const QString& sentTo) {
    Result<Radiogram> found = find(messageId);
    if (!found) {
        return *found.failure();
    }
    Radiogram radiogram = std::move(found).value();
    radiogram.sent = true;
    radiogram.sentDate = sentDate;
    radiogram.sentTime = sentTime;
    radiogram.sentVia = sentVia;
    radiogram.sentTo = sentTo;
    return change(radiogram);
}

Result<> RadiogramStore::remove(qint32 messageId) {
    if (Result<> located = locate(messageId); !located) {
        return located;
    }
    return m_table.deleteCurrent();
}

Result<int> RadiogramStore::countUnsent() {
    RecordSource unsent;
    if (const Result<> opened = unsent.open(m_table.database(), QStringLiteral("notsent"));
        !opened.ok()) {
        return *opened.failure();
    }
    int count = 0;
    while (unsent.hasCurrentRecord()) {
        if (!unsent.isYes(kSent)) {
            ++count;
        }
        if (const Result<> moved = unsent.moveNext(); !moved.ok()) {
            return *moved.failure();
        }
    }
    return count;
}

Result<> RadiogramStore::writeFields(const Radiogram& radiogram) {
    for (const auto& [name, member] : kTextFields) {
        if (const Result<> set = m_table.setField(QLatin1String(name), radiogram.*member);
            !set.ok()) {
            return *set.failure();
        }
    }
    return m_table.setField(kSent, radiogram.sent);
}

Failure RadiogramStore::writeFailure(const Result<>& update) const {
    return Failure(
        QStringLiteral("The radiogram could not be stored in %1: %2")
            .arg(QDir::toNativeSeparators(m_table.database().path()), update.errorMessage()));
}

Radiogram RadiogramStore::currentRadiogram() const {
    Radiogram radiogram;
    radiogram.messageId =
        static_cast<qint32>(m_table.field(kRadiogramKeyField).value().toLongLong());
    for (const auto& [name, member] : kTextFields) {
        radiogram.*member = m_table.text(QLatin1String(name));
    }
    radiogram.sent = m_table.isYes(kSent);
    return radiogram;
}
