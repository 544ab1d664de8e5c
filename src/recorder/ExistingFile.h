#pragma once

// What opening an output does when a file of that name is already there. Only the operator's
// answer in the save dialog (or a name given on the command line) replaces a recording.
enum class ExistingFile { Keep, Replace };
