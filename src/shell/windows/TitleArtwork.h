#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>

// The program's title picture and icon, painted in code so no image files need shipping.
namespace TitleArtwork {
QPixmap banner(const QSize& size);
QPixmap emblem(int side);
QIcon programIcon();
} // namespace TitleArtwork
