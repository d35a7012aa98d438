// How an editing run ends without a gateway: OK with the save-or-download
// choice (save, cancelled, or a download that is not offered) and Cancel with
// the changed prompt, with a scripted user and real files. The download
// choices against a gateway are in net/test_gateway_flows.cpp.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "flow/end_of_editing.h"
#include "res/text_ids.h"
#include "support/scripted_user_interface.h"
#include "unit/support/temp_dir.h"

namespace kvr {
namespace {

using test::ScriptedUserInterface;
using testing::TempDir;
using Events = std::vector<std::string>;

class EndOfEditingTest : public ::testing::Test {
protected:
    EndOfEditingTest() {
        session_.configuration().m_ethernet.m_strName = "edited";
        target_->address = "127.0.0.2";
        ui_.saveFileName.fallback = dir_.File("out.inf");
    }

    bool FileWritten() const { return std::filesystem::exists(dir_.File("out.inf")); }

    AppState state_;
    EditSession session_ = EditSession::New(ConfigurationMode::kBackground);
    std::optional<GatewayTarget> target_ = GatewayTarget{};
    ScriptedUserInterface ui_;
    TempDir dir_;
};

// A cancelled choice keeps the sheet, and the edits still count as changes:
// the following Cancel asks before anything is lost.
TEST_F(EndOfEditingTest, CancelledChoiceKeepsTheSheetAndTheChange) {
    ui_.saveOrDownload.fallback = std::nullopt;
    EXPECT_FALSE(FinishEditing(state_, ui_, session_, target_));
    EXPECT_EQ(ui_.saveOrDownloadAsked, 1);
    EXPECT_TRUE(session_.Changed());
    EXPECT_FALSE(FileWritten());

    EXPECT_TRUE(CancelEditing(state_, ui_, session_, target_));
    EXPECT_EQ(ui_.saveChangedAsked, 1);
}

TEST_F(EndOfEditingTest, DownloadIsOfferedOnlyWithATarget) {
    ui_.saveOrDownload.fallback = SaveOrDownload::kDownload;  // a choice not offered then
    EXPECT_FALSE(FinishEditing(state_, ui_, session_, std::nullopt));
    EXPECT_EQ(ui_.events, Events{"choice:save-only"});

    ui_.saveOrDownload.fallback = std::nullopt;
    FinishEditing(state_, ui_, session_, target_);
    EXPECT_EQ(ui_.downloadAllowedSeen, (std::vector<bool>{false, true}));
    ASSERT_EQ(ui_.downloadTargetsSeen.size(), 2u);
    ASSERT_TRUE(ui_.downloadTargetsSeen[1]);
    EXPECT_EQ(ui_.downloadTargetsSeen[1]->address, "127.0.0.2");
}

TEST_F(EndOfEditingTest, SaveWritesTheEditedConfigurationAndCloses) {
    ui_.saveOrDownload.fallback = SaveOrDownload::kSave;
    EXPECT_TRUE(FinishEditing(state_, ui_, session_, target_));
    EXPECT_FALSE(session_.Changed());  // saved: nothing left to lose
    // Neither a read nor a type choice: the configuration as edited.
    EXPECT_EQ(ui_.events, (Events{"choice:download", "save-dialog"}));
    EXPECT_NE(TempDir::Read(dir_.File("out.inf")).find("edited\r\n"), std::string::npos);
}

TEST_F(EndOfEditingTest, SaveThatWroteNothingKeepsTheEditsAndTheSheet) {
    ui_.saveOrDownload.fallback = SaveOrDownload::kSave;
    for (const std::optional<std::string>& path :
         {std::optional<std::string>(), std::optional<std::string>(dir_.File("none/out.inf"))}) {
        ui_.saveFileName.fallback = path;
        EXPECT_FALSE(FinishEditing(state_, ui_, session_, target_));
        EXPECT_EQ(session_.configuration().m_ethernet.m_strName, "edited");
        EXPECT_TRUE(session_.Changed());
    }
    EXPECT_EQ(ui_.messages, (std::vector<TextId>{text::kSaveFailed}));
}

// "Changed" is a comparison with what was loaded: an edit made and undone
// is no change, and a new session with its defaults has none.
TEST_F(EndOfEditingTest, CancelAsksOnlyWhenTheConfigurationDiffers) {
    struct Case {
        const char* what;
        std::function<void(CConfiguration&)> edit;
        bool asks;
    };
    const Case cases[] = {
        {"untouched", [](CConfiguration&) {}, false},
        {"name edited", [](CConfiguration& c) { c.m_ethernet.m_strName = "other"; }, true},
        {"address edited", [](CConfiguration& c) { c.m_ethernet.m_strIP = "10.0.0.9"; }, true},
        {"password typed", [](CConfiguration& c) { c.m_advance.m_strUserPassword = "1234"; }, true},
        {"edited and undone",
         [](CConfiguration& c) {
             const std::string name = c.m_ethernet.m_strName;
             c.m_ethernet.m_strName = "other";
             c.m_ethernet.m_strName = name;
         },
         false},
    };
    for (const Case& c : cases) {
        EditSession session = EditSession::New(ConfigurationMode::kBackground);
        c.edit(session.configuration());
        ScriptedUserInterface fresh;
        EXPECT_TRUE(CancelEditing(state_, fresh, session, target_)) << c.what;
        EXPECT_EQ(fresh.saveChangedAsked, c.asks ? 1 : 0) << c.what;
    }
}

TEST_F(EndOfEditingTest, ChangedPromptYesSavesAndCloses) {
    ui_.saveChanged.fallback = true;
    EXPECT_TRUE(CancelEditing(state_, ui_, session_, target_));
    EXPECT_TRUE(FileWritten());
    EXPECT_EQ(ui_.events, (Events{"changed", "save-dialog"}));
}

// "是" and then a save that wrote nothing: the edits and the sheet stay
// (false).
TEST_F(EndOfEditingTest, ChangedPromptYesWithASaveThatWroteNothingKeepsTheEdits) {
    const std::optional<std::string> answers[] = {std::nullopt, dir_.File("missing/out.inf")};
    for (const auto& answer : answers) {
        ScriptedUserInterface fresh;
        fresh.saveChanged.fallback = true;
        fresh.saveFileName.fallback = answer;
        EXPECT_FALSE(CancelEditing(state_, fresh, session_, target_));
        EXPECT_EQ(session_.configuration().m_ethernet.m_strName, "edited");
        EXPECT_TRUE(session_.Changed());
        EXPECT_EQ(fresh.messages,
                  answer ? std::vector<TextId>{text::kSaveFailed} : std::vector<TextId>{});
    }
}

TEST_F(EndOfEditingTest, ChangedPromptNoClosesWithoutSaving) {
    ui_.saveChanged.fallback = false;
    EXPECT_TRUE(CancelEditing(state_, ui_, session_, target_));
    EXPECT_FALSE(FileWritten());
    EXPECT_EQ(ui_.events, Events{"changed"});
}

}  // namespace
}  // namespace kvr
