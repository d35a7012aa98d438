// New, Open and Save of the main window, with a scripted user and real files.
#include <gtest/gtest.h>

#include <filesystem>

#include "flow/config_files.h"
#include "model/inf_writer.h"
#include "res/text_ids.h"
#include "res/text_table.h"
#include "support/scripted_user_interface.h"
#include "unit/support/inf_fixtures.h"
#include "unit/support/temp_dir.h"

namespace kvr {
namespace {

using test::ScriptedUserInterface;
using testing::Gbk;
using testing::TempDir;

// Tests NewConfiguration, OpenConfigurationFile and SaveConfigurationFile against a fixture that
// holds an AppState, a ScriptedUserInterface that records events and messages and answers each
// dialog with its fallback value, and a FlowContext built over both. The gateway read is replaced
// by a lambda that records the mode asked for and, unless readSucceeds_ is false, installs a
// configuration named "from-gateway". Any write to the gateway fails the test. Files live in a
// TempDir, so tests check real bytes and folder contents. Each test sets state and dialog answers,
// calls one flow, then compares state, the event sequence and the messages shown.
class ConfigFilesTest : public ::testing::Test {
protected:
    ConfigFilesTest() {
        // Each read logs its mode, so tests can tell whether the gateway was consulted and in
        // which mode. A failed read returns false before touching state_.configuration.
        context_.gateway.readConfiguration = [this](int mode) {
            reads_.push_back(mode);
            if (!readSucceeds_) return false;
            state_.configuration = std::make_unique<CConfiguration>();
            state_.configuration->m_ethernet.m_strName = "from-gateway";
            state_.configuration->m_ethernet.m_strIP = "127.0.0.2";
            return true;
        };
        context_.gateway.writeConfiguration = [] { FAIL() << "no write expected"; };
    }

    // Appends one device row with a fixed model, IP, MAC and firmware "3.4". The last argument is
    // the row's remote-configuration setting, converted from UTF-8 with Gbk in the same way as the
    // other Chinese fields.
    void AddGateway(const char* name, const char* remoteUtf8) {
        state_.devices.push_back(std::make_unique<CEquipment>(
            " 1", name, "KVR-640Slim", "127.0.0.2", "00-11-22-33-44-55", "3.4", Gbk("无"),
            Gbk("无"), Gbk(remoteUtf8)));
    }

    AppState state_;
    ScriptedUserInterface ui_;
    // Members are initialized in declaration order, so state_ and ui_ already exist when the
    // context is built from them; the last argument supplies the Chinese file labels.
    FlowContext context_{state_, ui_, {}, ChineseFileLabels()};
    std::vector<int> reads_;
    bool readSucceeds_ = true;
    TempDir dir_;
};

TEST_F(ConfigFilesTest, NewBuildsTheDefaultsOfTheChosenType) {
    // ui_.events is cleared on each pass, so the check covers a single call. The name check
    // compares the type against 1, so Modbus_TCP is expected only for the mode whose value is 1.
    for (const int type : {kUserMode, kBackgroundMode}) {
        state_.selectedDevice = 0;
        ui_.events.clear();
        ui_.configurationType.fallback = type;
        NewConfiguration(context_);
        EXPECT_EQ(state_.selectedDevice, -1);
        EXPECT_EQ(state_.configMode, type);
        EXPECT_EQ(state_.configCaption, Gbk("新建"));
        ASSERT_TRUE(state_.configuration);
        EXPECT_EQ(state_.configuration->m_nModelCode, 148206);
        EXPECT_EQ(state_.configuration->m_ethernet.m_strName, type == 1 ? "Modbus_TCP" : "");
        EXPECT_EQ(state_.configuration->m_ethernet.m_strIP, "192.168.0.11");
        // New shows only the type dialog and then the sheet; it never asks for a file name.
        EXPECT_EQ(ui_.events, (std::vector<std::string>{"type", "sheet"}));
    }
}

TEST_F(ConfigFilesTest, NewCancelledChangesNothingButTheSelection) {
    state_.configuration = std::make_unique<CConfiguration>();
    const CConfiguration* before = state_.configuration.get();
    state_.configMode = kBackgroundMode;
    state_.configCaption = "caption";
    state_.selectedDevice = 2;
    // A nullopt answer cancels the type dialog, yet the selection is still reset to -1 and the old
    // configuration object keeps its address.
    ui_.configurationType.fallback = std::nullopt;
    NewConfiguration(context_);
    EXPECT_EQ(state_.configuration.get(), before);
    EXPECT_EQ(state_.configMode, kBackgroundMode);
    EXPECT_EQ(state_.configCaption, "caption");
    EXPECT_EQ(state_.selectedDevice, -1);
    EXPECT_EQ(ui_.events, (std::vector<std::string>{"type"}));
}

TEST_F(ConfigFilesTest, OpenReadsTheFileAndShowsTheSheet) {
    // A name with a space and Chinese text checks that the path reaches the file unchanged and
    // that the caption becomes the file name converted with Gbk.
    const std::string path = dir_.File("车间 网关.inf");
    TempDir::Write(path, testing::ReadFixture("background_custom_unit_id.inf"));
    ui_.openFileName.fallback = path;
    // Starting in user mode shows that the mode comes from the file's contents, which here are
    // background.
    state_.configMode = kUserMode;
    OpenConfigurationFile(context_);
    EXPECT_EQ(state_.configMode, kBackgroundMode);
    EXPECT_EQ(state_.configCaption, Gbk("车间 网关.inf"));
    ASSERT_TRUE(state_.configuration);
    EXPECT_EQ(state_.configuration->m_ethernet.m_strName, "line_3");
    EXPECT_EQ(state_.configuration->m_parameter.m_strValue2, "17");
    EXPECT_EQ(ui_.events, (std::vector<std::string>{"open-dialog", "sheet"}));
}

TEST_F(ConfigFilesTest, OpenRefusedForAGatewayThatForbidsRemoteConfiguration) {
    // With this row selected, Open shows the forbidden message and nothing else; the one recorded
    // event is that message, not the dialog.
    AddGateway("gw", "禁止远程配置");
    state_.selectedDevice = 0;
    OpenConfigurationFile(context_);
    EXPECT_EQ(ui_.messages, (std::vector<TextId>{text::kRemoteForbiddenMessage}));
    EXPECT_EQ(ui_.events.size(), 1u);

    // The same gateway allowing it, or no valid selection: the dialog opens.
    for (const int selected : {-1, 5}) {
        // 5 is past the single row that was added, so it counts as no valid selection, just as -1
        // does.
        ui_.events.clear();
        state_.selectedDevice = selected;
        OpenConfigurationFile(context_);
        EXPECT_EQ(ui_.events, (std::vector<std::string>{"open-dialog"})) << selected;
    }
}

TEST_F(ConfigFilesTest, OpenCancelledChangesNothing) {
    state_.configuration = std::make_unique<CConfiguration>();
    const CConfiguration* before = state_.configuration.get();
    // A cancelled dialog (nullopt) and an empty name both count as cancel. The configuration stays
    // the same object and no message is shown.
    for (const std::optional<std::string>& answer : {std::optional<std::string>(),
                                                     std::optional<std::string>("")}) {
        ui_.openFileName.fallback = answer;
        OpenConfigurationFile(context_);
        EXPECT_EQ(state_.configuration.get(), before);
    }
    EXPECT_TRUE(ui_.messages.empty());
}

TEST_F(ConfigFilesTest, OpenOfAMissingFileLeavesFreshDefaultsAndNoSheet) {
    // Both a missing file and the folder itself are reported as not found.
    for (const std::string& path : {dir_.File("missing.inf"), dir_.path().string()}) {
        ui_.events.clear();
        ui_.messages.clear();
        state_.configuration = std::make_unique<CConfiguration>();
        state_.configuration->m_ethernet.m_strName = "edited";
        state_.configCaption = "before";
        ui_.openFileName.fallback = path;
        // Open has already replaced the edited configuration with defaults (an empty name) when
        // loading fails, while the caption keeps its old value.
        OpenConfigurationFile(context_);
        EXPECT_EQ(ui_.messages, (std::vector<TextId>{text::kFileNotFound})) << path;
        ASSERT_TRUE(state_.configuration);
        EXPECT_EQ(state_.configuration->m_ethernet.m_strName, "");
        EXPECT_EQ(state_.configCaption, "before");
        // The last event is the message, recorded as "message:" plus its id, so no sheet followed
        // it.
        EXPECT_EQ(ui_.events.back(), "message:" + std::to_string(text::kFileNotFound));
    }
}

TEST_F(ConfigFilesTest, SaveFromTheMainWindowWritesTheNewDefaults) {
    // A new user configuration with no row selected: the documented example.
    ui_.configurationType.fallback = kUserMode;
    ui_.saveFileName.fallback = dir_.File("new.inf");
    // With no configuration and no row selected, Save asks for the type, builds the defaults and
    // writes them without a gateway read, so reads_ stays empty and closingSave ends at 0.
    EXPECT_TRUE(SaveConfigurationFile(context_));
    EXPECT_EQ(TempDir::Read(dir_.File("new.inf")), testing::ReadFixture("user_new_example.inf"));
    EXPECT_TRUE(reads_.empty());
    EXPECT_EQ(ui_.events, (std::vector<std::string>{"type", "save-dialog"}));
    EXPECT_EQ(state_.configCaption, Gbk("新建"));
    EXPECT_EQ(state_.closingSave, 0);
}

TEST_F(ConfigFilesTest, SaveFromTheMainWindowReadsTheClickedGatewayFirst) {
    AddGateway("row-name", "允许远程配置");
    state_.selectedDevice = 0;
    // Source 0 together with a valid selected row makes Save read that gateway in the chosen mode
    // before it writes.
    state_.saveSource = 0;
    ui_.configurationType.fallback = kBackgroundMode;
    ui_.saveFileName.fallback = dir_.File("gw.inf");
    EXPECT_TRUE(SaveConfigurationFile(context_));
    EXPECT_EQ(reads_, (std::vector<int>{kBackgroundMode}));
    const std::string bytes = TempDir::Read(dir_.File("gw.inf"));
    // Lines are a GBK label, two tabs, the value and CRLF. The name and firmware come from the
    // device row; the stub's "from-gateway" name does not appear.
    EXPECT_NE(bytes.find(Gbk("用户配置/后台配置标志\t\t后台配置\r\n")), std::string::npos);
    EXPECT_NE(bytes.find(Gbk("固件版本号\t\t3.4\r\n")), std::string::npos);
    EXPECT_NE(bytes.find(Gbk("网络名称\t\trow-name\r\n")), std::string::npos);
    EXPECT_NE(bytes.find(Gbk("IP地址\t\t127.0.0.2\r\n")), std::string::npos);
}

TEST_F(ConfigFilesTest, SaveEndsEarlyWithoutWritingOrResettingTheFlag) {
    // type dialog cancelled
    ui_.configurationType.fallback = std::nullopt;
    ui_.saveFileName.fallback = dir_.File("x.inf");
    EXPECT_FALSE(SaveConfigurationFile(context_));
    // read failed (its own messages were shown by the read)
    state_.saveSource = 0;
    // A failed read must leave closingSave at 1; only a cancelled or failed save dialog resets it.
    state_.closingSave = 1;
    readSucceeds_ = false;
    EXPECT_FALSE(SaveConfigurationFile(context_));
    EXPECT_EQ(state_.closingSave, 1);
    // Across both calls there is a single "type" event and no "save-dialog", so no file name was
    // ever asked for.
    EXPECT_EQ(ui_.events, (std::vector<std::string>{"type"}));
    EXPECT_FALSE(std::filesystem::exists(dir_.File("x.inf")));
    EXPECT_TRUE(ui_.messages.empty());
}

TEST_F(ConfigFilesTest, SaveAsCancelledResetsTheFlag) {
    state_.closingSave = 1;
    state_.configuration = std::make_unique<CConfiguration>();
    // Both answers end the save with false, reset closingSave to 0 and show no message.
    for (const std::optional<std::string>& answer : {std::optional<std::string>(),
                                                     std::optional<std::string>("")}) {
        state_.closingSave = 1;
        ui_.saveFileName.fallback = answer;
        EXPECT_FALSE(SaveConfigurationFile(context_));
        EXPECT_EQ(state_.closingSave, 0);
    }
    EXPECT_TRUE(ui_.messages.empty());
}

TEST_F(ConfigFilesTest, ClosingSaveWritesTheEditedConfigurationOverTheOldFile) {
    const std::string path = dir_.File("edited.inf");
    TempDir::Write(path, "old contents that are much longer than nothing at all");
    // With closingSave at 1 and a configuration present, Save skips the type dialog and asks only
    // for the file name.
    state_.closingSave = 1;
    state_.configMode = kUserMode;
    state_.configuration = std::make_unique<CConfiguration>();
    state_.configuration->m_ethernet.m_strName = "edited";
    ui_.saveFileName.fallback = path;
    EXPECT_TRUE(SaveConfigurationFile(context_));
    const std::string bytes = TempDir::Read(path);
    // rfind starting at position 0 checks that the file begins with the mode-flag label. The
    // longer old contents show the file was replaced, not overlaid.
    EXPECT_EQ(bytes.rfind(Gbk("用户配置/后台配置标志"), 0), 0u);
    EXPECT_NE(bytes.find("edited\r\n"), std::string::npos);
    EXPECT_EQ(ui_.events, (std::vector<std::string>{"save-dialog"}));
    // nothing but the file is left in the folder
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(ConfigFilesTest, FailedSaveIsReportedAndKeepsThePreviousFile) {
    const std::string kept = dir_.File("kept.inf");
    TempDir::Write(kept, "previous");
    // The temporary file cannot be created beside the target.
    std::filesystem::create_directory(kept + ".kvr-saving");
    // A folder named like an .inf file is the third target; the missing parent folder is the
    // second.
    std::filesystem::create_directory(dir_.File("folder.inf"));
    for (const std::string& path :
         {kept, dir_.File("no-such-folder/x.inf"), dir_.File("folder.inf")}) {
        ui_.messages.clear();
        state_.closingSave = 1;
        state_.configuration = std::make_unique<CConfiguration>();
        ui_.saveFileName.fallback = path;
        // Every failure returns false, shows only kSaveFailed and resets closingSave to 0.
        EXPECT_FALSE(SaveConfigurationFile(context_)) << path;
        EXPECT_EQ(ui_.messages, (std::vector<TextId>{text::kSaveFailed})) << path;
        EXPECT_EQ(state_.closingSave, 0);
    }
    EXPECT_EQ(TempDir::Read(kept), "previous");
    // Checks that the save-failed message has text to show.
    EXPECT_FALSE(TextUtf8(text::kSaveFailed).empty());
}

}  // namespace
}  // namespace kvr
