#pragma once

#include <QDialog>
#include <optional>

class QListWidget;

// "arlpicker": the ARRL numbered radiogram texts to choose from while typing a message; Enter or
// a double-click takes the one chosen.
class ArlPicker : public QDialog {
    Q_OBJECT
public:
    explicit ArlPicker(QWidget* parent = nullptr);
    // The number in words of the text chosen ("SIXTY ONE"); none when the operator cancelled.
    static std::optional<QString> choose(QWidget* parent);

private:
    QListWidget* m_texts = nullptr;
};
