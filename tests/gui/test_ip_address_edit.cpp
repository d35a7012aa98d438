// The IPv4 address control: empty state, octets, dotted text, typing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "widgets/ip_address_edit.h"

namespace kvr {
namespace {

using Octets = IpAddressEdit::Octets;

TEST(IpAddressEdit, StartsEmptyAndReadsZeros) {
    IpAddressEdit edit;
    EXPECT_TRUE(edit.isEmpty());
    EXPECT_EQ(edit.filledFieldCount(), 0);
    EXPECT_EQ(edit.octets(), (Octets{0, 0, 0, 0}));
    EXPECT_EQ(edit.text(), "0.0.0.0");
}

TEST(IpAddressEdit, SettersRoundTripAndClear) {
    IpAddressEdit edit;
    edit.setOctets({192, 168, 0, 11});
    EXPECT_EQ(edit.text(), "192.168.0.11");
    EXPECT_FALSE(edit.isEmpty());
    EXPECT_EQ(edit.filledFieldCount(), 4);

    struct Case {
        const char* text;
        Octets octets;
        int filled;
    };
    const Case cases[] = {
        {"10.1.2.3", {10, 1, 2, 3}, 4},
        {"255.255.255.255", {255, 255, 255, 255}, 4},
        {"300.1.2.3", {255, 1, 2, 3}, 4},  // above 255 becomes 255
        {"10.1", {10, 1, 0, 0}, 2},        // missing parts stay blank
        {"a.b.c.d", {0, 0, 0, 0}, 0},
        {"", {0, 0, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        edit.setText(QString::fromUtf8(c.text));
        EXPECT_EQ(edit.octets(), c.octets) << c.text;
        EXPECT_EQ(edit.filledFieldCount(), c.filled) << c.text;
    }
    edit.clear();
    EXPECT_TRUE(edit.isEmpty());
}

TEST(IpAddressEdit, TypingMovesBetweenFieldsAndClampsOnLeave) {
    IpAddressEdit edit;
    edit.show();
    edit.activateWindow();
    // Keyboard focus moves only inside an active window, so the test waits for activation before
    // typing, giving up after 30 seconds.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&edit, 30000));
    edit.field(0)->setFocus();
    QTest::keyClicks(edit.field(0), "127");  // third digit moves on
    ASSERT_EQ(QApplication::focusWidget(), edit.field(1));
    // A typed "." ends the field and moves focus on, so the next keyClicks go to field(2) and then
    // field(3).
    QTest::keyClicks(edit.field(1), "0.");
    QTest::keyClicks(edit.field(2), "0.");
    QTest::keyClicks(edit.field(3), "2");
    EXPECT_EQ(edit.text(), "127.0.0.2");

    edit.clear();
    edit.field(0)->setFocus();
    // The third digit moves focus to field 1; leaving field 0 is what turns 999 into 255.
    QTest::keyClicks(edit.field(0), "999");  // leaving the field clamps it
    EXPECT_EQ(edit.field(0)->text(), "255");
    EXPECT_EQ(QApplication::focusWidget(), edit.field(1));
    QTest::keyClicks(edit.field(1), "x");  // not a digit: refused
    EXPECT_EQ(edit.field(1)->text(), "");
    // Backspace in a field that is already empty goes back to the previous field instead of
    // deleting anything.
    QTest::keyClick(edit.field(1), Qt::Key_Backspace);  // empty field: back
    EXPECT_EQ(QApplication::focusWidget(), edit.field(0));
}

}  // namespace
}  // namespace kvr
