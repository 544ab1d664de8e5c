#include "TraceFile.h"

TraceFile::TraceFile(const QString& filePath) : m_file(filePath) {
    m_file.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

bool TraceFile::isOpen() const {
    return m_file.isOpen();
}
