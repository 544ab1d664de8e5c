#pragma once

// Registers the report commands of the net window with the window registry: the save dialogs
// of the net export, the HTML report, the net summary, the section-net radiogram and the
// ICS 309 log, and the printed net log (page setup, then preview).
void registerReportWindows();
