#include "NtsFileSaving.h"

#include "ReplaceQuestion.h"
#include "traffic/NtsTextFile.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

QString NtsFileSaving::save(QWidget* parent, const Request& request) {
    QFileDialog dialog(parent, QStringLiteral("Save Message"), request.proposedPath,
                       QStringLiteral("Text (*.txt);;NTS  (*.nts)"));
    dialog.setObjectName(QStringLiteral("CommonDialog1"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(request.defaultSuffix);
    // The replace question is ours, with its own words.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (request.defaultSuffix == QLatin1String("nts")) {
        dialog.selectNameFilter(QStringLiteral("NTS  (*.nts)"));
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    const QString path = dialog.selectedFiles().constFirst();
    if (QFileInfo(path).fileName().isEmpty()) {
        return {};
    }
    if (!mayReplaceFile(parent, path)) {
        return {};
    }
    const Result<NtsTextFile::Written> written = NtsTextFile::write(path, request.lines);
    if (!written) {
        QMessageBox::warning(parent, QStringLiteral("Save Message"), written.errorMessage());
        return {};
    }
    if (written.value().replacedCharacters) {
        QMessageBox::warning(parent, QStringLiteral("Save Message"),
                             NtsTextFile::replacedCharactersWarning(path));
    }
    return path;
}
