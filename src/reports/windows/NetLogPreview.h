#pragma once

#include "reports/PrintedNetLog.h"

#include <QPrintPreviewDialog>

// The printed net log before it goes to the printer: its pages as they will print, with
// Print and Save as PDF.
class NetLogPreview : public QPrintPreviewDialog {
    Q_OBJECT
public:
    explicit NetLogPreview(PrintedNetLog log, QWidget* parent = nullptr);

private:
    void askForPdfFile();

    PrintedNetLog m_log;
};
