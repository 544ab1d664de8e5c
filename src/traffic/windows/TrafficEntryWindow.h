#pragma once

#include "traffic/Radiogram.h"
#include "traffic/RadiogramStore.h"

#include <QString>
#include <QWidget>
#include <memory>

class MasterCallsignStore;

class QLabel;
class QLineEdit;
class QListView;
class QPlainTextEdit;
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

private:
    // Held while the window is open, so its call-sign index is read once.
    std::shared_ptr<MasterCallsignStore> m_master;
    void buildControls();
    void buildMenus();
    void setTabOrder();
    QLineEdit* addBox(const char* name, int maxLength, const QString& toolTip = QString());
    QListView* addList(const char* name, QStringListModel** model, const QString& toolTip);

    bool handleFocusIn(QObject* watched);
    void handleFocusOut(QObject* watched);
    bool handleKey(QObject* watched, int key, const QString& text);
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

    QLineEdit* m_stationSending = nullptr; // Text2
    QLineEdit* m_messageNumber = nullptr;  // Text3
    QLineEdit* m_precedence = nullptr;
    QLineEdit* m_handling = nullptr;
    QLabel* m_handlingPrompt = nullptr;       // Label18
    QLineEdit* m_handlingParameter = nullptr; // Text5
    QLineEdit* m_originStation = nullptr;
    QLineEdit* m_originStop = nullptr; // Text10
    QLabel* m_check = nullptr;         // Label8
    QLineEdit* m_originPlace = nullptr;
    QLineEdit* m_timeFiled = nullptr;
    QLineEdit* m_dateFiled = nullptr;
    QLineEdit* m_toName = nullptr;
    QLineEdit* m_toStreet = nullptr;
    QLineEdit* m_toCity = nullptr;
    QLineEdit* m_toState = nullptr;
    QLineEdit* m_toZip = nullptr;
    QLineEdit* m_toPhone = nullptr; // Text4
    QPlainTextEdit* m_messageText = nullptr;
    QLineEdit* m_signature = nullptr;      // Text9
    QLineEdit* m_receivedTime = nullptr;   // Text7
    QLineEdit* m_receivedDate = nullptr;   // Text8
    QListView* m_checkIns = nullptr;       // list1
    QListView* m_precedenceList = nullptr; // List2
    QListView* m_handlingList = nullptr;   // List3
    QListView* m_sendingList = nullptr;    // List4
    QListView* m_originList = nullptr;     // List5
    QStringListModel* m_checkInModel = nullptr;
    QStringListModel* m_sendingModel = nullptr;
    QStringListModel* m_originModel = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_winpackSend = nullptr;
};
