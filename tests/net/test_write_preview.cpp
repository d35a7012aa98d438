// The preview before "下载" against a simulated gateway on loopback with a
// scripted user: the changes listed, confirmed or cancelled, nothing to
// change, a preview whose read fails, the password given once, and the box
// that turns the preview off. The write, when it comes, is the same frame as
// without the preview, on a connection of its own.
#include <gtest/gtest.h>

#include <thread>

#include <memory>

#include "flow/device_selection.h"
#include "flow/gateway_flows.h"
#include "protocol/config_block.h"
#include "protocol/frame.h"
#include "res/text_ids.h"
#include "sim/simulator.h"
#include "support/scoped_language.h"
#include "support/scripted_user_interface.h"

namespace kvr {
namespace {

using namespace std::chrono_literals;
using Ids = std::vector<TextId>;
using sim::GatewayConfig;
using test::ScriptedUserInterface;
constexpr auto kUser = ConfigurationMode::kUser;
constexpr auto kBackground = ConfigurationMode::kBackground;
constexpr proto::ExchangeSettings kShortTimeouts{1000ms, 250ms, 20ms};

std::vector<std::string> Keys(const ConfigurationChanges& changes) {
    std::vector<std::string> keys;
    for (const ConfigurationChange& change : changes) keys.emplace_back(change.key);
    return keys;
}

class WritePreview : public ::testing::Test {
protected:
    // One gateway at 127.0.0.2, its row clicked; |protectedModes| says which
    // modes its record and the gateway protect with "pw".
    void Start(bool userPassword, bool backgroundPassword, GatewayConfig config = {}) {
        if (userPassword) config.userPassword = "pw";
        if (backgroundPassword) config.backgroundPassword = "pw";
        config.pollInterval = 10ms;
        simulator_ = std::make_unique<sim::Simulator>(std::vector<GatewayConfig>{config});
        ASSERT_TRUE(simulator_->WaitReady()) << simulator_->error();
        state.devices.push_back({.foundAtAddress = true,
                                 .name = "Modbus_TCP",
                                 .address = "127.0.0.2",
                                 .mac = {0x00, 0x1C, 0x50, 0x00, 0x00, 0x02},
                                 .firmwareMajor = 1,
                                 .firmwareMinor = 2,
                                 .userPassword = userPassword,
                                 .backgroundPassword = backgroundPassword});
        ASSERT_EQ(ClickDeviceRow(state, 0), RowClick::kSelected);
    }
    // The sheet's read of |mode|, as the configuration button does it.
    void ReadForTheSheet(ConfigurationMode mode) {
        ASSERT_TRUE(ReadSelectedGateway(state, ui, mode));
        state.configCaption = Text(mode == kBackground ? text::kBackgroundConfiguration
                                                       : text::kUserConfiguration);
        state.configurationFromGateway = true;
    }
    sim::Gateway& gateway() { return simulator_->gateway(0); }
    int Requests(std::uint32_t command) { return gateway().RequestCount(command); }

    testing::ScopedLanguage chinese{Language::kChinese};
    AppState state = [] {
        AppState shortened;
        shortened.exchangeSettings = kShortTimeouts;
        return shortened;
    }();
    ScriptedUserInterface ui;
    std::unique_ptr<sim::Simulator> simulator_;
};

TEST_F(WritePreview, ConfirmedChangesAreWrittenWithThePasswordGivenOnce) {
    for (const ConfigurationMode mode : {kUser, kBackground}) {
        SCOPED_TRACE(ToModelMode(mode));
        state = AppState{};
        state.exchangeSettings = kShortTimeouts;
        ui = ScriptedUserInterface{};
        Start(mode == kUser, mode == kBackground);
        ui.passwords = {"pw"};
        ReadForTheSheet(mode);
        state.configuration->m_ethernet.m_strMask = "255.255.0.0";
        state.configuration->m_advance.m_strUserPassword = "new";
        ui.changes.queue = {{.write = true, .previewNextTime = true}};

        EXPECT_TRUE(DownloadWorkingConfiguration(state, ui));
        ASSERT_EQ(ui.changesShown.size(), 1u);
        EXPECT_EQ(Keys(ui.changesShown[0]),
                  (std::vector<std::string>{"ethernet.mask", "passwords.user"}));
        EXPECT_EQ(ui.passwordPrompts, 1);  // the sheet's read asked; nobody else
        EXPECT_EQ(ui.messages, Ids{});
        const std::uint32_t password =
            mode == kUser ? proto::PWD_CMD_USER : proto::PWD_CMD_BACKGROUND;
        const std::uint32_t read = mode == kUser ? proto::READ_CMD_USER : proto::READ_CMD_BACKGROUND;
        const std::uint32_t write =
            mode == kUser ? proto::WRITE_CMD_USER : proto::WRITE_CMD_BACKGROUND;
        EXPECT_EQ(Requests(password), 3);  // the sheet's read, the preview, the write
        EXPECT_EQ(Requests(read), 2);
        EXPECT_EQ(Requests(write), 1);
        EXPECT_EQ(gateway().ConnectionCount(), 3);  // each exchange on its own connection
        const auto frame = gateway().LastFrame(write);
        ASSERT_TRUE(frame);
        EXPECT_EQ(*frame, proto::BuildWriteRequest(*state.configuration, ToModelMode(mode)));
        simulator_.reset();
    }
}

TEST_F(WritePreview, CancelledChangesWriteNothing) {
    Start(false, false);
    ReadForTheSheet(kUser);
    state.configuration->m_ethernet.m_strIP = "10.0.0.9";
    ui.changes.fallback = {.write = false, .previewNextTime = true};
    EXPECT_FALSE(DownloadWorkingConfiguration(state, ui));
    ASSERT_EQ(ui.changesShown.size(), 1u);
    EXPECT_EQ(Keys(ui.changesShown[0]), std::vector<std::string>{"ethernet.ip"});
    EXPECT_EQ(Requests(proto::WRITE_CMD_USER), 0);
    EXPECT_EQ(ui.resetAsked, 0);
    EXPECT_TRUE(state.configuration);  // the edits stay for the sheet
    EXPECT_TRUE(state.previewBeforeWrite);
}

TEST_F(WritePreview, NothingToChangeWritesOnlyWhenAsked) {
    Start(false, false);
    ReadForTheSheet(kBackground);
    for (const bool writeAnyway : {false, true}) {
        ui.changes.queue = {{.write = writeAnyway, .previewNextTime = true}};
        EXPECT_EQ(DownloadWorkingConfiguration(state, ui), writeAnyway);
        ASSERT_FALSE(ui.changesShown.empty());
        EXPECT_TRUE(ui.changesShown.back().empty());
        EXPECT_EQ(Requests(proto::WRITE_CMD_BACKGROUND), writeAnyway ? 1 : 0);
    }
}

TEST_F(WritePreview, FailedReadAsksWhetherToWriteAnyway) {
    GatewayConfig config;
    config.fault = sim::TcpFault::kSilent;
    config.faultCommand = proto::READ_CMD_USER;  // the read goes unanswered, the write does not
    Start(false, false, config);
    state.EnsureConfiguration().m_nModelCode = static_cast<int>(kModelCodeKvr640Slim);
    state.configMode = kUser;
    state.configCaption = "opened.inf";
    for (const bool writeAnyway : {false, true}) {
        ui.writeWithoutPreview.queue = {writeAnyway};
        ui.previewFailures.clear();
        EXPECT_EQ(DownloadWorkingConfiguration(state, ui), writeAnyway);
        ASSERT_EQ(ui.previewFailures.size(), 1u);
        EXPECT_NE(ui.previewFailures[0], kNoMessage);  // the read's own failure, to be shown
        EXPECT_TRUE(ui.changesShown.empty());
        EXPECT_EQ(Requests(proto::WRITE_CMD_USER), writeAnyway ? 1 : 0);
    }
}

// The user's Cancel during the preview's read ends the download: nothing is
// asked and nothing written.
TEST_F(WritePreview, CancelledReadEndsTheDownloadWithoutAQuestion) {
    GatewayConfig config;
    config.fault = sim::TcpFault::kSilent;
    config.faultCommand = proto::READ_CMD_USER;
    Start(false, false, config);
    state.EnsureConfiguration().m_nModelCode = static_cast<int>(kModelCodeKvr640Slim);
    state.configMode = kUser;
    state.configCaption = "opened.inf";
    proto::ExchangeCancel cancel;
    state.exchangeSettings = {1000ms, 2000ms, 200ms};
    state.exchangeSettings.cancel = &cancel;
    ui.writeWithoutPreview.queue = {true};
    const auto start = std::chrono::steady_clock::now();
    std::thread user([&] {
        std::this_thread::sleep_for(100ms);
        cancel.Request();
    });
    EXPECT_FALSE(DownloadWorkingConfiguration(state, ui));
    user.join();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);  // the silent read alone takes 16 s
    EXPECT_TRUE(ui.previewFailures.empty());
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(Requests(proto::WRITE_CMD_USER), 0);
}

TEST_F(WritePreview, AnOpenedFileAsksForThePasswordOnceAndAWrongOneWritesNothing) {
    Start(true, false);
    state.EnsureConfiguration().m_nModelCode = static_cast<int>(kModelCodeKvr640Slim);
    state.configMode = kUser;
    state.configCaption = "opened.inf";  // not read from the gateway: no stored password

    ui.passwords = {"bad"};
    EXPECT_FALSE(DownloadWorkingConfiguration(state, ui));
    EXPECT_EQ(ui.messages, Ids{text::kWrongPassword});
    EXPECT_TRUE(ui.changesShown.empty());

    ui.messages.clear();
    ui.passwords = {"pw"};
    ui.changes.queue = {{.write = true, .previewNextTime = true}};
    EXPECT_TRUE(DownloadWorkingConfiguration(state, ui));
    EXPECT_EQ(ui.passwordPrompts, 2);  // one per download
    EXPECT_EQ(ui.messages, Ids{});
    EXPECT_EQ(Requests(proto::PWD_CMD_USER), 3);  // refused, the preview's, the write's
    EXPECT_EQ(Requests(proto::WRITE_CMD_USER), 1);
}

TEST_F(WritePreview, ClearedBoxTurnsThePreviewOffForTheNextDownload) {
    Start(false, false);
    ReadForTheSheet(kUser);
    ui.changes.queue = {{.write = true, .previewNextTime = false}};
    EXPECT_TRUE(DownloadWorkingConfiguration(state, ui));
    EXPECT_FALSE(state.previewBeforeWrite);
    EXPECT_TRUE(DownloadWorkingConfiguration(state, ui));
    EXPECT_EQ(ui.changesShown.size(), 1u);
    EXPECT_EQ(Requests(proto::READ_CMD_USER), 2);  // the sheet's and one preview
    EXPECT_EQ(Requests(proto::WRITE_CMD_USER), 2);
}

}  // namespace
}  // namespace kvr
