#pragma once

#include "net/CheckInEntry.h"
#include "net/CheckInForm.h"

#include <QWidget>
#include <array>
#include <memory>

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListView;
class QPushButton;
class CallsignMatchModel;
class HintLine;

// The net window's entry row: the boxes of the check-in being typed, the nine option check
// boxes, the six rows of announced traffic in Frame1, Add Record and Update Call, and the
// keyboard road through them (Enter adds the record except in the match list; with space-as-tab
// on, Space moves on from box to box). UI thread only.
class EntryRow : public QWidget {
    Q_OBJECT

public:
    explicit EntryRow(QWidget* parent = nullptr);
    ~EntryRow() override;

    // The open net's check-in logic; without one nothing is looked up or logged.
    void setCheckInEntry(std::unique_ptr<CheckInEntry> entry);
    CheckInEntry* checkInEntry() const { return m_entry.get(); }

    void setOptionBoxesEnabled(bool enabled);
    QList<QCheckBox*> optionCheckBoxes() const;
    QPushButton* addRecordButton() const { return m_addRecord; }
    QPushButton* updateCallButton() const { return m_updateCall; }
    // Moves Add Record and Update Call into a row of the window's command buttons.
    void placeButtonsIn(QBoxLayout* commandRow);

    // A check-in from elsewhere in the program: the call sign alone is logged as Add Record
    // logs it, without touching what the operator is typing.
    CheckInEntry::Outcome checkInFromElsewhere(const QString& callsign);

    // What the boxes hold now.
    CheckInForm form() const;

public slots:
    void addRecord();
    void updateCall();
    // A reason of window activation moves the focus without running the box's entry rules.
    void focusCallsign(Qt::FocusReason reason = Qt::OtherFocusReason);
    // Says beside the call sign box whether the station typed is in the log already.
    void showPreviousCheckIns();

signals:
    // The name box got the focus: the net is to be started if it has not been.
    void netStartNeeded();
    // The call sign box got the focus: the log is to be shown from its last record.
    void callsignBoxEntered();
    void recordAdded(const CheckInEntry::Outcome& outcome);
    // Add Record or Update Call could not store what was typed; the boxes keep it.
    void addRecordFailed(const QString& message);
    // Worth a line in the window, not a stop.
    void noticeGiven(const QString& message);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TrafficRowControls {
        QLineEdit* count = nullptr;
        QLineEdit* destination = nullptr;
        QComboBox* precedence = nullptr;
    };

    void buildControls();
    void buildLayout();
    void connectControls();
    void setTabOrder();

    void callsignChanged(const QString& text);
    void optionsChanged(const QString& text);
    void matchClicked();
    void takeMatch();
    void nameBoxEntered();
    void fillFromMaster(const MasterStation& station);
    bool handleKey(QObject* watched, QKeyEvent* key);
    // Shift+Tab back from the count box stops at the precedence list it skips going forward.
    bool handleFocusIn(QObject* watched, bool backwards);
    void showForm(const CheckInForm& form);
    void clearOptionBoxes();
    void selectUnloggedCallsign();

    std::unique_ptr<CheckInEntry> m_entry;
    QString m_masterComment;
    // The call sign box's text when it last lost the focus.
    QString m_callsignWhenLeft;
    qint16 m_nameEdited = 0;
    // Row 1's precedence was set by an option letter, so deleting the letter clears it.
    bool m_precedenceFromOptions = false;
    // Shift+Tab was pressed in row 1's count box: the precedence list it lands on keeps the
    // focus.
    bool m_leavingCountBackwards = false;

    QLineEdit* m_callsign = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_location = nullptr;
    QLineEdit* m_state = nullptr;
    QLineEdit* m_options = nullptr;
    HintLine* m_checkedInHint = nullptr;
    QListView* m_matches = nullptr;
    CallsignMatchModel* m_matchModel = nullptr;
    QCheckBox* m_emergency = nullptr;
    QCheckBox* m_priority = nullptr;
    QCheckBox* m_traffic = nullptr;
    QCheckBox* m_welfare = nullptr;
    QCheckBox* m_informal = nullptr;
    QCheckBox* m_portable = nullptr;
    QCheckBox* m_mobile = nullptr;
    QCheckBox* m_fixed = nullptr;
    QCheckBox* m_inOut = nullptr;
    std::array<TrafficRowControls, CheckInForm::trafficRowCount> m_rows;
    QPushButton* m_addRecord = nullptr;
    QPushButton* m_updateCall = nullptr;
};
