#pragma once

#include "RadiogramViewWindow.h"
#include "shell/RecordSource.h"

class QToolButton;

// "oldtrafficformview": a sent radiogram, read-only but for the received date and time, with a
// bar that steps through the sent radiograms. A received date or time typed here is stored when
// the bar moves on or the window closes; when storing fails the window stays, unless the
// operator lets what was typed go.
class SentTrafficViewWindow : public RadiogramViewWindow {
    Q_OBJECT
public:
    explicit SentTrafficViewWindow(QWidget* parent = nullptr);

protected:
    void closeEvent(QCloseEvent* event) override;
    QStringList savedLines() const override;

private:
    enum class Step { First, Previous, Next, Last };
    void buildControls();
    void move(Step step);
    bool storeReceivedChanges();
    bool mayDropReceivedChanges();
    [[nodiscard]] Result<> positionBarOnShown();

    RecordSource m_sentSource; // "old traffic", which the bar walks
    QWidget* m_bar = nullptr;
};
