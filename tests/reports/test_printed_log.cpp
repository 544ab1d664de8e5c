#include "ReportNetFixture.h"
#include "reports/PageSetupBytes.h"
#include "reports/PrintedNetLog.h"
#include "reports/PrinterSettingsFile.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QProcess>
#include <QRegularExpression>
#include <QtEndian>

namespace {
// The text of each page of a PDF file, as pdftotext reads it.
QStringList pdfPages(const QString& path) {
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(60000)) {
        return {};
    }
    QStringList pages = QString::fromUtf8(pdftotext.readAllStandardOutput()).split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) {
        pages.removeLast();
    }
    return pages;
}

QByteArray recordWith(qint16 dimensions, qint32 count) {
    QByteArray record(4096, '\0');
    qToLittleEndian<qint16>(dimensions, record.data());
    qToLittleEndian<qint32>(count, record.data() + 2);
    return record;
}
} // namespace

class PrintedLogTest : public QObject {
    Q_OBJECT
private slots:
    void pageHeaderCarriesStartEndNetControlAndTotals() {
        ReportNetFixture net;
        net.fillBusyNet();
        QCOMPARE(PrintedNetLog::pageHeader(net.read()),
                 QStringLiteral("Start: 12/13/2026  6:00:00 PM   End: 12/13/2026  6:47:30 PM     "
                                "NCS:K1NCS          Total Check-ins: 3    Traffic Passed:  2"));
        QCOMPARE(PrintedNetLog::pageFooter(), QStringLiteral("Printed with Quillrun") +
                                                  QString(59, u' ') +
                                                  QStringLiteral("Page: \\p  of  \\P"));
    }

    void pdfHasHeaderFooterAndPageNumbersOnEveryPage() {
        ReportNetFixture net;
        net.fillBusyNet();
        ReportTable table;
        table.captions = QStringList{QStringLiteral("Callsign"), QStringLiteral("Name")};
        for (int row = 0; row < 250; ++row) {
            table.rows.append(
                {QStringLiteral("K%1XYZ").arg(row), QStringLiteral("Operator %1").arg(row)});
        }
        const PrintedNetLog log(net.read(), table);
        const QString path = net.path(QStringLiteral("log.pdf"));
        const QPageLayout letter(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                 QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        const Result<> written = log.pages().writePdf(path, QStringLiteral("Net log"), letter);
        QVERIFY2(written.ok(), qPrintable(written.errorMessage()));

        const QStringList pages = pdfPages(path);
        QVERIFY(pages.size() > 2);
        const QRegularExpression header(
            QStringLiteral("Start: 12/13/2026 +6:00:00 PM +End: 12/13/2026 +6:47:30 PM +NCS:K1NCS "
                           "+Total Check-ins: 3 +Traffic Passed: +2"));
        for (int page = 0; page < pages.size(); ++page) {
            QVERIFY2(header.match(pages[page]).hasMatch(), qPrintable(pages[page]));
            const QRegularExpression footer(
                QStringLiteral("Printed with Quillrun +Page: %1 +of +%2")
                    .arg(page + 1)
                    .arg(pages.size()));
            QVERIFY2(footer.match(pages[page]).hasMatch(), qPrintable(pages[page]));
            QVERIFY(pages[page].contains(QLatin1String("Callsign")));
        }
        QVERIFY(pages.first().contains(QLatin1String("K0XYZ")));
        QVERIFY(pages.last().contains(QLatin1String("K249XYZ")));
    }

    void pageSetupSurvivesPrinterDat() {
        ReportNetFixture net;
        const PrinterSettingsFile file(net.path(QStringLiteral("printer.dat")));
        QVERIFY(!file.read().has_value());
        const QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                 QMarginsF(10, 12, 14, 16), QPageLayout::Millimeter);
        QVERIFY(file.write(PageSetupBytes::fromLayout(layout)).ok());
        const std::optional<QByteArray> saved = file.read();
        QVERIFY(saved.has_value());
        const std::optional<QPageLayout> restored = PageSetupBytes::toLayout(*saved);
        QVERIFY(restored.has_value());
        QCOMPARE(restored->pageSize().id(), QPageSize::A4);
        QCOMPARE(restored->orientation(), QPageLayout::Landscape);
        QCOMPARE(restored->margins(QPageLayout::Millimeter), QMarginsF(10, 12, 14, 16));

        QFile raw(file.path());
        QVERIFY(raw.open(QIODevice::ReadOnly));
        const QByteArray bytes = raw.readAll();
        QCOMPARE(qFromLittleEndian<qint16>(bytes.constData()), qint16(1));
        QCOMPARE(qFromLittleEndian<qint32>(bytes.constData() + 2), qint32(saved->size()));
        QCOMPARE(qFromLittleEndian<qint32>(bytes.constData() + 6), qint32(0));
        QCOMPARE(bytes.mid(10, saved->size()), *saved);
    }

    void damagedPrinterDatReadsAsNoPageSetup_data() {
        QTest::addColumn<QByteArray>("record");
        QTest::newRow("two dimensions") << recordWith(2, 10);
        QTest::newRow("negative count") << recordWith(1, -1);
        QTest::newRow("count past the record") << recordWith(1, 4087);
        QTest::newRow("not a page setup") << recordWith(1, 20);
    }
    void damagedPrinterDatReadsAsNoPageSetup() {
        QFETCH(QByteArray, record);
        ReportNetFixture net;
        QFile raw(net.path(QStringLiteral("printer.dat")));
        QVERIFY(raw.open(QIODevice::WriteOnly));
        raw.write(record);
        raw.close();
        const std::optional<QByteArray> saved = PrinterSettingsFile(raw.fileName()).read();
        QVERIFY(!saved.has_value() || !PageSetupBytes::toLayout(*saved).has_value());
    }

    void settingsTooLargeForTheRecordAreNotWritten() {
        ReportNetFixture net;
        const PrinterSettingsFile file(net.path(QStringLiteral("printer.dat")));
        QVERIFY(file.write(QByteArray(100, 'a')).ok());
        QVERIFY(!file.write(QByteArray(4087, 'b')).ok());
        QCOMPARE(file.read().value_or(QByteArray()), QByteArray(100, 'a'));
        QVERIFY(file.write(QByteArray(4086, 'c')).ok());
    }
};

QTEST_MAIN(PrintedLogTest)
#include "test_printed_log.moc"
