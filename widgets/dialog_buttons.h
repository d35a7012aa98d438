#pragma once
// A dialog's row of buttons (OK, Cancel, Help...): one QDialogButtonBox that
// shows them in the order the dialog lists them, on every desktop. The box
// would sort buttons of different roles into each desktop's own order (Cancel
// before OK on some), so every button takes the same role and the dialog says
// what a press does.

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QString>
#include <initializer_list>
#include <vector>

namespace kvr {

// Which of the row's buttons Enter presses.
enum class DefaultButton {
    kFirst,   // the first one (the dialog's accepting button)
    kSecond,  // the second one (Cancel, where Enter must not confirm)
    kNone,    // none: no button is the default nor becomes it when focused
};

struct ButtonRow {
    QDialogButtonBox* box = nullptr;
    std::vector<QPushButton*> buttons;  // in the order given
};

// Makes the buttons of |texts| in one box, owned by |dialog| and laid out in
// that order, |orientation| horizontal (a row under the dialog's fields) or
// vertical (a column beside them). A press does nothing until connected.
ButtonRow MakeButtonRow(QDialog* dialog, std::initializer_list<QString> texts,
                        DefaultButton defaultButton,
                        Qt::Orientation orientation = Qt::Horizontal);

// The two closing buttons most dialogs have: one accepts the dialog, the
// other rejects it.
struct DialogButtons {
    QDialogButtonBox* box = nullptr;
    QPushButton* accept = nullptr;
    QPushButton* reject = nullptr;
};

// The accepting button first, then the rejecting one; |defaultButton| is
// kFirst (accept) or kSecond (reject).
DialogButtons MakeDialogButtons(QDialog* dialog, const QString& acceptText,
                                const QString& rejectText,
                                DefaultButton defaultButton = DefaultButton::kFirst,
                                Qt::Orientation orientation = Qt::Horizontal);

}  // namespace kvr
