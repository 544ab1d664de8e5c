#pragma once

class QWidget;

// The save dialog of the ADIF export of the open net, with the net's mode beside the file name
// (kept in the net folder for the next export). UI thread only.
QWidget* adifExportDialog();
