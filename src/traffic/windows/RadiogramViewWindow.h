#pragma once

#include "traffic/Radiogram.h"
#include "traffic/RadiogramStore.h"

#include <QString>
#include <QStringList>
#include <QWidget>

class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QMenu;
class QVBoxLayout;
class RadiogramForm;

// What the two windows that show one stored radiogram have in common: the radiogram's fields,
// how it was passed on, the File menu and the delete question. The radiogram shown is the one
// the operator picked (SharedState::SelectedMessageId when the window opens, or the id given
// to locate later); focus never re-reads it, so nothing typed is dropped. UI thread only.
class RadiogramViewWindow : public QWidget {
    Q_OBJECT
public:
    // Shows this radiogram; when it is no longer stored, says so and disables what acts on it.
    bool locate(qint32 messageId);
    qint32 messageId() const { return m_messageId; }
    // Whether a stored radiogram is shown (not after a failed look-up or a delete).
    bool showsRadiogram() const { return m_showsRadiogram; }

protected:
    struct Texts {
        const char* objectName;
        QString caption;
        QStringList passedViaChoices;
        QString deleteQuestion;
        QString listKind; // the list shown after a delete
    };
    explicit RadiogramViewWindow(Texts texts, QWidget* parent = nullptr);

    // The radiogram as shown, passing fields included.
    Radiogram shownRadiogram() const;
    // Enables or disables what acts on a stored radiogram.
    virtual void setActionsEnabled(bool enabled);
    virtual QStringList savedLines() const = 0;
    void showList();
    void showProblem(const QString& text);
    QVBoxLayout* bodyLayout() const { return m_body; }
    void showEvent(QShowEvent* event) override;
    // Esc closes the window, asking first when what was typed would be lost.
    void keyPressEvent(QKeyEvent* event) override;
    virtual bool hasUnstoredTyping() const { return false; }

    RadiogramStore m_store;
    RadiogramForm* m_form = nullptr;
    QLineEdit* m_passedTo = nullptr;   // callsigna
    QLineEdit* m_passedDate = nullptr; // Text5
    QLineEdit* m_passedTime = nullptr; // Text6
    QComboBox* m_passedVia = nullptr;  // Combo1
    QCheckBox* m_sent = nullptr;       // Check1
    QWidget* m_passing = nullptr;      // the passing controls together
    QMenu* m_fileMenu = nullptr;
    QAction* m_deleteAction = nullptr;
    QWidget* m_openingFocus = nullptr; // where the focus is when the window opens

private:
    void buildPassingControls();
    void buildMenus();
    void deleteMessage();
    void saveMessage();

    Texts m_texts;
    qint32 m_messageId = 0;
    bool m_showsRadiogram = false;
    bool m_opened = false;
    QVBoxLayout* m_body = nullptr;
};
