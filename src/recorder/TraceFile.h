#pragma once

#include <QFile>

// Voxlet.log in the working folder: created empty (an existing one truncated) when tracing is
// switched on and held open until the program ends. Nothing is written to it.
class TraceFile {
public:
    explicit TraceFile(const QString& filePath = QStringLiteral("Voxlet.log"));

    bool isOpen() const;

private:
    QFile m_file;
};
