#pragma once

#include "traffic/RadiogramStore.h"
#include "traffic/WeatherObservation.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QListWidget;

// The weather message window "nws": one observation on a fixed form, stored on OK as a new
// unsent radiogram numbered in its own series. Hiding it keeps what was typed; OK, Cancel and
// the close box end it, so the next opening starts afresh.
class WeatherMessageWindow : public QDialog {
    Q_OBJECT
public:
    explicit WeatherMessageWindow(QWidget* parent = nullptr);

    // The observation as the fields show it now.
    WeatherObservation observation() const;

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* addBox(const char* name, int maxLength, bool capitals);
    QListWidget* addList(const char* name, const QStringList& items);
    QComboBox* addCombo(const char* name, const QStringList& items, bool typed);
    void buildLayout();
    void stampTime();
    void store();

    QLineEdit* m_time;
    QListWidget* m_timeZone;
    QLineEdit* m_observer;
    QLineEdit* m_location;
    QLineEdit* m_state;
    QLineEdit* m_temperature;
    QListWidget* m_temperatureUnit;
    QComboBox* m_skyCover;
    QLineEdit* m_windSpeed;
    QComboBox* m_windFrom;
    QLineEdit* m_gust;
    QComboBox* m_windReporting;
    QLineEdit* m_pressure;
    QComboBox* m_pressureTendency;
    QComboBox* m_precipitationType;
    QLineEdit* m_precipitationTotal;
    QLineEdit* m_sendTo;
    QLineEdit* m_signature;
    bool m_opened = false;
};
