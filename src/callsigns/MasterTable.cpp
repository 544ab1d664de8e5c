#include "MasterTable.h"

#include "shell/AppFolders.h"

#include <array>

namespace MasterTable {

QString databasePath() {
    return AppFolders::dataFile(QStringLiteral("callmast.mdb"));
}

QString defaultView() {
    return QStringLiteral("qry:callsign:ascending");
}

QString viewForColumn(int column, Qt::SortOrder order) {
    static const std::array<QString, 4> fields{QStringLiteral("callsign"), QStringLiteral("fname"),
                                               QStringLiteral("location"), QStringLiteral("state")};
    if (column < 0 || column >= static_cast<int>(fields.size())) {
        return {};
    }
    return QStringLiteral("qry:%1:%2")
        .arg(fields[column], order == Qt::AscendingOrder ? QStringLiteral("ascending")
                                                         : QStringLiteral("descending"));
}

MasterRecord seedRecord() {
    return {QStringLiteral("N0CALL"), QStringLiteral("Robin Vale"), QStringLiteral("Millhaven"),
            QStringLiteral("NH"), QStringLiteral("Author of Quillrun")};
}

} // namespace MasterTable
