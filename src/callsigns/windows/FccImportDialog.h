#pragma once

#include "callsigns/FccLicenceImporter.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;

// Asks where the FCC licence files are (the zip file or a folder of its .dat files) and how to
// import them: active licences only or all, and whether stored records keep what the operator
// entered. UI thread only.
class FccImportDialog : public QDialog {
    Q_OBJECT

public:
    explicit FccImportDialog(QWidget* parent = nullptr);

    QString path() const;
    FccLicenceImporter::Options options() const;

private:
    void chooseZip();
    void chooseFolder();

    QLineEdit* m_path = nullptr;
    QCheckBox* m_allStatuses = nullptr;
    QCheckBox* m_replace = nullptr;
};
