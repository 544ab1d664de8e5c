#include "ScriptCommonDialog.h"

#include "ScriptFontDialog.h"
#include "scripts/ScriptDocumentFile.h"

#include <QFileDialog>
#include <QMessageBox>

namespace {
const QString title = QStringLiteral("Net Script Editor / Viewer");

std::optional<ScriptDialogs::FileChoice> runFileDialog(QWidget* parent, const QString& caption,
                                                       const QStringList& filters,
                                                       const QString& folder,
                                                       QFileDialog::AcceptMode mode) {
    QFileDialog dialog(parent, caption, folder);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(ScriptDocumentFile::defaultSuffix);
    // The editor asks its own replace question.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return ScriptDialogs::FileChoice{dialog.selectedFiles().first(),
                                     int(filters.indexOf(dialog.selectedNameFilter())) + 1};
}
} // namespace

ScriptCommonDialog::ScriptCommonDialog(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("CommonDialog1"));
}

std::optional<ScriptDialogs::FileChoice>
ScriptCommonDialog::chooseFileToOpen(QWidget* parent, const QStringList& filters,
                                     const QString& folder) {
    return runFileDialog(parent, QStringLiteral("Open Script File"), filters, folder,
                         QFileDialog::AcceptOpen);
}

std::optional<QString> ScriptCommonDialog::chooseFileToSave(QWidget* parent,
                                                            const QStringList& filters,
                                                            const QString& folder) {
    const auto choice = runFileDialog(parent, QStringLiteral("Save Script File"), filters, folder,
                                      QFileDialog::AcceptSave);
    return choice ? std::optional<QString>(choice->path) : std::nullopt;
}

std::optional<RtfRunFormat> ScriptCommonDialog::chooseFont(QWidget* parent,
                                                           const RtfRunFormat& current) {
    ScriptFontDialog dialog(current, parent);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.chosen();
}

bool ScriptCommonDialog::confirmReplace(QWidget* parent, const QString& path) {
    QMessageBox box(QMessageBox::Information, QStringLiteral("Save Script File"),
                    ScriptDocumentFile::replaceQuestion(path), QMessageBox::Yes | QMessageBox::No,
                    parent);
    return box.exec() == QMessageBox::Yes;
}

ScriptDialogs::UnsavedChanges ScriptCommonDialog::askAboutUnsavedChanges(QWidget* parent,
                                                                         bool canCancel) {
    QMessageBox::StandardButtons buttons = QMessageBox::Save | QMessageBox::Discard;
    if (canCancel) {
        buttons |= QMessageBox::Cancel;
    }
    QMessageBox box(QMessageBox::Question, title,
                    QStringLiteral("The net script has changes that are not saved.\n"
                                   "Do you want to save them?"),
                    buttons, parent);
    switch (box.exec()) {
    case QMessageBox::Save:
        return UnsavedChanges::Save;
    case QMessageBox::Discard:
        return UnsavedChanges::Discard;
    default:
        return canCancel ? UnsavedChanges::Cancel : UnsavedChanges::Save;
    }
}

void ScriptCommonDialog::showFailure(QWidget* parent, const QString& message) {
    QMessageBox box(QMessageBox::Warning, title, message, QMessageBox::Ok, parent);
    box.exec();
}
