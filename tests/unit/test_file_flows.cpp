// New, Open and Save of the main window and the save of the working
// configuration, with a scripted user and real files. Save with a gateway to
// read is in net/test_gateway_flows.cpp.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <filesystem>
#include <utility>

#include "flow/file_flows.h"
#include "flow/gateway_flows.h"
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

// Each test starts from an empty AppState with no devices, a scripted user whose fallbacks answer
// the dialogs and whose events and messages record what was shown, and a fresh temporary folder.
class FileFlowsTest : public ::testing::Test {
protected:
    void AddGateway(const char* name, bool remoteAllowed) {
        state_.devices.push_back({.name = name,
                                  .address = "127.0.0.2",
                                  .mac = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55},
                                  .firmwareMajor = 3,
                                  .firmwareMinor = 4,
                                  .remoteAllowed = remoteAllowed});
    }

    AppState state_;
    ScriptedUserInterface ui_;
    TempDir dir_;
};

// For each type, the test first sets a selected row and the read-from-gateway flag, to show that
// New clears both; only the background defaults carry the name "Modbus_TCP", and both types get
// model code 148206 and 192.168.0.11.
TEST_F(FileFlowsTest, NewBuildsTheDefaultsOfTheChosenType) {
    for (const ConfigurationMode type : {ConfigurationMode::kUser, ConfigurationMode::kBackground}) {
        state_.selectedDevice = 0;
        state_.configurationFromGateway = true;
        ui_.events.clear();
        ui_.configurationType.fallback = type;
        CreateNewConfiguration(state_, ui_);
        EXPECT_EQ(state_.selectedDevice, -1);
        EXPECT_FALSE(WasReadFromGateway(state_));
        EXPECT_EQ(state_.configMode, type);
        EXPECT_EQ(state_.configCaption, Gbk("新建"));
        ASSERT_TRUE(state_.configuration);
        EXPECT_EQ(state_.configuration->m_nModelCode, 148206);
        EXPECT_EQ(state_.configuration->m_ethernet.m_strName,
                  type == ConfigurationMode::kBackground ? "Modbus_TCP" : "");
        EXPECT_EQ(state_.configuration->m_ethernet.m_strIP, "192.168.0.11");
        EXPECT_EQ(ui_.events, (std::vector<std::string>{"type", "sheet"}));
    }
}

// Cancelling the type choice keeps the configuration object, the mode and the caption, yet the
// selection is still reset to -1.
TEST_F(FileFlowsTest, NewCancelledChangesNothingButTheSelection) {
    state_.configuration = std::make_unique<CConfiguration>();
    const CConfiguration* before = state_.configuration.get();
    state_.configMode = ConfigurationMode::kBackground;
    state_.configCaption = "caption";
    state_.selectedDevice = 2;
    ui_.configurationType.fallback = std::nullopt;
    CreateNewConfiguration(state_, ui_);
    EXPECT_EQ(state_.configuration.get(), before);
    EXPECT_EQ(state_.configMode, ConfigurationMode::kBackground);
    EXPECT_EQ(state_.configCaption, "caption");
    EXPECT_EQ(state_.selectedDevice, -1);
    EXPECT_EQ(ui_.events, (std::vector<std::string>{"type"}));
}

// The file name holds a space and Chinese characters; the caption is that name in GBK, and the
// mode comes from the file (background) rather than the earlier user mode.
TEST_F(FileFlowsTest, OpenReadsTheFileAndShowsTheSheet) {
    const std::string path = dir_.File("车间 网关.inf");
    TempDir::Write(path, testing::ReadFixture("background_custom_unit_id.inf"));
    ui_.openFileName.fallback = path;
    state_.configMode = ConfigurationMode::kUser;
    state_.configurationFromGateway = true;
    OpenFileForEditing(state_, ui_);
    EXPECT_FALSE(WasReadFromGateway(state_));
    EXPECT_EQ(state_.configMode, ConfigurationMode::kBackground);
    EXPECT_EQ(state_.configCaption, Gbk("车间 网关.inf"));
    ASSERT_TRUE(state_.configuration);
    EXPECT_EQ(state_.configuration->m_ethernet.m_strName, "line_3");
    EXPECT_EQ(state_.configuration->m_parameter.m_strValue2, "17");
    EXPECT_EQ(ui_.events, (std::vector<std::string>{"open-dialog", "sheet"}));
}

// Refusal shows only the message: the single recorded event means no open dialog was shown.
TEST_F(FileFlowsTest, OpenRefusedForAGatewayThatForbidsRemoteConfiguration) {
    AddGateway("gw", false);
    state_.selectedDevice = 0;
    OpenFileForEditing(state_, ui_);
    EXPECT_EQ(ui_.messages, (std::vector<TextId>{text::kRemoteForbiddenMessage}));
    EXPECT_EQ(ui_.events.size(), 1u);

    // The same gateway allowing it, or no valid selection: the dialog opens.
    for (const int selected : {-1, 5}) {
        ui_.events.clear();
        state_.selectedDevice = selected;
        OpenFileForEditing(state_, ui_);
        EXPECT_EQ(ui_.events, (std::vector<std::string>{"open-dialog"})) << selected;
    }
}

TEST_F(FileFlowsTest, OpenCancelledChangesNothing) {
    state_.configuration = std::make_unique<CConfiguration>();
    const CConfiguration* before = state_.configuration.get();
    // An absent answer and an empty file name both count as a cancel and show no message.
    for (const std::optional<std::string>& answer : {std::optional<std::string>(),
                                                     std::optional<std::string>("")}) {
        ui_.openFileName.fallback = answer;
        OpenFileForEditing(state_, ui_);
        EXPECT_EQ(state_.configuration.get(), before);
    }
    EXPECT_TRUE(ui_.messages.empty());
}

TEST_F(FileFlowsTest, OpenOfAMissingOrNonRegularFileLeavesFreshDefaultsAndNoSheet) {
    // A FIFO without a writer would block the window for good if it were
    // read; a device or a folder is no file either.
#ifndef _WIN32
    const std::string fifo = dir_.File("fifo.inf");
    // Owner read and write only; nothing ever opens the FIFO for writing.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
#endif
    // The temporary folder itself serves as the path of a directory.
    const std::pair<std::string, TextId> cases[] = {
        {dir_.File("missing.inf"), text::kFileNotFound},
        {dir_.path().string(), text::kNotARegularFile},
#ifndef _WIN32
        {fifo, text::kNotARegularFile},
        {"/dev/null", text::kNotARegularFile},
#endif
    };
    for (const auto& [path, message] : cases) {
        ui_.events.clear();
        ui_.messages.clear();
        // Each case begins with an edited configuration so the test can see it replaced by empty
        // defaults while the caption stays "before".
        state_.configuration = std::make_unique<CConfiguration>();
        state_.configuration->m_ethernet.m_strName = "edited";
        state_.configCaption = "before";
        ui_.openFileName.fallback = path;
        OpenFileForEditing(state_, ui_);
        EXPECT_EQ(ui_.messages, (std::vector<TextId>{message})) << path;
        ASSERT_TRUE(state_.configuration);
        EXPECT_EQ(state_.configuration->m_ethernet.m_strName, "");
        EXPECT_EQ(state_.configCaption, "before");
        // The message event is recorded as "message:" followed by the text id as a decimal number.
        EXPECT_EQ(ui_.events.back(), "message:" + std::to_string(message));
    }
}

// With no row selected nothing is read: the type dialog leads straight to the save dialog, and the
// file must match the fixture byte for byte.
TEST_F(FileFlowsTest, SaveFromTheMainWindowWritesTheNewDefaults) {
    // A new user configuration with no row selected: the documented example.
    ui_.configurationType.fallback = ConfigurationMode::kUser;
    ui_.saveFileName.fallback = dir_.File("new.inf");
    EXPECT_TRUE(SaveGatewayConfiguration(state_, ui_));
    EXPECT_EQ(TempDir::Read(dir_.File("new.inf")), testing::ReadFixture("user_new_example.inf"));
    EXPECT_EQ(ui_.events, (std::vector<std::string>{"type", "save-dialog"}));  // no read
    EXPECT_EQ(state_.configCaption, Gbk("新建"));
}

TEST_F(FileFlowsTest, SaveEndsEarlyWithoutWriting) {
    ui_.saveFileName.fallback = dir_.File("x.inf");
    // type choice cancelled
    ui_.configurationType.queue = {std::nullopt};
    EXPECT_FALSE(SaveGatewayConfiguration(state_, ui_));
    // the read failed: a row was clicked, but its gateway is gone from the list
    ui_.configurationType.fallback = ConfigurationMode::kUser;
    // saveSource 0 names a row, but the device list is empty, so the read fails and the call
    // returns false without any message.
    state_.saveSource = 0;
    EXPECT_FALSE(SaveGatewayConfiguration(state_, ui_));
    EXPECT_EQ(ui_.events, (std::vector<std::string>{"type", "type"}));
    EXPECT_FALSE(std::filesystem::exists(dir_.File("x.inf")));
    EXPECT_TRUE(ui_.messages.empty());
}

TEST_F(FileFlowsTest, SaveAsCancelledWritesNothing) {
    state_.configuration = std::make_unique<CConfiguration>();
    // An absent and an empty file name both mean cancel.
    for (const std::optional<std::string>& answer : {std::optional<std::string>(),
                                                     std::optional<std::string>("")}) {
        ui_.saveFileName.fallback = answer;
        EXPECT_FALSE(SaveWorkingConfiguration(state_, ui_));
    }
    EXPECT_TRUE(ui_.messages.empty());
}

TEST_F(FileFlowsTest, SavingTheWorkingConfigurationReplacesTheOldFile) {
    const std::string path = dir_.File("edited.inf");
    // The old contents are longer than needed, so any leftover tail would show up in the checks
    // below.
    TempDir::Write(path, "old contents that are much longer than nothing at all");
    state_.configMode = ConfigurationMode::kUser;
    state_.configuration = std::make_unique<CConfiguration>();
    state_.configuration->m_ethernet.m_strName = "edited";
    ui_.saveFileName.fallback = path;
    EXPECT_TRUE(SaveWorkingConfiguration(state_, ui_));
    const std::string bytes = TempDir::Read(path);
    // The written file begins with the GBK type header and ends its lines with CRLF.
    EXPECT_EQ(bytes.rfind(Gbk("用户配置/后台配置标志"), 0), 0u);
    EXPECT_NE(bytes.find("edited\r\n"), std::string::npos);
    EXPECT_EQ(ui_.events, (std::vector<std::string>{"save-dialog"}));
    // nothing but the file is left in the folder
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(FileFlowsTest, FailedSaveIsReportedAndKeepsThePreviousFile) {
    const std::string kept = dir_.File("kept.inf");
    TempDir::Write(kept, "previous");
    // Leaves the owner only read permission, so the save must report the read-only target.
    std::filesystem::permissions(kept, std::filesystem::perms::owner_read);
    std::filesystem::create_directory(dir_.File("folder.inf"));
    // Each failure gets its own text: a read-only file, a missing folder, and a directory named
    // like a file.
    const std::pair<std::string, TextId> cases[] = {
        {kept, text::kSaveTargetReadOnly},
        {dir_.File("no-such-folder/x.inf"), text::kSaveFailed},
        {dir_.File("folder.inf"), text::kSaveTargetNotRegular},
    };
    for (const auto& [path, message] : cases) {
        ui_.messages.clear();
        state_.configuration = std::make_unique<CConfiguration>();
        ui_.saveFileName.fallback = path;
        EXPECT_FALSE(SaveWorkingConfiguration(state_, ui_)) << path;
        EXPECT_EQ(ui_.messages, (std::vector<TextId>{message})) << path;
        EXPECT_FALSE(TextUtf8(message).empty());
    }
    EXPECT_EQ(TempDir::Read(kept), "previous");
    // Two entries remain, kept.inf and folder.inf, so no failed save left a partial file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.path()), {}), 2);  // nothing left behind
}

TEST_F(FileFlowsTest, OpenOfAFileThatIsNoConfigurationSaysSoAndOpensTheDefaults) {
    // An empty file, random bytes and a header naming an other type each count as no
    // configuration; the message comes first, then the sheet opens on the defaults with the file
    // name as its caption.
    const std::pair<const char*, std::string> cases[] = {
        {"empty.inf", ""},
        {"random.inf", std::string("\x8f\x00\xff\x13garbage\r\n\x01", 14)},
        {"other-type.inf", Gbk("用户配置/后台配置标志") + "\t\t" + Gbk("其它") + "\r\n"},
    };
    for (const auto& [name, bytes] : cases) {
        ui_.events.clear();
        ui_.messages.clear();
        TempDir::Write(dir_.File(name), bytes);
        ui_.openFileName.fallback = dir_.File(name);
        OpenFileForEditing(state_, ui_);
        EXPECT_EQ(ui_.messages, (std::vector<TextId>{text::kNotAConfigurationFileOpened})) << name;
        EXPECT_EQ(ui_.events.back(), "sheet") << name;
        EXPECT_EQ(state_.configCaption, name);
    }
}

}  // namespace
}  // namespace kvr
