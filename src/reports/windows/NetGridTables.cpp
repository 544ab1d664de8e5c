#include "NetGridTables.h"

#include "net/NetLogModel.h"
#include "net/TrafficHeldModel.h"
#include "shell/Database.h"
#include "shell/SharedState.h"
#include "shell/windows/WindowKinds.h"
#include "shell/windows/WindowRegistry.h"

#include <QDir>
#include <QHeaderView>
#include <QTableView>

namespace {
QTableView* gridOf(QWidget* window) {
    return window == nullptr ? nullptr : window->findChild<QTableView*>(QStringLiteral("TDBGrid1"));
}

Database netDatabase(const QString& fileName) {
    return Database::openFile(QDir(SharedState::instance().NetFolder).filePath(fileName))
        .valueOr(Database());
}
} // namespace

namespace NetGridTables {

ReportTable ofGrid(const QTableView& grid) {
    const QHeaderView& header = *grid.horizontalHeader();
    QList<int> shown;
    for (int visual = 0; visual < header.count(); ++visual) {
        const int logical = header.logicalIndex(visual);
        if (!header.isSectionHidden(logical)) {
            shown.append(logical);
        }
    }
    return ReportTable::fromModel(*grid.model(), shown);
}

ReportTable log() {
    if (const QTableView* grid = gridOf(WindowRegistry::instance().find(WindowKinds::net))) {
        return ofGrid(*grid);
    }
    NetLogModel model;
    const Database database = netDatabase(QStringLiteral("net.mdb"));
    if (database.isOpen()) {
        (void)model.load(database);
    }
    return ReportTable::fromModel(model);
}

ReportTable traffic() {
    if (const QTableView* grid = gridOf(WindowRegistry::instance().get(WindowKinds::trafficHeld))) {
        return ofGrid(*grid);
    }
    TrafficHeldModel model;
    model.setDatabase(netDatabase(QStringLiteral("nettrfc.mdb")));
    return ReportTable::fromModel(model);
}

} // namespace NetGridTables
