#include "widgets/dialog_buttons.h"

namespace kvr {

ButtonRow MakeButtonRow(QDialog* dialog, std::initializer_list<QString> texts,
                        DefaultButton defaultButton, Qt::Orientation orientation) {
    ButtonRow row;
    row.box = new QDialogButtonBox(orientation, dialog);
    for (const QString& text : texts) {
        // The action role keeps the order of addition in every desktop's
        // layout, and the box makes no button of it the default by itself
        // (it would make the first accepting one the default when shown).
        row.buttons.push_back(row.box->addButton(text, QDialogButtonBox::ActionRole));
    }
    const std::size_t defaultIndex = defaultButton == DefaultButton::kFirst ? 0 : 1;
    for (std::size_t index = 0; index < row.buttons.size(); ++index) {
        QPushButton* button = row.buttons[index];
        if (defaultButton == DefaultButton::kNone) {
            // Enter must press none of them, not even the focused one.
            button->setAutoDefault(false);
            button->setDefault(false);
        } else if (index == defaultIndex) {
            button->setDefault(true);
        }
    }
    return row;
}

DialogButtons MakeDialogButtons(QDialog* dialog, const QString& acceptText,
                                const QString& rejectText, DefaultButton defaultButton,
                                Qt::Orientation orientation) {
    const ButtonRow row = MakeButtonRow(dialog, {acceptText, rejectText}, defaultButton, orientation);
    DialogButtons buttons{row.box, row.buttons[0], row.buttons[1]};
    buttons.accept->setObjectName(QStringLiteral("acceptButton"));
    buttons.reject->setObjectName(QStringLiteral("rejectButton"));
    QObject::connect(buttons.accept, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(buttons.reject, &QPushButton::clicked, dialog, &QDialog::reject);
    return buttons;
}

}  // namespace kvr
