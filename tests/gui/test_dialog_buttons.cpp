// The dialogs' rows of buttons: the order they are listed in, in a row and in
// a column; the button Enter presses (or none); what accept and reject do.
#include <gtest/gtest.h>

#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "widgets/dialog_buttons.h"

namespace kvr {
namespace {

// A dialog holding a row of "一", "二", "三", shown.
struct RowDialog {
    // Adds the row to the dialog's layout, records each click as the button's index and shows the
    // dialog, waiting up to 30 seconds until it is exposed so that keys and clicks reach it.
    RowDialog(DefaultButton defaultButton, Qt::Orientation orientation = Qt::Horizontal) {
        row = MakeButtonRow(&dialog, {QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三")},
                            defaultButton, orientation);
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(row.box);
        for (std::size_t index = 0; index < row.buttons.size(); ++index) {
            // The lambda captures this, so clicks are appended to this object's pressed; the
            // connections and buttons go with the dialog member.
            QObject::connect(row.buttons[index], &QPushButton::clicked,
                             [this, index] { pressed.push_back(static_cast<int>(index)); });
        }
        dialog.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog, 30000));
    }

    QDialog dialog;
    ButtonRow row;
    // Indices of the clicked buttons, in click order; a click that was not expected shows up here.
    std::vector<int> pressed;
};

TEST(ButtonRow, ShowsTheButtonsInTheListedOrder) {
    for (const Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
        SCOPED_TRACE(orientation == Qt::Horizontal ? "row" : "column");
        RowDialog shown(DefaultButton::kFirst, orientation);
        const std::vector<QPushButton*>& buttons = shown.row.buttons;
        ASSERT_EQ(buttons.size(), 3u);
        EXPECT_EQ(buttons[0]->text(), QStringLiteral("一"));
        EXPECT_EQ(buttons[1]->text(), QStringLiteral("二"));
        EXPECT_EQ(buttons[2]->text(), QStringLiteral("三"));
        // Each button's top-left corner in dialog coordinates must lie right of the previous one
        // in a row, where both also share a top edge, and below it in a column.
        for (std::size_t index = 1; index < buttons.size(); ++index) {
            const QPoint before = buttons[index - 1]->mapTo(&shown.dialog, QPoint(0, 0));
            const QPoint at = buttons[index]->mapTo(&shown.dialog, QPoint(0, 0));
            if (orientation == Qt::Horizontal) {
                EXPECT_LT(before.x(), at.x()) << "button " << index;
                EXPECT_EQ(before.y(), at.y()) << "button " << index;
            } else {
                EXPECT_LT(before.y(), at.y()) << "button " << index;
            }
        }
    }
}

// Enter in the dialog presses the default button; with none, Enter presses
// nothing, not even the button that has the focus.
TEST(ButtonRow, EnterPressesTheDefaultButtonOrNone) {
    // pressed serves twice: it lists the clicks expected after Enter, and button i must be the
    // default exactly when pressed is {i}.
    const struct {
        const char* what;
        DefaultButton defaultButton;
        std::vector<int> pressed;
    } cases[] = {
        {"first", DefaultButton::kFirst, {0}},
        {"second", DefaultButton::kSecond, {1}},
        {"none", DefaultButton::kNone, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RowDialog shown(c.defaultButton);
        for (std::size_t index = 0; index < shown.row.buttons.size(); ++index) {
            // For kSecond pressed is {1}, so only buttons[1] may be default, and buttons 0 and 2
            // may not.
            EXPECT_EQ(shown.row.buttons[index]->isDefault(), c.pressed == std::vector<int>{int(index)});
        }
        QTest::keyClick(&shown.dialog, Qt::Key_Return);
        EXPECT_EQ(shown.pressed, c.pressed);
        if (c.defaultButton == DefaultButton::kNone) {
            // With no default, Return and then Enter (the keypad key) go straight to the focused
            // third button; neither may click it or turn it into the default.
            QPushButton* focused = shown.row.buttons[2];
            focused->setFocus();
            QTest::keyClick(focused, Qt::Key_Return);
            QTest::keyClick(focused, Qt::Key_Enter);
            EXPECT_EQ(shown.pressed, std::vector<int>{});
            EXPECT_FALSE(focused->isDefault());
        }
    }
}

TEST(DialogButtons, AcceptAndRejectEndTheDialogWithTheirResult) {
    const struct {
        const char* what;
        bool pressAccept;
        int result;
    } cases[] = {{"accept", true, QDialog::Accepted}, {"reject", false, QDialog::Rejected}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDialog dialog;
        const DialogButtons buttons =
            MakeDialogButtons(&dialog, QStringLiteral("确定"), QStringLiteral("取消"), DefaultButton::kSecond);
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(buttons.box);
        EXPECT_EQ(buttons.accept->objectName(), "acceptButton");
        EXPECT_EQ(buttons.reject->objectName(), "rejectButton");
        EXPECT_EQ(buttons.accept->text(), QStringLiteral("确定"));
        EXPECT_TRUE(buttons.reject->isDefault());
        EXPECT_FALSE(buttons.accept->isDefault());
        dialog.show();
        // One click must both close the dialog and leave the case's result; isVisible turning
        // false shows that the dialog ended.
        QTest::mouseClick(c.pressAccept ? buttons.accept : buttons.reject, Qt::LeftButton);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), c.result);
    }
}

}  // namespace
}  // namespace kvr
