#pragma once

#include "traffic/PacketTransport.h"

#include <QStringList>

// Keeps what it is sent; refuses from the piece numbered refuseAt (counting from 0).
class RecordingTransport final : public PacketTransport {
public:
    explicit RecordingTransport(int refuseAt = -1) : m_refuseAt(refuseAt) {}
    Result<> send(const QString& piece) override {
        if (m_sent.size() == m_refuseAt) {
            return Failure(QStringLiteral("refused"));
        }
        m_sent << piece;
        return Result<>::success();
    }
    const QStringList& sent() const { return m_sent; }

private:
    int m_refuseAt;
    QStringList m_sent;
};
