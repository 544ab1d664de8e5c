#pragma once

#include <QString>

// The outcome of a database step: ok, or failed with a message for the operator or the log.
// Steps never throw; callers that pass failures over simply ignore the value.
class DatabaseError {
public:
    DatabaseError() = default; // ok
    explicit DatabaseError(QString message) : m_message(std::move(message)), m_failed(true) {}

    static DatabaseError none() { return {}; }

    bool ok() const { return !m_failed; }
    const QString& message() const { return m_message; }

private:
    QString m_message;
    bool m_failed = false;
};
