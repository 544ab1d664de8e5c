#pragma once

#include <QWidget>

class QComboBox;
class QFileSystemModel;
class QTreeView;

// The new-net window "Form5": the operator highlights a folder (the nets folder to begin
// with) and names the net; the net folder is made there and the net control dialog follows.
class NewNetWindow : public QWidget {
    Q_OBJECT
public:
    explicit NewNetWindow(QWidget* parent = nullptr);

    QString highlightedFolder() const;
    void highlightFolder(const QString& folder);
    // The name the input box offers.
    QString offeredName() const;
    // Creates the net; on failure a message says why and the window stays open.
    bool createNetNamed(const QString& name);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void askForNameAndCreate();

    QComboBox* m_drives = nullptr;
    QTreeView* m_folders = nullptr;
    QFileSystemModel* m_folderModel = nullptr;
    bool m_created = false;
};
