#include "traffic/FieldAids.h"
#include "traffic/HandlingInstruction.h"

#include <QTest>
#include <QTimeZone>

class FieldAidsTest : public QObject {
    Q_OBJECT
private slots:
    void normalisesPlace_data();
    void normalisesPlace();
    void stampsTimeAndDateFiledInUtc_data();
    void stampsTimeAndDateFiledInUtc();
    void handlingIsRebuiltFromThePickedCode_data();
    void handlingIsRebuiltFromThePickedCode();
    void lettersPickHandlingCodes_data();
    void lettersPickHandlingCodes();
};

void FieldAidsTest::normalisesPlace_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("first letter") << "s"
                                  << "S";
    QTest::newRow("no comma yet") << "springfield"
                                  << "Springfield";
    QTest::newRow("comma and blank") << "springfield, "
                                     << "Springfield, ";
    QTest::newRow("one state letter") << "springfield, m"
                                      << "Springfield, m";
    QTest::newRow("second state letter") << "springfield, ma"
                                         << "Springfield, MA";
    QTest::newRow("typed after the state is dropped") << "Springfield, MAss"
                                                      << "Springfield, MA";
    QTest::newRow("no blank after the comma") << "springfield,ma"
                                              << "Springfield,ma";
    QTest::newRow("blank as second letter") << "springfield, m "
                                            << "Springfield, m ";
}

void FieldAidsTest::normalisesPlace() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QCOMPARE(FieldAids::normalisedPlace(typed), shown);
    QCOMPARE(FieldAids::normalisedPlace(shown), shown);
}

void FieldAidsTest::stampsTimeAndDateFiledInUtc_data() {
    QTest::addColumn<QDateTime>("instant");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("date");
    QTest::newRow("december") << QDateTime(QDate(2026, 12, 5), QTime(9, 4, 59), Qt::UTC) << "09:04"
                              << "DEC 5";
    QTest::newRow("january, two-digit day")
        << QDateTime(QDate(2027, 1, 17), QTime(23, 59), Qt::UTC) << "23:59"
        << "JAN 17";
    QTest::newRow("offset taken to UTC")
        << QDateTime(QDate(2026, 6, 30), QTime(22, 30), QTimeZone(-4 * 3600)) << "02:30"
        << "JUL 1";
}

void FieldAidsTest::stampsTimeAndDateFiledInUtc() {
    QFETCH(QDateTime, instant);
    QFETCH(QString, time);
    QFETCH(QString, date);
    QCOMPARE(FieldAids::timeFiled(instant), time);
    QCOMPARE(FieldAids::dateFiled(instant), date);
}

void FieldAidsTest::handlingIsRebuiltFromThePickedCode_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("parameter");
    QTest::addColumn<QString>("handling");
    QTest::addColumn<bool>("prompted");
    for (const QString& code : HandlingInstruction::choices()) {
        const bool takesParameter = code == QLatin1String("HXA") || code == QLatin1String("HXB") ||
                                    code == QLatin1String("HXF");
        QTest::addRow("%s without parameter", qPrintable(code))
            << code << "" << code << takesParameter;
        QTest::addRow("%s with parameter", qPrintable(code))
            << code << "24" << (takesParameter ? code + QStringLiteral("-24") : code)
            << takesParameter;
    }
}

void FieldAidsTest::handlingIsRebuiltFromThePickedCode() {
    QFETCH(QString, code);
    QFETCH(QString, parameter);
    QFETCH(QString, handling);
    QFETCH(bool, prompted);
    QCOMPARE(HandlingInstruction::withParameter(code, parameter), handling);
    // Leaving the parameter box again rebuilds the same text.
    QCOMPARE(HandlingInstruction::withParameter(code, parameter), handling);
    QCOMPARE(!HandlingInstruction::parameterPrompt(code).isEmpty(), prompted);
}

void FieldAidsTest::lettersPickHandlingCodes_data() {
    QTest::addColumn<QChar>("letter");
    QTest::addColumn<QString>("code");
    QTest::newRow("a") << QChar(u'a') << "HXA";
    QTest::newRow("G") << QChar(u'G') << "HXG";
    QTest::newRow("f") << QChar(u'f') << "HXF";
    QTest::newRow("h") << QChar(u'h') << "";
    QTest::newRow("digit") << QChar(u'1') << "";
    QTest::newRow("blank") << QChar(u' ') << "";
}

void FieldAidsTest::lettersPickHandlingCodes() {
    QFETCH(QChar, letter);
    QFETCH(QString, code);
    QCOMPARE(HandlingInstruction::codeForLetter(letter), code);
}

QTEST_GUILESS_MAIN(FieldAidsTest)
#include "test_field_aids.moc"
