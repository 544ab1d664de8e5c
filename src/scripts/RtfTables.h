#pragma once

#include <QColor>
#include <QHash>
#include <QList>
#include <QStringList>

// The font and colour tables of an RTF file being written: faces and colours in the order the
// document first uses them. Colour index 0 is the automatic colour, so used colours count from 1.
class RtfTables {
public:
    int fontIndex(const QString& family);
    int colorIndex(const QColor& color);

    const QStringList& fonts() const { return m_fonts; }
    const QList<QRgb>& colors() const { return m_colors; }

private:
    QStringList m_fonts;
    QList<QRgb> m_colors;
    // Indices by value: a document may use thousands of colours, and each run asks.
    QHash<QString, int> m_fontIndices;
    QHash<QRgb, int> m_colorIndices;
};
