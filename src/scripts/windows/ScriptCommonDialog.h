#pragma once

#include "ScriptDialogs.h"

#include <QObject>

// The script editor's file, font and message dialogs on the platform's standard dialogs.
class ScriptCommonDialog : public QObject, public ScriptDialogs {
    Q_OBJECT
public:
    explicit ScriptCommonDialog(QObject* parent = nullptr);

    std::optional<FileChoice> chooseFileToOpen(QWidget* parent, const QStringList& filters,
                                               const QString& folder) override;
    std::optional<QString> chooseFileToSave(QWidget* parent, const QStringList& filters,
                                            const QString& folder) override;
    std::optional<RtfRunFormat> chooseFont(QWidget* parent, const RtfRunFormat& current) override;
    bool confirmReplace(QWidget* parent, const QString& path) override;
    UnsavedChanges askAboutUnsavedChanges(QWidget* parent, bool canCancel) override;
    void showFailure(QWidget* parent, const QString& message) override;
};
