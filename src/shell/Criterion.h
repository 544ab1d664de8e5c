#pragma once

#include <QString>
#include <QVariant>

// One condition of a find (RecordSource::findFirst/findNext); a list of them is joined with
// "and". Values always match literally: quotes, %, _ and backslashes in them match themselves.
class Criterion {
public:
    enum class Kind {
        Equals,      // text field equal to the value, ignoring the case of ASCII letters
        Contains,    // text field containing the value, ignoring the case of ASCII letters
        NumberEquals // number field equal to the value
    };

    static Criterion equals(QString field, QString text);
    static Criterion contains(QString field, QString text);
    static Criterion numberEquals(QString field, qint64 number);

    Kind kind() const { return m_kind; }
    const QString& field() const { return m_field; }
    const QVariant& value() const { return m_value; }

private:
    Criterion(Kind kind, QString field, QVariant value);

    Kind m_kind;
    QString m_field;
    QVariant m_value;
};
