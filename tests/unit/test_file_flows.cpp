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
#include "model/configuration_copy.h"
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

class FileFlowsTest : public ::testing::Test {
protected:
    // The gateway the list highlights, as the window hands it to the flows.
    static GatewayTarget Gateway(bool remoteAllowed = true) {
        GatewayTarget target;
        target.address = "127.0.0.2";
        target.name = "gw";
        target.firmware = "3.4";
        target.remoteAllowed = remoteAllowed;
        return target;
    }
    // Keeps the session each sheet was shown, to look at afterwards.
    void KeepSheetSessions() {
        ui_.onConfigSheet = [this](EditSession& session, const std::optional<GatewayTarget>& target) {
            sheetConfigurations_.push_back(CopyConfiguration(session.configuration()));
            sheetModes_.push_back(session.mode());
            sheetTargets_.push_back(target);
        };
    }

    AppState state_;
    ScriptedUserInterface ui_;
    TempDir dir_;
    std::vector<std::unique_ptr<CConfiguration>> sheetConfigurations_;
    std::vector<ConfigurationMode> sheetModes_;
    std::vector<std::optional<GatewayTarget>> sheetTargets_;
};

TEST_F(FileFlowsTest, NewBuildsTheDefaultsOfTheChosenType) {
    KeepSheetSessions();
    for (const ConfigurationMode type : {ConfigurationMode::kUser, ConfigurationMode::kBackground}) {
        ui_.events.clear();
        ui_.configurationType.fallback = type;
        CreateNewConfiguration(state_, ui_, Gateway());
        ASSERT_EQ(sheetConfigurations_.size(), type == ConfigurationMode::kUser ? 1u : 2u);
        const CConfiguration& c = *sheetConfigurations_.back();
        EXPECT_EQ(sheetModes_.back(), type);
        EXPECT_EQ(ui_.sheetCaptions.back(), Gbk("新建"));
        EXPECT_EQ(c.m_nModelCode, 148206u);
        EXPECT_EQ(c.m_ethernet.m_strName, type == ConfigurationMode::kBackground ? "Modbus_TCP" : "");
        EXPECT_EQ(c.m_ethernet.m_strIP, "192.168.0.11");
        EXPECT_EQ(ui_.events, (std::vector<std::string>{"type", "sheet"}));
        // "下载" writes to the gateway the list highlights.
        ASSERT_TRUE(sheetTargets_.back());
        EXPECT_EQ(sheetTargets_.back()->address, "127.0.0.2");
    }
}

TEST_F(FileFlowsTest, NewCancelledShowsNoSheet) {
    ui_.configurationType.fallback = std::nullopt;
    CreateNewConfiguration(state_, ui_, std::nullopt);
    EXPECT_EQ(ui_.events, (std::vector<std::string>{"type"}));
}

TEST_F(FileFlowsTest, OpenReadsTheFileAndShowsTheSheet) {
    KeepSheetSessions();
    const std::string path = dir_.File("车间 网关.inf");
    TempDir::Write(path, testing::ReadFixture("background_custom_unit_id.inf"));
    ui_.openFileName.fallback = path;
    OpenFileForEditing(state_, ui_, std::nullopt);
    ASSERT_EQ(sheetConfigurations_.size(), 1u);
    EXPECT_EQ(sheetModes_[0], ConfigurationMode::kBackground);
    EXPECT_EQ(ui_.sheetCaptions[0], Gbk("车间 网关.inf"));
    EXPECT_EQ(sheetConfigurations_[0]->m_ethernet.m_strName, "line_3");
    EXPECT_EQ(sheetConfigurations_[0]->m_parameter.m_strValue2, "17");
    EXPECT_FALSE(sheetTargets_[0]);  // nothing highlighted: no download offered
    EXPECT_EQ(ui_.events, (std::vector<std::string>{"open-dialog", "sheet"}));
}

TEST_F(FileFlowsTest, OpenRefusedForAGatewayThatForbidsRemoteConfiguration) {
    OpenFileForEditing(state_, ui_, Gateway(false));
    EXPECT_EQ(ui_.messages, (std::vector<TextId>{text::kRemoteForbiddenMessage}));
    EXPECT_EQ(ui_.events.size(), 1u);

    // A gateway allowing it, or none highlighted: the dialog opens.
    for (const std::optional<GatewayTarget>& selected :
         {std::optional<GatewayTarget>(Gateway(true)), std::optional<GatewayTarget>()}) {
        ui_.events.clear();
        OpenFileForEditing(state_, ui_, selected);
        EXPECT_EQ(ui_.events, (std::vector<std::string>{"open-dialog"}));
    }
}

TEST_F(FileFlowsTest, OpenCancelledShowsNothing) {
    for (const std::optional<std::string>& answer : {std::optional<std::string>(),
                                                     std::optional<std::string>("")}) {
        ui_.openFileName.fallback = answer;
        OpenFileForEditing(state_, ui_, std::nullopt);
    }
    EXPECT_TRUE(ui_.messages.empty());
    EXPECT_EQ(ui_.configSheetRuns, 0);
}

TEST_F(FileFlowsTest, OpenOfAMissingOrNonRegularFileSaysWhyAndShowsNoSheet) {
    // A FIFO without a writer would block the window for good if it were
    // read; a device or a folder is no file either.
#ifndef _WIN32
    const std::string fifo = dir_.File("fifo.inf");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
#endif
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
        ui_.openFileName.fallback = path;
        OpenFileForEditing(state_, ui_, std::nullopt);
        EXPECT_EQ(ui_.messages, (std::vector<TextId>{message})) << path;
        EXPECT_EQ(ui_.events.back(), "message:" + std::to_string(message));
    }
    EXPECT_EQ(ui_.configSheetRuns, 0);
}

TEST_F(FileFlowsTest, SaveFromTheMainWindowWritesTheNewDefaults) {
    // A new user configuration with no row selected: the documented example.
    ui_.configurationType.fallback = ConfigurationMode::kUser;
    ui_.saveFileName.fallback = dir_.File("new.inf");
    EXPECT_TRUE(SaveGatewayConfiguration(state_, ui_, std::nullopt));
    EXPECT_EQ(TempDir::Read(dir_.File("new.inf")), testing::ReadFixture("user_new_example.inf"));
    EXPECT_EQ(ui_.events, (std::vector<std::string>{"type", "save-dialog"}));  // no read
}

TEST_F(FileFlowsTest, SaveEndsEarlyWithoutWriting) {
    ui_.saveFileName.fallback = dir_.File("x.inf");
    // type choice cancelled
    ui_.configurationType.queue = {std::nullopt};
    EXPECT_FALSE(SaveGatewayConfiguration(state_, ui_, Gateway()));
    EXPECT_EQ(ui_.events, (std::vector<std::string>{"type"}));
    EXPECT_FALSE(std::filesystem::exists(dir_.File("x.inf")));
    EXPECT_TRUE(ui_.messages.empty());
}

TEST_F(FileFlowsTest, SaveAsCancelledWritesNothing) {
    EditSession session = EditSession::New(ConfigurationMode::kUser);
    session.configuration().m_ethernet.m_strIP = "10.1.1.1";
    for (const std::optional<std::string>& answer : {std::optional<std::string>(),
                                                     std::optional<std::string>("")}) {
        ui_.saveFileName.fallback = answer;
        EXPECT_FALSE(SaveSession(state_, ui_, session, std::nullopt));
        EXPECT_TRUE(session.Changed());
    }
    EXPECT_TRUE(ui_.messages.empty());
}

TEST_F(FileFlowsTest, SavingASessionReplacesTheOldFile) {
    const std::string path = dir_.File("edited.inf");
    TempDir::Write(path, "old contents that are much longer than nothing at all");
    EditSession session = EditSession::New(ConfigurationMode::kBackground);
    session.configuration().m_ethernet.m_strName = "edited";
    ui_.saveFileName.fallback = path;
    EXPECT_TRUE(SaveSession(state_, ui_, session, std::nullopt));
    EXPECT_FALSE(session.Changed());
    const std::string bytes = TempDir::Read(path);
    EXPECT_EQ(bytes.rfind(Gbk("用户配置/后台配置标志"), 0), 0u);
    EXPECT_NE(bytes.find("edited\r\n"), std::string::npos);
    EXPECT_EQ(ui_.events, (std::vector<std::string>{"save-dialog"}));
    // nothing but the file is left in the folder
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.path()),
                            std::filesystem::directory_iterator()),
              1);
}

// What a file records of the gateway: the firmware of the highlighted
// gateway for a configuration that is not new, and its network name in a
// user configuration; a background configuration keeps its own name.
TEST_F(FileFlowsTest, TheFileRecordsTheHighlightedGatewaysIdentity) {
    struct Case {
        const char* what;
        ConfigurationMode mode;
        bool fromFile;
        bool highlighted;
        const char* firmware;
        const char* name;
    };
    const Case cases[] = {
        {"user file, gateway", ConfigurationMode::kUser, true, true, "3.4", "gw"},
        {"user file, none", ConfigurationMode::kUser, true, false, "1.5", "own"},
        {"background file, gateway", ConfigurationMode::kBackground, true, true, "3.4", "own"},
        {"new user, gateway", ConfigurationMode::kUser, false, true, "", "Modbus_TCP"},
    };
    for (const Case& c : cases) {
        auto configuration = std::make_unique<CConfiguration>();
        configuration->m_versions.firmware = "1.5";
        configuration->m_ethernet.m_strName = "own";
        EditSession session = c.fromFile ? EditSession::FromFile(std::move(configuration), c.mode, "f.inf")
                                         : EditSession::New(c.mode);
        const std::string path = dir_.File("identity.inf");
        ui_.saveFileName.fallback = path;
        ASSERT_TRUE(SaveSession(state_, ui_, session,
                                c.highlighted ? std::optional<GatewayTarget>(Gateway())
                                              : std::nullopt))
            << c.what;
        const std::string bytes = TempDir::Read(path);
        EXPECT_NE(bytes.find(Gbk("固件版本号") + "\t\t" + c.firmware + "\r\n"), std::string::npos)
            << c.what;
        EXPECT_NE(bytes.find(Gbk("网络名称") + "\t\t" + c.name + "\r\n"), std::string::npos)
            << c.what;
    }
}

TEST_F(FileFlowsTest, FailedSaveIsReportedAndKeepsThePreviousFile) {
    const std::string kept = dir_.File("kept.inf");
    TempDir::Write(kept, "previous");
    std::filesystem::permissions(kept, std::filesystem::perms::owner_read);
    std::filesystem::create_directory(dir_.File("folder.inf"));
    const std::pair<std::string, TextId> cases[] = {
        {kept, text::kSaveTargetReadOnly},
        {dir_.File("no-such-folder/x.inf"), text::kSaveFailed},
        {dir_.File("folder.inf"), text::kSaveTargetNotRegular},
    };
    for (const auto& [path, message] : cases) {
        ui_.messages.clear();
        EditSession session = EditSession::New(ConfigurationMode::kUser);
        ui_.saveFileName.fallback = path;
        EXPECT_FALSE(SaveSession(state_, ui_, session, std::nullopt)) << path;
        EXPECT_EQ(ui_.messages, (std::vector<TextId>{message})) << path;
        EXPECT_FALSE(TextUtf8(message).empty());
    }
    EXPECT_EQ(TempDir::Read(kept), "previous");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.path()), {}), 2);  // nothing left behind
}

TEST_F(FileFlowsTest, OpenOfAFileThatIsNoConfigurationSaysSoAndOpensTheDefaults) {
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
        OpenFileForEditing(state_, ui_, std::nullopt);
        EXPECT_EQ(ui_.messages, (std::vector<TextId>{text::kNotAConfigurationFileOpened})) << name;
        EXPECT_EQ(ui_.events.back(), "sheet") << name;
        EXPECT_EQ(ui_.sheetCaptions.back(), name);
    }
}

}  // namespace
}  // namespace kvr
