#include "RtfTables.h"

int RtfTables::fontIndex(const QString& family) {
    const qsizetype index = m_fonts.indexOf(family);
    if (index >= 0) {
        return int(index);
    }
    m_fonts.append(family);
    return int(m_fonts.size() - 1);
}

int RtfTables::colorIndex(const QColor& color) {
    if (!color.isValid()) {
        return 0;
    }
    const QRgb rgb = color.rgb();
    const qsizetype index = m_colors.indexOf(rgb);
    if (index >= 0) {
        return int(index + 1);
    }
    m_colors.append(rgb);
    return int(m_colors.size());
}
