#pragma once

#include <QWidget>

class PskModem;
struct PskSettings;
class QSpinBox;

// Squelch and AFC at hand in the terminal: a change applies to the modem at once and to the
// settings record, then changed() asks for the record to be stored.
class PskReceiveControls : public QWidget {
    Q_OBJECT

public:
    PskReceiveControls(PskModem& modem, PskSettings& settings, QWidget* parent = nullptr);
    // Shows the record's values again (after the options window stored new ones).
    void showSettings();

signals:
    void changed();

private:
    PskModem& modem;
    PskSettings& settings;
    QSpinBox* squelch;
    QSpinBox* afc;
};
