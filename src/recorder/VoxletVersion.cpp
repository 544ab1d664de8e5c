#include "VoxletVersion.h"

QString VoxletVersion::productName() {
    return QStringLiteral("Voxlet");
}

QString VoxletVersion::productVersion() {
    return QStringLiteral("%1.%2.%3")
        .arg(QUILLRUN_VERSION_MAJOR)
        .arg(QUILLRUN_VERSION_MINOR)
        .arg(QUILLRUN_VERSION_PATCH);
}

QString VoxletVersion::legalCopyright() {
    return QStringLiteral("Copyright \u00A9 2026 the Quillrun developers");
}

QString VoxletVersion::comments() {
    return QStringLiteral("VOX recorder for a radio scanner's audio");
}

QString VoxletVersion::companyName() {
    return QStringLiteral("The Quillrun Project");
}
