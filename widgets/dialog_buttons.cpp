#include "widgets/dialog_buttons.h"

namespace kvr {

DialogButtons MakeDialogButtons(QDialog* dialog, const QString& acceptText,
                                const QString& rejectText, DefaultButton defaultButton) {
    DialogButtons buttons{new QPushButton(acceptText, dialog), new QPushButton(rejectText, dialog)};
    buttons.accept->setObjectName(QStringLiteral("acceptButton"));
    buttons.reject->setObjectName(QStringLiteral("rejectButton"));
    (defaultButton == DefaultButton::kAccept ? buttons.accept : buttons.reject)->setDefault(true);
    QObject::connect(buttons.accept, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(buttons.reject, &QPushButton::clicked, dialog, &QDialog::reject);
    return buttons;
}

}  // namespace kvr
