#include "ScriptFontDialog.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

ScriptFontDialog::ScriptFontDialog(const RtfRunFormat& current, QWidget* parent)
    : QDialog(parent), m_color(current.color) {
    setWindowTitle(QStringLiteral("Font"));
    QFont font(current.family);
    font.setPointSizeF(current.pointSize);
    font.setBold(current.bold);
    font.setItalic(current.italic);
    font.setUnderline(current.underline);
    font.setStrikeOut(current.strikeOut);

    m_fontPicker = new QFontDialog(font, this);
    m_fontPicker->setWindowFlags(Qt::Widget);
    m_fontPicker->setOptions(QFontDialog::NoButtons | QFontDialog::ScalableFonts |
                             QFontDialog::DontUseNativeDialog);
    m_fontPicker->setCurrentFont(font);
    // Enter and Escape in the picker answer the picker, which has no buttons of its own; they
    // are meant for this dialog.
    connect(m_fontPicker, &QDialog::accepted, this, &QDialog::accept);
    connect(m_fontPicker, &QDialog::rejected, this, &QDialog::reject);
    m_fontPicker->installEventFilter(this);

    m_colorButton = new QPushButton(QStringLiteral("&Colour..."), this);
    connect(m_colorButton, &QPushButton::clicked, this, &ScriptFontDialog::chooseColor);
    showColor();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    m_colorButton->setAutoDefault(false);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_colorButton);
    bottom->addStretch(1);
    bottom->addWidget(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_fontPicker);
    layout->addLayout(bottom);
}

RtfRunFormat ScriptFontDialog::chosen() const {
    const QFont font = m_fontPicker->currentFont();
    RtfRunFormat run;
    run.family = font.family();
    run.pointSize = font.pointSizeF();
    run.bold = font.bold();
    run.italic = font.italic();
    run.underline = font.underline();
    run.strikeOut = font.strikeOut();
    run.color = m_color;
    return run;
}

bool ScriptFontDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_fontPicker && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ScriptFontDialog::chooseColor() {
    const QColor color =
        QColorDialog::getColor(m_color.isValid() ? m_color : QColor(Qt::black), this);
    if (color.isValid()) {
        m_color = color;
        showColor();
    }
}

void ScriptFontDialog::showColor() {
    const QColor shown = m_color.isValid() ? m_color : palette().color(QPalette::Text);
    QPixmap swatch(16, 16);
    swatch.fill(shown);
    m_colorButton->setIcon(QIcon(swatch));
}
