#pragma once
// The two closing buttons most dialogs have: one accepts the dialog, the
// other rejects it, and one of them is the default button.

#include <QDialog>
#include <QPushButton>

namespace kvr {

struct DialogButtons {
    QPushButton* accept = nullptr;
    QPushButton* reject = nullptr;
};

enum class DefaultButton { kAccept, kReject };

DialogButtons MakeDialogButtons(QDialog* dialog, const QString& acceptText,
                                const QString& rejectText,
                                DefaultButton defaultButton = DefaultButton::kAccept);

}  // namespace kvr
