#include "PrintedNetLog.h"

#include "NetTotals.h"
#include "ReportFileWriter.h"
#include "ReportNumbers.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>

namespace {
constexpr int cellPadding = 4;

QString footerFor(int page, int pages) {
    return PrintedNetLog::pageFooter()
        .replace(QLatin1String("\\p"), QString::number(page))
        .replace(QLatin1String("\\P"), QString::number(pages));
}

// Column widths from the widest text of each column, shrunk together to fit the page.
QList<int> columnWidths(const ReportTable& table, const QFontMetrics& metrics, int pageWidth) {
    QList<int> widths;
    for (const QString& caption : table.captions) {
        widths.append(metrics.horizontalAdvance(caption) + 2 * cellPadding);
    }
    for (const QStringList& row : table.rows) {
        for (qsizetype column = 0; column < row.size() && column < widths.size(); ++column) {
            widths[column] =
                std::max(widths[column], metrics.horizontalAdvance(row[column]) + 2 * cellPadding);
        }
    }
    qint64 total = 0;
    for (const int width : std::as_const(widths)) {
        total += width;
    }
    if (total > pageWidth && total > 0) {
        for (int& width : widths) {
            width = static_cast<int>(qint64(width) * pageWidth / total);
        }
    }
    return widths;
}

void paintRow(QPainter& painter, const QStringList& cells, const QList<int>& widths, int top,
              int height) {
    int left = 0;
    for (qsizetype column = 0; column < widths.size(); ++column) {
        const QRect cell(left, top, widths[column], height);
        painter.drawRect(cell);
        painter.drawText(cell.adjusted(cellPadding, 0, -cellPadding, 0),
                         Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                         column < cells.size() ? cells[column] : QString());
        left += widths[column];
    }
}
} // namespace

PrintedNetLog::PrintedNetLog(const NetReportData& net, ReportTable log) : m_log(std::move(log)) {
    m_header = net.firstStartLine() + QStringLiteral("  ") + net.latestStartLine() +
               QStringLiteral("  NCS:") + net.currentNetControl.leftJustified(12, u' ', true) +
               QStringLiteral("   Total Check-ins:") + ReportNumbers::counted(net.checkIns.size()) +
               QStringLiteral("    Traffic Passed: ") +
               ReportNumbers::counted(NetTotals::trafficPassed(net));
}

QString PrintedNetLog::pageFooter() {
    return QStringLiteral("Printed with Quillrun") + QString(59, u' ') +
           QStringLiteral("Page: \\p  of  \\P");
}

Result<int> PrintedNetLog::paint(QPagedPaintDevice& device) const {
    QPainter painter;
    if (!painter.begin(&device)) {
        return Failure(QStringLiteral("The printer or file could not be opened for the net log."));
    }
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSizeF(7.5);
    painter.setFont(font);
    const QFontMetrics metrics(font, &device);
    const QRect page = painter.viewport();
    const int lineHeight = metrics.height() + cellPadding;
    // The header and the footer each take two lines: the text and a gap.
    const int rowsPerPage = std::max(1, (page.height() - 5 * lineHeight) / lineHeight);
    const int pages =
        std::max<int>(1, static_cast<int>((m_log.rows.size() + rowsPerPage - 1) / rowsPerPage));
    const QList<int> widths = columnWidths(m_log, metrics, page.width());

    for (int pageNumber = 1; pageNumber <= pages; ++pageNumber) {
        if (pageNumber > 1 && !device.newPage()) {
            return Failure(QStringLiteral("The net log could not be printed past page %1.")
                               .arg(pageNumber - 1));
        }
        painter.drawText(QRect(0, 0, page.width(), lineHeight),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_header);
        int top = 2 * lineHeight;
        paintRow(painter, m_log.captions, widths, top, lineHeight);
        const qsizetype first = qsizetype(pageNumber - 1) * rowsPerPage;
        const qsizetype last = std::min<qsizetype>(first + rowsPerPage, m_log.rows.size());
        for (qsizetype row = first; row < last; ++row) {
            top += lineHeight;
            paintRow(painter, m_log.rows[row], widths, top, lineHeight);
        }
        painter.drawText(QRect(0, page.height() - lineHeight, page.width(), lineHeight),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         footerFor(pageNumber, pages));
    }
    painter.end();
    return pages;
}

Result<> PrintedNetLog::writePdf(const QString& path, const QPageLayout& layout) const {
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(QStringLiteral("Net log"));
        writer.setPageLayout(layout);
        if (const Result<int> painted = paint(writer); !painted) {
            return *painted.failure();
        }
    }
    return ReportFileWriter::write(path, pdf);
}
