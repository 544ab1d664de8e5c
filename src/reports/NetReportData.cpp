#include "NetReportData.h"

namespace {
const QString blankLine = QString(30, QLatin1Char(' '));
} // namespace

QString NetReportData::firstStartLine() const {
    return startLines.isEmpty() ? blankLine : startLines.first();
}

QString NetReportData::latestStartLine() const {
    return startLines.isEmpty() ? blankLine : startLines.last();
}
