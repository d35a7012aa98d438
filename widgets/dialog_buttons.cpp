#include "widgets/dialog_buttons.h"

#include "widgets/qt_text.h"

namespace kvr {

DialogButtons MakeDialogButtons(QDialog* dialog, const QString& acceptText,
                                const QString& rejectText, DefaultButton defaultButton) {
    DialogButtons buttons{new QPushButton(acceptText, dialog), new QPushButton(rejectText, dialog)};
    buttons.accept->setObjectName(ControlName(1));
    buttons.reject->setObjectName(ControlName(2));
    (defaultButton == DefaultButton::kAccept ? buttons.accept : buttons.reject)->setDefault(true);
    QObject::connect(buttons.accept, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(buttons.reject, &QPushButton::clicked, dialog, &QDialog::reject);
    return buttons;
}

}  // namespace kvr
