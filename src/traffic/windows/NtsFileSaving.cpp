#include "NtsFileSaving.h"

#include "ReplaceQuestion.h"
#include "traffic/NtsTextFile.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace {
const QString kDeliveryFilter = QStringLiteral("Delivery copy (*.txt)");
} // namespace

QString NtsFileSaving::save(QWidget* parent, const Request& request) {
    QStringList filters = {QStringLiteral("Text (*.txt)"), QStringLiteral("NTS  (*.nts)")};
    if (!request.deliveryLines.isEmpty()) {
        filters << kDeliveryFilter;
    }
    QFileDialog dialog(parent, QStringLiteral("Save Message"), request.proposedPath,
                       filters.join(QStringLiteral(";;")));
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
    const bool delivery = dialog.selectedNameFilter() == kDeliveryFilter;
    const Result<NtsTextFile::Written> written =
        NtsTextFile::write(path, delivery ? request.deliveryLines : request.lines);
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
