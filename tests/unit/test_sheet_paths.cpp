// The configuration sheet's OK and Cancel paths: the choice and the prompt
// through the seam, the changed flag, the configuration and the hand-over of
// the validated connection.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "flow/sheet_paths.h"
#include "support/scripted_user_interface.h"

namespace kvr {
namespace {

class SheetPathsTest : public ::testing::Test {
protected:
    void SetUp() override {
        state.EnsureConfiguration();
        state.configChanged = 1;
    }
    AppState state;
    test::ScriptedUserInterface ui;
};

TEST_F(SheetPathsTest, OkWithACancelledChoiceKeepsTheSheetAndClearsTheFlag) {
    ui.saveOrDownload.fallback = std::nullopt;
    EXPECT_FALSE(SheetOkPath(state, ui));
    EXPECT_EQ(ui.saveOrDownloadAsked, 1);
    EXPECT_EQ(state.applyResult, 0);
    EXPECT_EQ(state.configChanged, 0);
    EXPECT_NE(state.configuration, nullptr);

    // The following Cancel discards the edits without asking.
    SheetCancelPath(state, ui);
    EXPECT_EQ(ui.saveChangedAsked, 0);
    EXPECT_EQ(state.configuration, nullptr);
}

TEST_F(SheetPathsTest, OkWithAChoiceLetsTheSheetClose) {
    const std::string path =
        (std::filesystem::temp_directory_path() / "kvr-sheet-paths-save.inf").string();
    ui.saveOrDownload.fallback = 0;
    ui.saveFileName.fallback = path;
    EXPECT_TRUE(SheetOkPath(state, ui));
    EXPECT_EQ(state.configChanged, 0);
    EXPECT_EQ(state.applyResult, 1);
    EXPECT_TRUE(std::filesystem::exists(path));
    std::filesystem::remove(path);
}

TEST_F(SheetPathsTest, OkWithASaveThatWroteNothingKeepsTheSheetOnTheEdits) {
    ui.saveOrDownload.fallback = 0;  // Save As cancelled
    EXPECT_FALSE(SheetOkPath(state, ui));
    EXPECT_EQ(state.applyResult, 0);
    EXPECT_NE(state.configuration, nullptr);
}

TEST_F(SheetPathsTest, DownloadIsOfferedOnlyWithADownloadTarget) {
    SheetOkPath(state, ui);
    EXPECT_EQ(ui.downloadAllowedSeen, (std::vector<bool>{false}));
    state.downloadTarget = 0;
    SheetOkPath(state, ui);
    EXPECT_EQ(ui.downloadAllowedSeen, (std::vector<bool>{false, true}));
}

TEST_F(SheetPathsTest, CancelAsksOnlyWhenSomethingChanged) {
    for (const std::uint8_t changed : {0, 1}) {
        test::ScriptedUserInterface fresh;
        state.EnsureConfiguration();
        state.configChanged = changed;
        SheetCancelPath(state, fresh);
        EXPECT_EQ(fresh.saveChangedAsked, changed);
        EXPECT_EQ(state.configuration, nullptr);
        EXPECT_EQ(state.configChanged, 0);
    }
}

TEST_F(SheetPathsTest, ValidatedConnectionIsClosedByTheSheetThatTookItOver) {
    // OK takes the connection over when the mode's verified flag is false,
    // Cancel when it is true; the other way the connection is left alone.
    struct Case {
        bool ok;
        int mode;
        bool userVerified;
        bool backgroundVerified;
        bool closed;
    };
    const Case cases[] = {
        {true, kUserMode, false, true, true},          {true, kUserMode, true, false, false},
        {true, kBackgroundMode, true, false, true},    {true, kBackgroundMode, false, true, false},
        {false, kUserMode, true, false, true},         {false, kUserMode, false, true, false},
        {false, kBackgroundMode, false, true, true},   {false, kBackgroundMode, true, false, false},
    };
    for (const Case& c : cases) {
        AppState s;
        s.EnsureConfiguration();
        s.configMode = c.mode;
        s.userPasswordVerified = c.userVerified;
        s.backgroundPasswordVerified = c.backgroundVerified;
        s.validatedConnection = net::Socket::Tcp();
        ASSERT_TRUE(s.validatedConnection.valid());
        test::ScriptedUserInterface answers;
        answers.saveOrDownload.fallback = 1;  // no row clicked: refused, nothing is written
        if (c.ok) {
            SheetOkPath(s, answers);
        } else {
            SheetCancelPath(s, answers);
        }
        EXPECT_EQ(!s.validatedConnection.valid(), c.closed)
            << c.ok << " mode " << c.mode << " " << c.userVerified << c.backgroundVerified;
    }
}

TEST_F(SheetPathsTest, AClosedConnectionIsNotClosedAgain) {
    state.userPasswordVerified = false;
    ui.saveOrDownload.fallback = 0;
    SheetOkPath(state, ui);  // no connection: nothing to close
    EXPECT_FALSE(state.validatedConnection.valid());
}

}  // namespace
}  // namespace kvr
