#pragma once

#include "scripts/RtfRunFormat.h"

#include <QDialog>

class QFontDialog;
class QPushButton;

// Face, size, style, underline, strike-through and colour in one dialog: the platform's font
// picker with a colour choice beside it.
class ScriptFontDialog : public QDialog {
    Q_OBJECT
public:
    explicit ScriptFontDialog(const RtfRunFormat& current, QWidget* parent = nullptr);

    RtfRunFormat chosen() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void chooseColor();
    void showColor();

    QFontDialog* m_fontPicker = nullptr;
    QPushButton* m_colorButton = nullptr;
    QColor m_color;
};
