#pragma once
// The two closing buttons most dialogs have: control 1 accepts, control 2
// rejects, one of them is the default button.

#include <QDialog>
#include <QPushButton>

namespace kvr {

struct DialogButtons {
    QPushButton* accept;  // control 1
    QPushButton* reject;  // control 2
};

enum class DefaultButton { kAccept, kReject };

DialogButtons MakeDialogButtons(QDialog* dialog, const QString& acceptText,
                                const QString& rejectText,
                                DefaultButton defaultButton = DefaultButton::kAccept);

}  // namespace kvr
