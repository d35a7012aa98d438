// How an editing run ends without a gateway: OK with the save-or-download
// choice (save, cancelled, or a download that is not offered) and Cancel with
// the changed prompt, with a scripted user and real files. The download
// choices against a gateway are in net/test_gateway_flows.cpp.
#include <gtest/gtest.h>

#include <filesystem>

#include "flow/end_of_editing.h"
#include "res/text_ids.h"
#include "support/scripted_user_interface.h"
#include "unit/support/temp_dir.h"

namespace kvr {
namespace {

using test::ScriptedUserInterface;
using testing::TempDir;

class EndOfEditingTest : public ::testing::Test {
protected:
    EndOfEditingTest() {
        state_.configMode = ConfigurationMode::kUser;
        state_.configuration = std::make_unique<CConfiguration>();
        state_.configuration->m_ethernet.m_strName = "edited";
        state_.configChanged = true;
        state_.downloadTarget = 0;
        state_.saveSource = 0;  // a row was clicked: a main-window save would read
        ui_.saveFileName.fallback = dir_.File("out.inf");
    }

    bool FileWritten() const { return std::filesystem::exists(dir_.File("out.inf")); }

    AppState state_;
    ScriptedUserInterface ui_;
    TempDir dir_;
};

TEST_F(EndOfEditingTest, CancelledChoiceKeepsTheSheetAndEverythingButTheFlag) {
    ui_.saveOrDownload.fallback = std::nullopt;
    EXPECT_FALSE(FinishEditing(state_, ui_));
    EXPECT_EQ(ui_.saveOrDownloadAsked, 1);
    EXPECT_FALSE(state_.configChanged);
    EXPECT_TRUE(state_.configuration);
    EXPECT_EQ(state_.saveSource, 0);
    EXPECT_FALSE(FileWritten());

    // The following Cancel discards the edits without asking.
    CancelEditing(state_, ui_);
    EXPECT_EQ(ui_.saveChangedAsked, 0);
    EXPECT_FALSE(state_.configuration);
}

TEST_F(EndOfEditingTest, DownloadIsOfferedOnlyAfterARowClick) {
    state_.downloadTarget = -1;
    ui_.saveOrDownload.fallback = SaveOrDownload::kDownload;  // a choice not offered then
    EXPECT_FALSE(FinishEditing(state_, ui_));
    EXPECT_EQ(ui_.events, (std::vector<std::string>{"choice:save-only"}));
    EXPECT_TRUE(state_.configuration);
    EXPECT_EQ(state_.saveSource, 0);

    state_.downloadTarget = 3;
    ui_.saveOrDownload.fallback = std::nullopt;
    FinishEditing(state_, ui_);
    EXPECT_EQ(ui_.downloadAllowedSeen, (std::vector<bool>{false, true}));
}

TEST_F(EndOfEditingTest, SaveWritesTheEditedConfigurationReleasesItAndCloses) {
    ui_.saveOrDownload.fallback = SaveOrDownload::kSave;
    EXPECT_TRUE(FinishEditing(state_, ui_));
    EXPECT_FALSE(state_.configuration);
    EXPECT_FALSE(state_.configChanged);
    EXPECT_EQ(state_.saveSource, -1);
    // Neither a read nor a type choice: the configuration as edited.
    EXPECT_EQ(ui_.events, (std::vector<std::string>{"choice:download", "save-dialog"}));
    EXPECT_NE(TempDir::Read(dir_.File("out.inf")).find("edited\r\n"), std::string::npos);
}

TEST_F(EndOfEditingTest, SaveThatWroteNothingKeepsTheEditsAndTheSheet) {
    ui_.saveOrDownload.fallback = SaveOrDownload::kSave;
    for (const std::optional<std::string>& path :
         {std::optional<std::string>(), std::optional<std::string>(dir_.File("none/out.inf"))}) {
        ui_.saveFileName.fallback = path;
        EXPECT_FALSE(FinishEditing(state_, ui_));
        ASSERT_TRUE(state_.configuration);
        EXPECT_EQ(state_.configuration->m_ethernet.m_strName, "edited");
    }
    EXPECT_EQ(ui_.messages, (std::vector<TextId>{text::kSaveFailed}));
}

TEST_F(EndOfEditingTest, WithoutAWorkingConfigurationTheSheetCloses) {
    state_.ReleaseConfiguration();
    ui_.saveOrDownload.fallback = std::nullopt;
    EXPECT_TRUE(FinishEditing(state_, ui_));
}

TEST_F(EndOfEditingTest, CancelAsksOnlyWhenSomethingChanged) {
    for (const bool changed : {false, true}) {
        ScriptedUserInterface fresh;
        state_.EnsureConfiguration();
        state_.configChanged = changed;
        CancelEditing(state_, fresh);
        EXPECT_EQ(fresh.saveChangedAsked, changed ? 1 : 0);
        EXPECT_FALSE(state_.configuration);
        EXPECT_FALSE(state_.configChanged);
    }
}

TEST_F(EndOfEditingTest, ChangedPromptYesSavesAndReleases) {
    ui_.saveChanged.fallback = true;
    EXPECT_TRUE(CancelEditing(state_, ui_));
    EXPECT_TRUE(FileWritten());
    EXPECT_FALSE(state_.configuration);
    EXPECT_EQ(state_.saveSource, -1);
    EXPECT_EQ(ui_.events, (std::vector<std::string>{"changed", "save-dialog"}));
}

// "是" and then a save that wrote nothing: the edits, the flag and the
// sheet stay (false).
TEST_F(EndOfEditingTest, ChangedPromptYesWithASaveThatWroteNothingKeepsTheEdits) {
    const std::optional<std::string> answers[] = {std::nullopt, dir_.File("missing/out.inf")};
    for (const auto& answer : answers) {
        ScriptedUserInterface fresh;
        fresh.saveChanged.fallback = true;
        fresh.saveFileName.fallback = answer;
        EXPECT_FALSE(CancelEditing(state_, fresh));
        ASSERT_TRUE(state_.configuration);
        EXPECT_EQ(state_.configuration->m_ethernet.m_strName, "edited");
        EXPECT_TRUE(state_.configChanged);
        EXPECT_EQ(fresh.messages,
                  answer ? std::vector<TextId>{text::kSaveFailed} : std::vector<TextId>{});
    }
}

TEST_F(EndOfEditingTest, ChangedPromptNoReleasesWithoutSaving) {
    ui_.saveChanged.fallback = false;
    CancelEditing(state_, ui_);
    EXPECT_FALSE(FileWritten());
    EXPECT_FALSE(state_.configuration);
    EXPECT_EQ(state_.saveSource, 0);
    EXPECT_EQ(ui_.events, (std::vector<std::string>{"changed"}));
    CancelEditing(state_, ui_);  // releasing twice does nothing
    EXPECT_FALSE(state_.configuration);
}

}  // namespace
}  // namespace kvr
