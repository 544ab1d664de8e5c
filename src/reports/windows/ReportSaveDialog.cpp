#include "ReportSaveDialog.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>

ReportSaveDialog::ReportSaveDialog(Setup setup, QWidget* parent)
    : QFileDialog(parent), m_setup(std::move(setup)) {
    setObjectName(QStringLiteral("CommonDialog1"));
    setWindowTitle(m_setup.title);
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    // The replace question is the command's own.
    setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
    setNameFilters(filtersOf(m_setup.filter));
    setDefaultSuffix(m_setup.defaultSuffix);
    const QFileInfo proposed(m_setup.proposedPath);
    if (!proposed.path().isEmpty() && QFileInfo(proposed.path()).isDir()) {
        setDirectory(proposed.path());
    }
    selectFile(proposed.fileName());
}

QStringList ReportSaveDialog::filtersOf(const QString& filter) {
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    for (qsizetype index = 0; index < parts.size(); index += 2) {
        filters.append(parts.at(index));
    }
    return filters;
}

void ReportSaveDialog::accept() {
    const QStringList chosen = selectedFiles();
    const QString path = chosen.isEmpty() ? QString() : chosen.first();
    if (path.isEmpty() || QFileInfo(path).isDir()) {
        QFileDialog::accept();
        return;
    }
    if (QFileInfo::exists(path)) {
        QMessageBox question(QMessageBox::Information, m_setup.replaceTitle,
                             QDir::toNativeSeparators(path) +
                                 QStringLiteral(" already exists!| Do you want to replace it?"),
                             QMessageBox::Yes | QMessageBox::No, this);
        question.setObjectName(QStringLiteral("replaceQuestion"));
        if (question.exec() != QMessageBox::Yes) {
            reject();
            return;
        }
    }
    if (const Result<> saved = m_setup.save(path); !saved) {
        QMessageBox::warning(this, m_setup.replaceTitle, saved.errorMessage());
        return;
    }
    QFileDialog::accept();
}
