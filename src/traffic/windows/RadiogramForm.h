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
// the check following the text. The window that holds the form watches its boxes (focus and
// keys) through the watcher it passes in.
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
    QLineEdit* originStop = nullptr; // Text10, entry only
    QLabel* check = nullptr;         // Label8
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

    QObject* m_watcher;
    QWidget* m_receivedRow = nullptr;
};
