#include "FccImportDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

FccImportDialog::FccImportDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fccimport"));
    setWindowTitle(QStringLiteral("Import FCC Licences"));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(
        QStringLiteral("The FCC amateur licence file &l_amat.zip, or a folder holding its HD.dat, "
                       "EN.dat and AM.dat:"),
        this);
    label->setWordWrap(true);
    m_path = new QLineEdit(this);
    m_path->setObjectName(QStringLiteral("fccpath"));
    m_path->setMinimumWidth(360);
    label->setBuddy(m_path);
    auto* zipButton = new QPushButton(QStringLiteral("&Zip File..."), this);
    auto* folderButton = new QPushButton(QStringLiteral("F&older..."), this);
    connect(zipButton, &QPushButton::clicked, this, &FccImportDialog::chooseZip);
    connect(folderButton, &QPushButton::clicked, this, &FccImportDialog::chooseFolder);
    auto* pathRow = new QHBoxLayout();
    pathRow->addWidget(m_path, 1);
    pathRow->addWidget(zipButton);
    pathRow->addWidget(folderButton);

    m_allStatuses = new QCheckBox(
        QStringLiteral("Include licences that are not &active (expired, cancelled)"), this);
    m_allStatuses->setObjectName(QStringLiteral("allstatuses"));
    m_replace = new QCheckBox(QStringLiteral("&Replace what was entered for stored call signs "
                                             "(name, phone, e-mail, comments)"),
                              this);
    m_replace->setObjectName(QStringLiteral("replacefields"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    ok->setText(QStringLiteral("&Import"));
    ok->setEnabled(false);
    connect(m_path, &QLineEdit::textChanged, ok,
            [ok](const QString& text) { ok->setEnabled(!text.trimmed().isEmpty()); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    layout->addWidget(label);
    layout->addLayout(pathRow);
    layout->addWidget(m_allStatuses);
    layout->addWidget(m_replace);
    layout->addWidget(buttons);
}

QString FccImportDialog::path() const {
    return m_path->text().trimmed();
}

FccLicenceImporter::Options FccImportDialog::options() const {
    FccLicenceImporter::Options options;
    options.allStatuses = m_allStatuses->isChecked();
    options.operatorFields = m_replace->isChecked() ? MasterCallsignStore::OperatorFields::Replace
                                                    : MasterCallsignStore::OperatorFields::Keep;
    return options;
}

void FccImportDialog::chooseZip() {
    const QString chosen = QFileDialog::getOpenFileName(
        this, QStringLiteral("FCC Licence File"), m_path->text(),
        QStringLiteral("Zip archive (*.zip);;All files (*)"));
    if (!chosen.isEmpty()) {
        m_path->setText(chosen);
    }
}

void FccImportDialog::chooseFolder() {
    const QString chosen = QFileDialog::getExistingDirectory(
        this, QStringLiteral("Folder of the FCC Licence Files"), m_path->text());
    if (!chosen.isEmpty()) {
        m_path->setText(chosen);
    }
}
