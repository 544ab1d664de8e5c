#pragma once

#include "traffic/Radiogram.h"
#include "traffic/RadiogramStore.h"

#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

class MasterCallsignStore;
class RadiogramForm;

class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QStringListModel;

// The traffic entry window "trafficform": takes down one new radiogram, field by field. Opens in
// the mode SharedState::TrafficEntryMode names ("0" direct, "1" traffic taken in the open net).
// Fields offer their defaults when the operator moves into them; focus that arrives because
// the window was activated is not an entry.
class TrafficEntryWindow : public QWidget {
    Q_OBJECT
public:
    explicit TrafficEntryWindow(QWidget* parent = nullptr);

    bool isNetMode() const { return m_netMode; }
    // The radiogram as the fields show it now.
    Radiogram radiogram() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Esc is Cancel, asked first while a radiogram is being taken down.
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Held while the window is open, so its call-sign index is read once.
    std::shared_ptr<MasterCallsignStore> m_master;
    void buildControls();
    void buildMenus();
    void setTabOrder();

    bool handleFocusIn(QObject* watched);
    void handleFocusOut(QObject* watched);
    bool handleKey(QObject* watched, int key, const QString& text);
    // Enter and Tab take the chosen item, Shift+Tab goes back, Esc moves on keeping the field;
    // nothing for other keys.
    std::optional<bool> handlePickListKey(QObject* list, int key);
    void leavePickList(QWidget* to);
    void moveFocus(QWidget* to);

    void beginRecord();
    void stationSendingEntered();
    void stationSendingChanged();
    void checkInListEntered();
    void takeCallsign(QListView* list);
    void originStationEntered();
    void originStationChanged();
    void placeChanged();
    void commitPrecedence();
    void commitHandling(bool fromKey);
    void rebuildHandling();
    static void fillList(QStringListModel* model, QStringList callsigns);
    void offerAndSelect(QLineEdit* box, const QString& text);

    void save();
    void cancel();
    void winpackSend();
    bool requiredFieldsFilled();
    void advanceMessageNumber();
    void printRadiogram();
    void saveMessage();

    bool m_netMode = false;
    bool m_opened = false;
    bool m_finished = false; // saved or cancelled: closing does nothing more
    bool m_clearing = false; // fields being emptied for a new record
    bool m_pickingPrecedence = false;
    bool m_pickingHandling = false;
    QString m_pickedHandlingCode;
    RadiogramStore m_store;
    QString m_storeProblem;

    RadiogramForm* m_form = nullptr;
    QListView* m_checkIns = nullptr;       // list1
    QListView* m_precedenceList = nullptr; // List2
    QListView* m_handlingList = nullptr;   // List3
    QListView* m_sendingList = nullptr;    // List4
    QListView* m_originList = nullptr;     // List5
    QLabel* m_handlingMeaning = nullptr;
    QStringListModel* m_checkInModel = nullptr;
    QStringListModel* m_sendingModel = nullptr;
    QStringListModel* m_originModel = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_winpackSend = nullptr;
};
