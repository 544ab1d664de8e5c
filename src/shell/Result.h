#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>
#include <utility>

// Why an operation failed, in words the operator can read (it names the file or table and the
// cause).
class Failure {
public:
    explicit Failure(QString message) : m_message(std::move(message)) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// The outcome of an operation that can fail: a value, or the failure that kept it from being made.
// Asking a failed result for its value is a programming error.
template <typename T = void> class [[nodiscard]] Result {
public:
    Result(T value) : m_value(std::move(value)) {}
    Result(Failure failure) : m_failure(std::move(failure)) {}

    bool ok() const { return m_value.has_value(); }
    explicit operator bool() const { return ok(); }

    const T& value() const& {
        Q_ASSERT_X(ok(), "Result::value", "the operation failed");
        return *m_value;
    }
    T&& value() && {
        Q_ASSERT_X(ok(), "Result::value", "the operation failed");
        return std::move(*m_value);
    }
    T valueOr(T fallback) const& { return ok() ? *m_value : std::move(fallback); }

    // Empty when the operation succeeded.
    QString errorMessage() const { return m_failure ? m_failure->message() : QString(); }
    const std::optional<Failure>& failure() const { return m_failure; }

private:
    std::optional<T> m_value;
    std::optional<Failure> m_failure;
};

template <> class [[nodiscard]] Result<void> {
public:
    Result() = default; // success
    Result(Failure failure) : m_failure(std::move(failure)) {}
    static Result success() { return {}; }

    bool ok() const { return !m_failure.has_value(); }
    explicit operator bool() const { return ok(); }

    QString errorMessage() const { return m_failure ? m_failure->message() : QString(); }
    const std::optional<Failure>& failure() const { return m_failure; }

private:
    std::optional<Failure> m_failure;
};
