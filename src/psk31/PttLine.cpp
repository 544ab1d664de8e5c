#include "PttLine.h"

#include <QSettings>
#include <algorithm>

namespace {
constexpr int DefaultWatchdogSeconds = 600;
constexpr int LineNone = 0;
constexpr int LineBoth = 1;
constexpr int LineRts = 2;
constexpr int LineDtr = 3;
} // namespace

PttLine::PttLine(std::unique_ptr<SerialLines> serialLines, QObject* parent)
    : QObject(parent), lines(std::move(serialLines)) {
    watchdog.setSingleShot(true);
    watchdog.setInterval(DefaultWatchdogSeconds * 1000);
    connect(&watchdog, &QTimer::timeout, this, [this] {
        release();
        emit watchdogExpired();
    });
}

PttLine::~PttLine() {
    close();
}

QString PttLine::deviceFor(int port) {
#ifdef Q_OS_WIN
    const QString fallback = QStringLiteral("COM%1").arg(port);
#else
    const QString fallback = QStringLiteral("/dev/ttyS%1").arg(port - 1);
#endif
    return QSettings().value(QStringLiteral("ptt/port%1").arg(port), fallback).toString();
}

Result<> PttLine::select(int port, int newLine) {
    if (port < 1 || port > 4) {
        close();
        return {};
    }
    return selectDevice(deviceFor(port), newLine);
}

Result<> PttLine::selectDevice(const QString& device, int newLine) {
    close();
    if (newLine <= LineNone || newLine > LineDtr)
        return {};
    if (Result<> opened = lines->open(device); !opened)
        return opened;
    line = newLine;
    lineFailureReported = false;
    clearBothLines();
    return {};
}

void PttLine::setWatchdogSeconds(int seconds) {
    watchdog.setInterval(std::max(seconds, 1) * 1000);
}

void PttLine::clearBothLines() {
    report(lines->setRequestToSend(false));
    report(lines->setDataTerminalReady(false));
}

void PttLine::key() {
    if (!lines->isOpen() || line == LineNone)
        return;
    setLines(true);
    isKeyed = true;
    watchdog.start();
}

void PttLine::release() {
    watchdog.stop();
    if (!isKeyed)
        return;
    isKeyed = false;
    setLines(false);
}

void PttLine::close() {
    release();
    lines->close();
    line = LineNone;
}

void PttLine::setLines(bool on) {
    if (line == LineBoth || line == LineRts)
        report(lines->setRequestToSend(on));
    if (line == LineBoth || line == LineDtr)
        report(lines->setDataTerminalReady(on));
}

void PttLine::report(const Result<>& result) {
    if (result || lineFailureReported)
        return;
    lineFailureReported = true;
    emit failed(result.errorMessage());
}
