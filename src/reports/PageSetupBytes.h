#pragma once

#include <QByteArray>
#include <QPageLayout>
#include <optional>

// A page setup (paper size, orientation, margins) as the bytes printer.dat keeps.
namespace PageSetupBytes {
QByteArray fromLayout(const QPageLayout& layout);
// Nothing when the bytes are not a page setup this program wrote.
std::optional<QPageLayout> toLayout(const QByteArray& bytes);
} // namespace PageSetupBytes
