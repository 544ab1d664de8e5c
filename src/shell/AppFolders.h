#pragma once

#include "Result.h"

#include <QString>

// Where quillrun keeps its data. Paths end without a separator unless said otherwise.
// Application folder: QUILLRUN_HOME if set; else the program's folder when it holds dbfiles/
// and is writable (portable install); else the per-user data folder (~/.local/share/quillrun).
namespace AppFolders {
QString applicationFolder();
QString dataFolder();                      // <application folder>/dbfiles
QString netsFolder();                      // <application folder>/nets
QString dataFile(const QString& fileName); // a file in the data folder
// The folder of the shipped templates and help pages: QUILLRUN_SHIPPED_DATA if set, else the
// "data" folder beside the program (a build or a portable install), else share/quillrun of the
// installed program's prefix.
QString shippedDataFolder();

// First start: creates the data and nets folders and copies each shipped file of
// <shipped>/dbfiles that is missing from the data folder (an existing file is never replaced).
// A failure names the folder or file at fault.
Result<> prepareFirstStart();
} // namespace AppFolders
