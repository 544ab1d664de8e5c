#include "RtfTables.h"

int RtfTables::fontIndex(const QString& family) {
    const auto found = m_fontIndices.constFind(family);
    if (found != m_fontIndices.constEnd()) {
        return *found;
    }
    m_fonts.append(family);
    const int index = int(m_fonts.size() - 1);
    m_fontIndices.insert(family, index);
    return index;
}

int RtfTables::colorIndex(const QColor& color) {
    if (!color.isValid()) {
        return 0;
    }
    const QRgb rgb = color.rgb();
    const auto found = m_colorIndices.constFind(rgb);
    if (found != m_colorIndices.constEnd()) {
        return *found;
    }
    m_colors.append(rgb);
    const int index = int(m_colors.size());
    m_colorIndices.insert(rgb, index);
    return index;
}
