// The end-of-editing choices: SaveOrDownloadDialog after OK in the sheet, SaveChangesDialog after
// Cancel with changes, with a scripted user, a fake gateway and real files.
#include <gtest/gtest.h>

#include <filesystem>

#include "flow/save_or_download.h"
#include "res/text_ids.h"
#include "support/scripted_user_interface.h"
#include "unit/support/inf_fixtures.h"
#include "unit/support/temp_dir.h"

namespace kvr {
namespace {

using test::ScriptedUserInterface;
using testing::TempDir;

// Gateway calls are replaced by callbacks that record into events_. A write records whether a
// configuration was still held and sets applyResult from writeSucceeds_, so applyResult shows the
// write's outcome. A read records "read" and returns false.
class EndOfEditingTest : public ::testing::Test {
protected:
    EndOfEditingTest() {
        context_.gateway.readConfiguration = [this](int) {
            events_.push_back("read");
            return false;
        };
        context_.gateway.writeConfiguration = [this] {
            events_.push_back(state_.configuration ? "write" : "write-nothing");
            state_.applyResult = writeSucceeds_ ? 1 : 0;
        };
        // Starts from an edited user-mode configuration named "edited", so a saved file can be
        // recognised. A download target is set and the default Save As answer points into the
        // temporary directory.
        state_.configMode = kUserMode;
        state_.configuration = std::make_unique<CConfiguration>();
        state_.configuration->m_ethernet.m_strName = "edited";
        state_.downloadTarget = 0;
        state_.saveSource = 0;  // a row was clicked: a main-window save would read
        ui_.saveFileName.fallback = dir_.File("out.inf");
    }

    // Checks only that the file exists, not what it holds.
    bool FileWritten() const { return std::filesystem::exists(dir_.File("out.inf")); }

    AppState state_;
    ScriptedUserInterface ui_;
    // Must be declared after state_ and ui_, because members are built in declaration order and
    // the context takes both of them.
    FlowContext context_{state_, ui_, {}, ChineseFileLabels()};
    std::vector<std::string> events_;
    bool writeSucceeds_ = true;
    TempDir dir_;
};

// A cancelled choice reaches neither the gateway nor the file: applyResult, the configuration and
// saveSource all stay as they were.
TEST_F(EndOfEditingTest, CancelledChoiceKeepsEverything) {
    ui_.saveOrDownload.fallback = std::nullopt;
    RunLoadChoice(context_);
    EXPECT_EQ(state_.applyResult, 0);
    EXPECT_TRUE(state_.configuration);
    EXPECT_EQ(state_.saveSource, 0);
    EXPECT_TRUE(events_.empty());
}

// Without a download target the dialog is shown in its save-only form, and a scripted answer of 1
// is not acted on: nothing is written and applyResult stays 0.
TEST_F(EndOfEditingTest, DownloadIsOfferedOnlyAfterARowClick) {
    state_.downloadTarget = -1;
    ui_.saveOrDownload.fallback = 1;  // a choice the dialog does not offer then
    RunLoadChoice(context_);
    EXPECT_EQ(ui_.events.front(), "choice:save-only");
    EXPECT_EQ(state_.applyResult, 0);
    EXPECT_TRUE(events_.empty());
    state_.downloadTarget = 3;
    ui_.saveOrDownload.fallback = std::nullopt;
    RunLoadChoice(context_);
    EXPECT_EQ(ui_.events.back(), "choice:download");
}

// Choice 0 saves and releases the configuration, resets saveSource to -1 and calls the gateway
// neither for a read nor for a write. The saved text ends its lines with CRLF.
TEST_F(EndOfEditingTest, SaveWritesTheEditedConfigurationAndReleasesIt) {
    ui_.saveOrDownload.fallback = 0;
    RunLoadChoice(context_);
    EXPECT_EQ(state_.applyResult, 1);
    EXPECT_FALSE(state_.configuration);
    EXPECT_EQ(state_.saveSource, -1);
    EXPECT_EQ(state_.closingSave, 0);
    EXPECT_TRUE(events_.empty());  // neither a read nor a type dialog
    EXPECT_EQ(ui_.events, (std::vector<std::string>{"choice:download", "save-dialog"}));
    EXPECT_NE(TempDir::Read(dir_.File("out.inf")).find("edited\r\n"), std::string::npos);
}

// One run cancels Save As and the other points at a directory that does not exist. Both runs reset
// applyResult from 1 to 0 and keep the edits, and together they raise exactly one save-failed
// message.
TEST_F(EndOfEditingTest, SaveThatWroteNothingKeepsTheEditsAndTheSheet) {
    ui_.saveOrDownload.fallback = 0;
    for (const std::optional<std::string>& path :
         {std::optional<std::string>(), std::optional<std::string>(dir_.File("none/out.inf"))}) {
        ui_.saveFileName.fallback = path;
        state_.applyResult = 1;
        RunLoadChoice(context_);
        EXPECT_EQ(state_.applyResult, 0);
        ASSERT_TRUE(state_.configuration);
        EXPECT_EQ(state_.configuration->m_ethernet.m_strName, "edited");
        EXPECT_EQ(state_.closingSave, 0);
    }
    EXPECT_EQ(ui_.messages, (std::vector<TextId>{text::kSaveFailed}));
}

// Choice 1 writes once per run. applyResult follows the write, the configuration is kept whether
// or not the write succeeds, and no file is created.
TEST_F(EndOfEditingTest, DownloadWritesAndKeepsTheConfiguration) {
    ui_.saveOrDownload.fallback = 1;
    for (const bool succeeds : {true, false}) {
        writeSucceeds_ = succeeds;
        events_.clear();
        RunLoadChoice(context_);
        EXPECT_EQ(events_, (std::vector<std::string>{"write"}));
        EXPECT_EQ(state_.applyResult, succeeds ? 1 : 0);
        EXPECT_TRUE(state_.configuration);
        EXPECT_EQ(state_.saveSource, -1);
    }
    EXPECT_FALSE(FileWritten());
}

// Choice 2 produces the file even when the write fails. The configuration is released only by the
// later run whose write succeeds.
TEST_F(EndOfEditingTest, DownloadAndSaveSavesFirstAndReleasesOnlyAfterTheWrite) {
    ui_.saveOrDownload.fallback = 2;
    writeSucceeds_ = false;
    RunLoadChoice(context_);
    EXPECT_EQ(events_, (std::vector<std::string>{"write"}));
    EXPECT_TRUE(FileWritten());  // saved all the same
    EXPECT_EQ(state_.applyResult, 0);
    ASSERT_TRUE(state_.configuration);  // the sheet stays open on the edits
    // OK again: now the write succeeds and the configuration goes.
    writeSucceeds_ = true;
    RunLoadChoice(context_);
    EXPECT_EQ(events_, (std::vector<std::string>{"write", "write"}));
    EXPECT_EQ(state_.applyResult, 1);
    EXPECT_FALSE(state_.configuration);
    EXPECT_EQ(ui_.events, (std::vector<std::string>{"choice:download", "save-dialog",
                                                    "choice:download", "save-dialog"}));
}

// A cancelled Save As does not stop the write, and a successful write releases the configuration.
TEST_F(EndOfEditingTest, DownloadAndSaveWritesEvenWhenTheSaveWasCancelled) {
    ui_.saveOrDownload.fallback = 2;
    ui_.saveFileName.fallback = std::nullopt;
    RunLoadChoice(context_);
    EXPECT_EQ(events_, (std::vector<std::string>{"write"}));
    EXPECT_EQ(state_.applyResult, 1);
    EXPECT_FALSE(state_.configuration);
}

// Answering yes to the changed prompt saves to the file and releases the configuration without
// touching the gateway.
TEST_F(EndOfEditingTest, ChangedPromptYesSavesAndReleases) {
    ui_.saveChanged.fallback = true;
    RunCloseChoice(context_);
    EXPECT_TRUE(FileWritten());
    EXPECT_FALSE(state_.configuration);
    EXPECT_EQ(state_.saveSource, -1);
    EXPECT_EQ(state_.closingSave, 0);
    EXPECT_TRUE(events_.empty());
}

// Answering no releases the configuration without saving and leaves saveSource at 0. The second
// call finds no configuration and changes nothing.
TEST_F(EndOfEditingTest, ChangedPromptNoReleasesWithoutSaving) {
    ui_.saveChanged.fallback = false;
    RunCloseChoice(context_);
    EXPECT_FALSE(FileWritten());
    EXPECT_FALSE(state_.configuration);
    EXPECT_EQ(state_.saveSource, 0);
    EXPECT_EQ(ui_.events, (std::vector<std::string>{"changed"}));
    RunCloseChoice(context_);  // releasing twice does nothing
    EXPECT_FALSE(state_.configuration);
}

}  // namespace
}  // namespace kvr
