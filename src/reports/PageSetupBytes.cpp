#include "PageSetupBytes.h"

#include <QDataStream>
#include <QIODevice>
#include <QPageSize>
#include <QSizeF>

namespace {
constexpr quint32 formatMark = 0x51525031; // "QRP1"
} // namespace

namespace PageSetupBytes {

QByteArray fromLayout(const QPageLayout& layout) {
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_6_4);
    const QMarginsF margins = layout.margins(QPageLayout::Millimeter);
    stream << formatMark << layout.pageSize().id() << layout.pageSize().size(QPageSize::Millimeter)
           << static_cast<qint32>(layout.orientation()) << margins.left() << margins.top()
           << margins.right() << margins.bottom();
    return bytes;
}

std::optional<QPageLayout> toLayout(const QByteArray& bytes) {
    QDataStream stream(bytes);
    stream.setVersion(QDataStream::Qt_6_4);
    quint32 mark = 0;
    // Read as a number: a stored value outside the enumeration is no PageSizeId.
    qint32 sizeId = QPageSize::A4;
    QSizeF sizeMillimetres;
    qint32 orientation = 0;
    qreal left = 0;
    qreal top = 0;
    qreal right = 0;
    qreal bottom = 0;
    stream >> mark >> sizeId >> sizeMillimetres >> orientation >> left >> top >> right >> bottom;
    if (stream.status() != QDataStream::Ok || mark != formatMark || sizeId < 0 ||
        sizeId > QPageSize::LastPageSize ||
        (orientation != QPageLayout::Portrait && orientation != QPageLayout::Landscape)) {
        return std::nullopt;
    }
    const QPageSize size = sizeId == QPageSize::Custom
                               ? QPageSize(sizeMillimetres, QPageSize::Millimeter)
                               : QPageSize(static_cast<QPageSize::PageSizeId>(sizeId));
    if (!size.isValid()) {
        return std::nullopt;
    }
    const QPageLayout layout(size, static_cast<QPageLayout::Orientation>(orientation),
                             QMarginsF(left, top, right, bottom), QPageLayout::Millimeter);
    if (!layout.isValid()) {
        return std::nullopt;
    }
    return layout;
}

} // namespace PageSetupBytes
