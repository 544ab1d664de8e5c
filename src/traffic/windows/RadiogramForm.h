#pragma once

#include "traffic/Radiogram.h"

#include <QList>
#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class QListView;
class QPlainTextEdit;
class QStringListModel;

// The fields of one radiogram, laid out alike in the entry window and both view windows, with
// the check following the text and the received check marked when it disagrees. The window that
// holds the form watches its boxes (focus and keys) through the watcher it passes in.
class RadiogramForm : public QWidget {
    Q_OBJECT
public:
    enum class Aids {
        Entry, // adds the handling parameter with its prompt and the stop after the origin
        View,
    };
    RadiogramForm(Aids aids, const char* signatureName, QObject* watcher, QWidget* parent);

    Radiogram radiogram() const; // the fields as shown; messageId and the passing fields unset
    void showRadiogram(const Radiogram& radiogram);
    void clear();
    // The boxes Edit Message opens, in their tab order.
    QList<QWidget*> radiogramBoxes() const;
    void setRadiogramBoxesEnabled(bool enabled);
    // The received time and date are hidden unless a window offers them for typing.
    void showReceivedBoxes();
    // Whether the received check is marked for disagreeing with the count.
    bool checkMarked() const { return m_checkMarked; }

    // F4 in the message text offers the ARL numbered radiograms and types the one chosen.
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Offers a default, selected so typing replaces it; only in an empty box, so going back
    // never replaces what was typed.
    static void offerIfEmpty(QLineEdit* box, const QString& text);
    // A list shown beside the field it serves: hidden, reached through that field, never by Tab.
    static QListView* pickList(QWidget* parent, const char* name, const QString& toolTip,
                               QObject* watcher, QStringListModel** model = nullptr);

    QLineEdit* stationSending = nullptr; // Text2
    QLineEdit* messageNumber = nullptr;  // Text3
    QLineEdit* precedence = nullptr;
    QLineEdit* handling = nullptr;
    QLabel* handlingPrompt = nullptr;       // Label18, entry only
    QLineEdit* handlingParameter = nullptr; // Text5, entry only
    QLineEdit* originStation = nullptr;
    QLineEdit* receivedCheck = nullptr; // Text10: the check as received
    QLabel* check = nullptr;            // Label8: the check counted from the text
    QLineEdit* originPlace = nullptr;
    QLineEdit* timeFiled = nullptr;
    QLineEdit* dateFiled = nullptr;
    QLineEdit* toName = nullptr;
    QLineEdit* toStreet = nullptr;
    QLineEdit* toCity = nullptr;
    QLineEdit* toState = nullptr;
    QLineEdit* toZip = nullptr;
    QLineEdit* toPhone = nullptr; // Text4
    QPlainTextEdit* messageText = nullptr;
    QLineEdit* signature = nullptr;    // Text9 in the entry window, Text1 in the views
    QLineEdit* receivedTime = nullptr; // Text7
    QLineEdit* receivedDate = nullptr; // Text8

private:
    QLineEdit* addBox(const char* name, int maxLength, const QString& toolTip = QString());
    void buildBoxes(Aids aids, const char* signatureName);
    void layOut();
    void showCheck();
    void insertArlText();

    QObject* m_watcher;
    QWidget* m_receivedRow = nullptr;
    bool m_checkMarked = false;
    bool m_crLfText = false; // the text shown was stored with CR LF line ends
};
