#pragma once

class QDialog;
class QDialogButtonBox;

// The OK and Cancel buttons of the recorder's dialogs, named so tests find them.
class OkCancelButtons {
public:
    static QDialogButtonBox* create(QDialog* dialog);
};
