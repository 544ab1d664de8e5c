#include "Criterion.h"

Criterion::Criterion(Kind kind, QString field, QVariant value)
    : m_kind(kind), m_field(std::move(field)), m_value(std::move(value)) {
}

Criterion Criterion::equals(QString field, QString text) {
    return Criterion(Kind::Equals, std::move(field), std::move(text));
}

Criterion Criterion::contains(QString field, QString text) {
    return Criterion(Kind::Contains, std::move(field), std::move(text));
}

Criterion Criterion::numberEquals(QString field, qint64 number) {
    return Criterion(Kind::NumberEquals, std::move(field), number);
}
