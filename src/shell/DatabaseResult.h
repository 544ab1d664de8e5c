#pragma once

#include "DatabaseError.h"

#include <utility>

// A value from a database step, or the error that kept it from being read.
template <typename T> class DatabaseResult {
public:
    DatabaseResult(T value) : m_value(std::move(value)) {}
    DatabaseResult(DatabaseError error) : m_error(std::move(error)) {}

    bool ok() const { return m_error.ok(); }
    const DatabaseError& error() const { return m_error; }
    // The value; a default-constructed T when the step failed.
    const T& value() const { return m_value; }
    T valueOr(T fallback) const { return ok() ? m_value : std::move(fallback); }

private:
    T m_value{};
    DatabaseError m_error;
};
