#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

// The 22 datagrams that answer a call-sign query, one "key=value" each, in the order peers
// read them. The call sign itself is not part of the reply.
namespace MasterQueryReply {
// The master fields sent, in order; the reply key is the field name.
const QStringList& fieldNames();
// Fields that hold a person's e-mail address or phone numbers; sent empty when the operator
// does not share them.
bool isContactField(const QString& fieldName);
// values holds one text per field of fieldNames().
QList<QByteArray> datagrams(const QStringList& values, bool shareContactFields);
} // namespace MasterQueryReply
