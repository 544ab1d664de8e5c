#pragma once

#include <QString>

// The program's version information, shown by the about window.
class VoxletVersion {
public:
    static QString productName();
    static QString productVersion();
    static QString legalCopyright();
    static QString comments();
    static QString companyName();
};
