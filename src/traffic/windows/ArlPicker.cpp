#include "ArlPicker.h"

#include "traffic/ArlRadiograms.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

ArlPicker::ArlPicker(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("arlpicker"));
    setWindowTitle(QStringLiteral("ARL Numbered Radiograms"));
    m_texts = new QListWidget(this);
    m_texts->setObjectName(QStringLiteral("arllist"));
    m_texts->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont)); // numbers in a column
    for (const ArlRadiograms::Text& text : ArlRadiograms::all()) {
        auto* item = new QListWidgetItem(
            QStringLiteral("%1  %2").arg(text.words.leftJustified(13), text.text), m_texts);
        item->setData(Qt::UserRole, text.words);
    }
    m_texts->setCurrentRow(0);
    m_texts->setFocus(); // typing the number's first letters finds it
    connect(m_texts, &QListWidget::itemActivated, this, &QDialog::accept);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Choose the text; its number goes into the "
                                                "message, followed by any fill-ins you type."),
                                 this));
    layout->addWidget(m_texts, 1);
    layout->addWidget(buttons);
    resize(760, 480);
}

std::optional<QString> ArlPicker::choose(QWidget* parent) {
    ArlPicker picker(parent);
    if (picker.exec() != QDialog::Accepted || picker.m_texts->currentItem() == nullptr) {
        return std::nullopt;
    }
    return picker.m_texts->currentItem()->data(Qt::UserRole).toString();
}
