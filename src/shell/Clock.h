#pragma once

#include <QDateTime>

// Every time the program reads goes through one clock, so tests can freeze it.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime utcNow() const = 0;
    virtual QDateTime localNow() const = 0;
};

class SystemClock final : public Clock {
public:
    QDateTime utcNow() const override { return QDateTime::currentDateTimeUtc(); }
    QDateTime localNow() const override { return QDateTime::currentDateTime(); }
};

// A clock that stands still at the given instant until moved.
class FixedClock final : public Clock {
public:
    explicit FixedClock(QDateTime utc) : m_utc(utc.toUTC()) {}
    void set(const QDateTime& utc) { m_utc = utc.toUTC(); }
    void advanceSeconds(qint64 seconds) { m_utc = m_utc.addSecs(seconds); }
    QDateTime utcNow() const override { return m_utc; }
    QDateTime localNow() const override { return m_utc.toLocalTime(); }

private:
    QDateTime m_utc;
};
