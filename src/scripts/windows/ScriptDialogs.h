#pragma once

#include "scripts/RtfRunFormat.h"

#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

// The questions and pickers the script editor puts to the operator. The program uses
// ScriptCommonDialog; tests answer with a scripted stand-in.
class ScriptDialogs {
public:
    struct FileChoice {
        QString path;
        int filterIndex = 1; // from 1, in the order of the filters offered
    };
    enum class UnsavedChanges { Save, Discard, Cancel };

    virtual ~ScriptDialogs() = default;

    // Empty when the operator cancels.
    virtual std::optional<FileChoice> chooseFileToOpen(QWidget* parent, const QStringList& filters,
                                                       const QString& folder) = 0;
    virtual std::optional<QString> chooseFileToSave(QWidget* parent, const QStringList& filters,
                                                    const QString& folder) = 0;
    virtual std::optional<RtfRunFormat> chooseFont(QWidget* parent,
                                                   const RtfRunFormat& current) = 0;
    // Yes to writing over the file at path.
    virtual bool confirmReplace(QWidget* parent, const QString& path) = 0;
    // Cancel is offered only when canCancel.
    virtual UnsavedChanges askAboutUnsavedChanges(QWidget* parent, bool canCancel) = 0;
    virtual void showFailure(QWidget* parent, const QString& message) = 0;
};
