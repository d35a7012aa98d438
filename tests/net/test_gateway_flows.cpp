// The window's gateway flows (read, write, remote reset and the password
// prompt), the end-of-editing choices and Save that talk to a gateway, and
// the operations' own results, against a simulated gateway on loopback with
// a scripted user. The flows take the gateway as a target and the
// configuration as an edit session, as the window hands them over.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <thread>
#include <tuple>

#include "flow/gateway_operations.h"
#include "flow/end_of_editing.h"
#include "flow/file_flows.h"
#include "flow/gateway_flows.h"
#include "unit/support/temp_dir.h"
#include "protocol/config_block.h"
#include "protocol/frame.h"
#include "res/gbk.h"
#include "res/text_ids.h"
#include "sim/simulator.h"
#include "support/scripted_user_interface.h"

namespace kvr {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Ids = std::vector<TextId>;
using sim::GatewayConfig;
using sim::TcpFault;
using test::ScriptedUserInterface;
// Short names for the two configuration modes; every read, write and prompt in these tests takes
// one of them.
constexpr auto kUser = ConfigurationMode::kUser;
constexpr auto kBackground = ConfigurationMode::kBackground;

// The only address the tests talk to: Select puts it in the target and the direct operation calls
// use it, and Start builds exactly one gateway, which the simulator places here.
constexpr const char* kGatewayIp = "127.0.0.2";

// Every exchange of these tests waits out these bounds instead of the
// gateway's standard ones (3 s, 2 s, 200 ms), so a silent gateway costs a
// fraction of a second; what is checked stays the same.
constexpr proto::ExchangeSettings kShortTimeouts{1000ms, 250ms, 20ms};
// The longest a read may take against a gateway that never completes its
// reply: eight receives, each up to the receive time-out, with the pause
// between them, plus slack for a loaded machine.
constexpr auto kLongestRead = 8 * kShortTimeouts.io + 7 * kShortTimeouts.blockPiecePause + 1s;

// What the gateway's row in the list says of it.
struct Row {
    // Each field becomes one flag of the target in Select, so a test states only how the list
    // describes the gateway, not how the gateway really behaves; the two can disagree on purpose.
    bool userPassword = false;
    bool backgroundPassword = false;
    // Stored as "forbidden" so that the default row allows remote configuration; Select inverts it
    // into target.remoteAllowed.
    bool remoteForbidden = false;
};

// A configuration the sheet holds that did not come from the gateway (an
// opened file), named so that a test can see it was left alone.
EditSession Opened(const char* name, std::uint32_t modelCode = 0) {
    // Only the name and model code are set; the rest stays at CConfiguration's defaults. The name
    // lets a test see that a failed or cancelled flow left the sheet's configuration alone, and
    // the model code lets the older-model test pick one of the refused layouts.
    auto configuration = std::make_unique<CConfiguration>();
    configuration->m_ethernet.m_strName = name;
    configuration->m_nModelCode = modelCode;
    // A session from a file carries no password from a read, so a download of it must prompt
    // before writing (see WriteAfterNewOrOpenAsksForThePassword).
    return EditSession::FromFile(std::move(configuration), kUser, "opened.inf");
}

// Each test calls Start once, or once per case in its loop, then runs a flow against target;
// looping tests reset simulator_ before the next Start so each case meets a fresh gateway.
class TcpOperations : public ::testing::Test {
public:
    // Starts one gateway at 127.0.0.2; |target| is then its row as the list
    // gives it to the buttons.
    void Start(const GatewayConfig& config, const Row& row = {}) {
        // Copied so the caller's configuration is left as given; the 10 ms poll lets the gateway
        // notice closed connections quickly, which OpenConnectionsOnceSettled depends on.
        GatewayConfig quick = config;
        quick.pollInterval = 10ms;
        // The new simulator is built before the old pointer lets go of its previous one.
        simulator_ = std::make_unique<sim::Simulator>(std::vector<GatewayConfig>{quick});
        // A fatal assertion here returns from Start only, not from the test, so on failure Select
        // is skipped and the test goes on with a stale target.
        ASSERT_TRUE(simulator_->WaitReady()) << simulator_->error();
        Select(row);
    }
    void Select(const Row& row) {
        // Rebuilt from an empty target so no flag of an earlier row survives; the name and
        // firmware are fixed because the sheet caption and the saved file are checked for them.
        target = GatewayTarget{};
        target.address = kGatewayIp;
        target.name = "Modbus_TCP";
        target.firmware = "V1.2";
        target.userProtected = row.userPassword;
        target.backgroundProtected = row.backgroundPassword;
        target.remoteAllowed = !row.remoteForbidden;
    }
    // Valid only while simulator_ holds a gateway, that is between Start and simulator_.reset().
    sim::Gateway& gateway() { return simulator_->gateway(0); }
    // Counts the requests with this command the gateway has received since this simulator started.
    int Requests(std::uint32_t command) { return gateway().RequestCount(command); }
    // The connections the gateway still holds open once it has had time to
    // notice closed ones (within its poll interval; 2 s at the most).
    int OpenConnectionsOnceSettled() {
        // Polls every 5 ms until no connection is open or 2 s have passed; a count above 0 after
        // the deadline means a flow left a connection open and the test's comparison with 0 fails.
        const auto deadline = Clock::now() + 2s;
        while (gateway().OpenConnectionCount() > 0 && Clock::now() < deadline) {
            std::this_thread::sleep_for(5ms);
        }
        return gateway().OpenConnectionCount();
    }
    // Runs the window's read flow with the fixture's state, script and target; an empty result
    // means the read failed or was cancelled.
    std::optional<EditSession> Read(ConfigurationMode mode) {
        return ReadGateway(state, ui, target, mode);
    }

    static GatewayConfig Plain() { return GatewayConfig{}; }
    // When a command is given, the TcpFault is tied to that request, as the cancel test does with
    // its silentCommand; other requests are left to the default behaviour.
    static GatewayConfig WithFault(TcpFault fault, std::optional<std::uint32_t> command = {}) {
        GatewayConfig config;
        config.fault = fault;
        config.faultCommand = command;
        return config;
    }

    // The write tests here check the write alone: the preview before it,
    // on by default, has tests of its own (test_write_preview.cpp).
    AppState state = [] {
        // Built once per test: the short exchange bounds make a silent gateway cost a fraction of
        // a second, and turning the preview off makes DownloadSession go straight to the write.
        AppState shortened;
        shortened.exchangeSettings = kShortTimeouts;
        shortened.previewBeforeWrite = false;
        return shortened;
    }();
    GatewayTarget target;
    ScriptedUserInterface ui;
    std::unique_ptr<sim::Simulator> simulator_;
};

// ------------------------------------------------------------------ read

TEST_F(TcpOperations, ReadWithoutPasswordInBothModes) {
    GatewayConfig config = Plain();
    // Only the background read carries this name back; the user read is expected to leave
    // m_strName empty.
    config.name = "gw-one";
    Start(config);
    for (const ConfigurationMode mode : {kUser, kBackground}) {
        // Cleared per mode so the check of no message applies to each read alone, not to both
        // together.
        ui.messages.clear();
        const std::optional<EditSession> session = Read(mode);
        ASSERT_TRUE(session) << ToModelMode(mode);
        EXPECT_EQ(ui.messages, Ids{});
        EXPECT_EQ(ui.passwordPrompts, 0);
        EXPECT_EQ(session->mode(), mode);
        EXPECT_TRUE(session->ReadFromGateway());
        EXPECT_FALSE(session->Changed());
        EXPECT_FALSE(session->PasswordFor(target));
        const CConfiguration& c = session->configuration();
        // These values are the simulator's defaults for a plain gateway, so a match shows the
        // whole block was parsed into the configuration.
        EXPECT_EQ(c.m_nModelCode, kModelCodeKvr640Slim);
        EXPECT_EQ(c.m_ethernet.m_nIPMode, 0);
        EXPECT_EQ(c.m_ethernet.m_strIP, "192.168.0.2");
        EXPECT_EQ(c.m_ethernet.m_strMask, "255.255.255.0");
        EXPECT_EQ(c.m_ethernet.m_strName, mode == kBackground ? "gw-one" : "");
        if (mode == kBackground) {
            EXPECT_EQ(c.m_parameter.m_strValue1, "1000");
        }
    }
    // One request per mode and one connection per read: no read connected twice or retried.
    EXPECT_EQ(Requests(proto::READ_CMD_USER), 1);
    EXPECT_EQ(Requests(proto::READ_CMD_BACKGROUND), 1);
    EXPECT_EQ(gateway().ConnectionCount(), 2);
    EXPECT_GE(ui.blockingSteps, 2);  // every network step ran through RunBlocking
}

TEST_F(TcpOperations, ReadWithPasswordUsesThePromptsConnectionInBothModes) {
    GatewayConfig config = Plain();
    config.userPassword = "user-pw";
    config.backgroundPassword = "\xB9\xDC\xC0\xED";  // GBK "管理"
    Start(config, {.userPassword = true, .backgroundPassword = true});
    // Typed as UTF-8, sent and kept as GBK.
    const std::tuple<ConfigurationMode, std::string, std::string> cases[] = {
        {kUser, "user-pw", "user-pw"}, {kBackground, "管理", "\xB9\xDC\xC0\xED"}};
    // The total grows by one per read, so the check below shows the password exchange and the read
    // shared a single connection.
    int connections = 0;
    for (const auto& [mode, typed, password] : cases) {
        // Each queued string answers one prompt; the queue is refilled for every read.
        ui.passwords = {typed};
        const std::optional<EditSession> session = Read(mode);
        ASSERT_TRUE(session) << ToModelMode(mode);
        EXPECT_EQ(ui.messages, Ids{});
        EXPECT_EQ(session->PasswordFor(target), password);
        // The user password field comes back as the gateway's value in both modes, the background
        // read included.
        EXPECT_EQ(session->configuration().m_advance.m_strUserPassword, "user-pw");
        EXPECT_EQ(gateway().ConnectionCount(), ++connections);  // one connection carried both
    }
    EXPECT_EQ(ui.passwordPrompts, 2);
    // Each prompt was told which gateway and which configuration it opens.
    ASSERT_EQ(ui.passwordPromptsFor.size(), 2u);
    // Only the first prompt's target is compared; the second check covers the mode alone.
    EXPECT_EQ(ui.passwordPromptsFor[0].first, target);
    EXPECT_EQ(ui.passwordPromptsFor[0].second, kUser);
    EXPECT_EQ(ui.passwordPromptsFor[1].second, kBackground);
}

// However a flow ends, it leaves no connection open behind it: the gateway
// sees each one closed (it notices within its poll interval).
TEST_F(TcpOperations, EveryFlowClosesItsConnections) {
    using Run = std::function<bool(TcpOperations&)>;
    // Each case scripts the prompt, sets how the row describes remote configuration, runs a flow
    // and states whether it should succeed.
    struct Case {
        const char* what;
        std::deque<std::optional<std::string>> passwords;
        bool remoteForbidden;
        Run run;
        bool succeeds;
    };
    const Run read = [](TcpOperations& t) { return t.Read(kUser).has_value(); };
    // The download sends the session's stored password again, so this case opens a second
    // connection after the read's.
    const Run readThenDownload = [](TcpOperations& t) {
        std::optional<EditSession> session = t.Read(kUser);
        return session && DownloadSession(t.state, t.ui, *session, t.target);
    };
    const Case cases[] = {
        {"read after an accepted password", {"pw"}, false, read, true},
        {"read after a refused password", {"wrong"}, false, read, false},
        {"remote configuration forbidden after the password", {"pw"}, true, read, false},
        {"download sending the session's password again", {"pw"}, false, readThenDownload, true},
    };
    // Every case meets a fresh gateway protected with "pw" and a fresh script; the row marks the
    // user password so the flow prompts.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        GatewayConfig config = Plain();
        config.userPassword = "pw";
        Start(config, {.userPassword = true, .remoteForbidden = k.remoteForbidden});
        ui.passwords = k.passwords;
        // The download ends with a reset question; answering no keeps the reset's connection out
        // of the count.
        ui.reset.fallback = false;  // no reset after the download
        EXPECT_EQ(k.run(*this), k.succeeds);
        // Guards the settle check below: a flow that never connected would pass it trivially.
        EXPECT_GT(gateway().ConnectionCount(), 0);
        EXPECT_EQ(OpenConnectionsOnceSettled(), 0);
        // Resetting both the simulator and the script keeps counts and queued answers from leaking
        // into the next case.
        simulator_.reset();
        ui = ScriptedUserInterface{};
    }
}

// The user's Cancel ends a wait on a silent gateway at once, whatever the
// exchange: nothing is said (the user knows), the connection is closed, and
// the configuration the sheet holds stays as it was.
TEST_F(TcpOperations, CancelEndsEveryExchangeAtOnceWithoutAMessage) {
    using Run = std::function<bool(TcpOperations&, EditSession&)>;
    // The silent command is the request the gateway leaves unanswered; userPassword makes the read
    // prompt so the password exchange is the one that hangs.
    struct Case {
        const char* what;
        std::optional<std::uint32_t> silentCommand;  // the request left unanswered
        bool userPassword;
        Run run;
    };
    const Case cases[] = {
        {"read", proto::READ_CMD_USER, false,
         [](TcpOperations& t, EditSession&) { return t.Read(kUser).has_value(); }},
        {"password", proto::PWD_CMD_USER, true,
         [](TcpOperations& t, EditSession&) { return t.Read(kUser).has_value(); }},
        {"write", proto::WRITE_CMD_USER, false,
         [](TcpOperations& t, EditSession& held) {
             return DownloadSession(t.state, t.ui, held, t.target);
         }},
        {"reset", proto::RESET_CMD, false,
         [](TcpOperations& t, EditSession&) {
             return OfferRemoteReset(t.state, t.ui, t.target) == ResetResult::kConfirmed;
         }},
    };
    // Without the cancel, a silent read would wait 8 x 2 s here.
    constexpr auto kCancelAfter = 100ms;
    // One cancel object serves all cases; it is cleared at the start of each case so an earlier
    // Request does not end the next exchange at once.
    proto::ExchangeCancel cancel;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Start(WithFault(TcpFault::kSilent, k.silentCommand), {.userPassword = k.userPassword});
        // Longer bounds than kShortTimeouts: with a 2 s receive time-out, finishing under
        // kCancelAfter plus ten check intervals is only possible if the cancel ended the wait.
        state.exchangeSettings = {1000ms, 2000ms, 200ms};
        state.exchangeSettings.cancel = &cancel;
        // A configuration already held in the sheet; the write case downloads it and the check
        // below shows a cancelled write leaves it as it was.
        EditSession held = Opened("held before");
        ui.passwords = {"pw"};
        // Scripted answers the flows may never reach: only the reset case gets as far as the reset
        // question.
        ui.reset.queue = {true};
        cancel.Clear();

        const auto start = Clock::now();
        // Plays the user pressing Cancel 100 ms in, from another thread, while the flow blocks on
        // the silent gateway.
        std::thread user([&] {
            std::this_thread::sleep_for(kCancelAfter);
            cancel.Request();
        });
        EXPECT_FALSE(k.run(*this, held));
        const auto took = Clock::now() - start;
        // Joined before the checks and before the next case clears the shared cancel, so a late
        // Request cannot fall into the next case.
        user.join();
        EXPECT_LT(took, kCancelAfter + 10 * proto::kCancelCheckInterval);
        EXPECT_EQ(ui.messages, Ids{});
        EXPECT_EQ(held.configuration().m_ethernet.m_strName, "held before");
        // The reset question is asked only in the reset case; the other flows fail before any
        // reset is offered.
        EXPECT_EQ(ui.resetAsked, k.silentCommand == proto::RESET_CMD ? 1 : 0);
        EXPECT_EQ(OpenConnectionsOnceSettled(), 0);
        simulator_.reset();
        ui = ScriptedUserInterface{};
    }
}

TEST_F(TcpOperations, RefusedPasswordEndsTheReadWithWrongPassword) {
    GatewayConfig config = Plain();
    config.userPassword = "right";
    Start(config, {.userPassword = true});
    ui.passwords = {"wrong"};
    EXPECT_FALSE(Read(kUser));
    EXPECT_EQ(ui.messages, Ids{text::kWrongPassword});
    // The refused password stops the flow before the read request is sent.
    EXPECT_EQ(Requests(proto::PWD_CMD_USER), 1);
    EXPECT_EQ(Requests(proto::READ_CMD_USER), 0);
}

TEST_F(TcpOperations, CancelledPromptReadsNothingAndSaysNothing) {
    GatewayConfig config = Plain();
    config.backgroundPassword = "bg";
    Start(config, {.backgroundPassword = true});
    ui.passwords = {std::nullopt};
    EXPECT_FALSE(Read(kBackground));
    EXPECT_EQ(ui.messages, Ids{});
    // The prompt comes before any connection: cancelling it leaves the gateway untouched.
    EXPECT_EQ(gateway().ConnectionCount(), 0);
}

TEST_F(TcpOperations, PromptStaysOpenOnFailuresAndEachAttemptConnectsAfresh) {
    Start(WithFault(TcpFault::kRefuse), {.userPassword = true});
    // Two submitted passwords each meet a refused connection and the prompt stays open; the third
    // answer cancels. passwordAttempts counts only the two submissions.
    ui.passwords = {"a", "b", std::nullopt};
    EXPECT_FALSE(Read(kUser));
    EXPECT_EQ(ui.passwordAttempts, 2);
    EXPECT_EQ(ui.messages, (Ids{text::kPasswordNotConnected, text::kPasswordNotConnected}));
}

TEST_F(TcpOperations, PasswordGbkCannotEncodeIsRefusedUnsentAndThePromptStaysOpen) {
    GatewayConfig config = Plain();
    config.userPassword = "right";
    Start(config, {.userPassword = true});
    // "päss" and an emoji would reach the gateway as '?' and read "密码错误".
    ui.passwords = {"p\xC3\xA4ss", "\xF0\x9F\x94\x91", "right"};
    const std::optional<EditSession> session = Read(kUser);
    ASSERT_TRUE(session);
    EXPECT_EQ(ui.passwordAttempts, 3);
    EXPECT_EQ(ui.messages, (Ids{text::kPasswordNotEncodable, text::kPasswordNotEncodable}));
    EXPECT_EQ(Requests(proto::PWD_CMD_USER), 1);  // only the one it could send
    EXPECT_EQ(session->PasswordFor(target), "right");
}

TEST_F(TcpOperations, PromptOfASilentGatewaySaysNoAnswerWithinTheTimeOut) {
    Start(WithFault(TcpFault::kSilent), {.userPassword = true});
    ui.passwords = {"pw"};
    const auto start = Clock::now();
    EXPECT_FALSE(Read(kUser));
    // Bounded by one connect and one receive time-out: the silent password exchange is not
    // retried.
    EXPECT_LT(Clock::now() - start, kShortTimeouts.connect + kShortTimeouts.io + 1s);
    EXPECT_EQ(ui.messages, Ids{text::kNoPasswordAnswer});
}

TEST_F(TcpOperations, ForbiddenRemoteConfigurationWithoutPasswordConnectsNowhere) {
    // The row alone says remote configuration is forbidden, so the flow refuses before connecting.
    Start(Plain(), {.remoteForbidden = true});
    EXPECT_FALSE(Read(kUser));
    EXPECT_EQ(ui.messages, Ids{text::kRemoteForbiddenRead});
    EXPECT_EQ(gateway().ConnectionCount(), 0);
}

TEST_F(TcpOperations, ForbiddenRemoteConfigurationWithPasswordAfterTheExchange) {
    GatewayConfig config = Plain();
    config.backgroundPassword = "bg";
    // With a password, the refusal comes only after the password exchange, so one password request
    // arrives but no read.
    Start(config, {.backgroundPassword = true, .remoteForbidden = true});
    ui.passwords = {"bg"};
    EXPECT_FALSE(Read(kBackground));
    EXPECT_EQ(ui.messages, Ids{text::kRemoteForbiddenRead});
    EXPECT_EQ(Requests(proto::PWD_CMD_BACKGROUND), 1);
    EXPECT_EQ(Requests(proto::READ_CMD_BACKGROUND), 0);
}

TEST_F(TcpOperations, RefusedConnectionShowsTheSecondMessageAtOnce) {
    Start(WithFault(TcpFault::kRefuse));
    const auto start = Clock::now();
    EXPECT_FALSE(Read(kUser));
    // A refused connection fails at once rather than waiting out the connect bound.
    EXPECT_LT(Clock::now() - start, 1s);
    EXPECT_EQ(ui.messages, Ids{text::kReadNotConnected});
}

TEST_F(TcpOperations, ReadFailuresOfTheReply) {
    struct Case {
        const char* what;
        TcpFault fault;
        TextId message;
        std::chrono::milliseconds atMost;
    };
    // Each case pairs a TcpFault with the message it must produce and the longest the read may
    // take; the two slow cases may use the whole receive budget.
    const Case cases[] = {
        {"wrong command", TcpFault::kWrongCommand, text::kReadFailed, 1s},
        {"closed mid-reply", TcpFault::kCloseMidReply, text::kReadConnectionFailed, 1s},
        // Announced in full, half sent: eight receives, each up to the time-out.
        {"short block", TcpFault::kShortBlock, text::kReadConnectionFailed, kLongestRead},
        // Nothing at all arrives within the eight receives.
        {"silent", TcpFault::kSilent, text::kReadFailed, kLongestRead},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Start(WithFault(k.fault));
        // Cleared per case so each expects exactly its own message.
        ui.messages.clear();
        const auto start = Clock::now();
        EXPECT_FALSE(Read(kBackground));
        EXPECT_LT(Clock::now() - start, k.atMost);
        EXPECT_EQ(ui.messages, Ids{k.message});
        simulator_.reset();
    }
}

TEST_F(TcpOperations, SegmentedReplyIsJoinedInOrder) {
    GatewayConfig config = WithFault(TcpFault::kSlowPieces);
    // The reply arrives in four pieces 50 ms apart; the name in the result checks that the pieces
    // were put together in order.
    config.slowPieces = 4;
    config.slowPiecePause = 50ms;
    config.name = "segmented";
    Start(config);
    const std::optional<EditSession> session = Read(kBackground);
    ASSERT_TRUE(session);
    EXPECT_EQ(ui.messages, Ids{});
    EXPECT_EQ(session->configuration().m_ethernet.m_strName, "segmented");
    EXPECT_EQ(session->configuration().m_parameter.m_strValue2, "50");
}

TEST_F(TcpOperations, OpeningAConfigurationShowsTheSheetOnlyAfterARead) {
    Start(Plain());
    std::optional<ConfigurationMode> sheetMode;
    std::optional<GatewayTarget> sheetTarget;
    // Records what the sheet was opened with; configSheetRuns counts the openings.
    ui.onConfigSheet = [&](EditSession& session, const std::optional<GatewayTarget>& to) {
        sheetMode = session.mode();
        sheetTarget = to;
    };
    EditGatewayConfiguration(state, ui, target, kBackground);
    EXPECT_EQ(ui.configSheetRuns, 1);
    EXPECT_EQ(sheetMode, kBackground);
    EXPECT_EQ(sheetTarget, target);  // "下载" writes back to the gateway read
    EXPECT_EQ(ui.sheetCaptions.back(), Text(text::kBackgroundConfiguration) + " - Modbus_TCP (127.0.0.2)");
    EditGatewayConfiguration(state, ui, target, kUser);
    EXPECT_EQ(ui.sheetCaptions.back(), Text(text::kUserConfiguration) + " - Modbus_TCP (127.0.0.2)");
    EXPECT_EQ(sheetMode, kUser);

    // With the gateway gone the read fails, so configSheetRuns stays at 2 and only the
    // read-not-connected message appears.
    simulator_.reset();  // the gateway is gone: the read fails, no sheet
    EditGatewayConfiguration(state, ui, target, kUser);
    EXPECT_EQ(ui.configSheetRuns, 2);
    EXPECT_EQ(ui.messages, Ids{text::kReadNotConnected});
}

// ------------------------------------------------------------------ write

TEST_F(TcpOperations, WriteWithoutPasswordStoresTheBlockAndOffersTheReset) {
    Start(Plain());
    std::optional<EditSession> session = Read(kUser);
    ASSERT_TRUE(session);
    // Editing the configuration marks the session changed, which the check two lines down confirms
    // before the write.
    CConfiguration& c = session->configuration();
    c.m_ethernet.m_strIP = "10.1.2.3";
    c.m_ipReport.m_nEnable = 1;
    c.m_ipReport.m_strIP = "10.1.2.9";
    c.m_ipReport.m_nPeriod = 300;
    EXPECT_TRUE(session->Changed());
    ui.reset.queue = {true};
    EXPECT_TRUE(DownloadSession(state, ui, *session, target));
    EXPECT_EQ(ui.messages, Ids{});
    EXPECT_FALSE(session->Changed());  // written: what the gateway holds now
    const auto frame = gateway().LastFrame(proto::WRITE_CMD_USER);
    ASSERT_TRUE(frame);
    // The frame the gateway received equals the request built from the edited configuration in
    // user mode, byte for byte.
    EXPECT_EQ(*frame, proto::BuildWriteRequest(c, kUserMode));
    EXPECT_EQ(ui.resetAsked, 1);
    EXPECT_EQ(gateway().ResetCount(), 1);
    // The row is unprotected, so the write sends no password first.
    EXPECT_EQ(Requests(proto::PWD_CMD_USER), 0);
}

TEST_F(TcpOperations, WriteAfterAReadWithPasswordSendsThatPasswordAgain) {
    GatewayConfig config = Plain();
    config.backgroundPassword = "bg-secret";
    Start(config, {.backgroundPassword = true});
    ui.passwords = {"bg-secret"};
    std::optional<EditSession> session = Read(kBackground);
    ASSERT_TRUE(session);
    CParameter& parameter = session->configuration().m_parameter;
    parameter.m_nWorkMode = 1;
    parameter.m_strValue1 = "10";
    parameter.m_strValue3 = "20";
    EXPECT_TRUE(DownloadSession(state, ui, *session, target));
    EXPECT_EQ(ui.passwordPrompts, 1);  // only the read asked
    EXPECT_EQ(ui.messages, Ids{});
    // Two password requests: the read's and the write's re-authentication with the stored
    // password, made without a second prompt.
    EXPECT_EQ(Requests(proto::PWD_CMD_BACKGROUND), 2);
    EXPECT_EQ(gateway().ConnectionCount(), 2);  // the read's and the write's; the reset was cancelled
    const auto block = gateway().BackgroundBlock();
    ASSERT_EQ(block.size(), 156u);
    // The block starts 8 bytes into the frame: block offset 116 is frame offset 124 and 140 is
    // 148; the 10 is m_strValue1 set above.
    EXPECT_EQ(proto::GetU32(block, 116), 10u);  // input count at offset 124 of the frame
    EXPECT_EQ(block[140], 0xFF);                // unit identifier ignored, offset 148
}

TEST_F(TcpOperations, WriteReauthenticationFailures) {
    struct Case {
        const char* what;
        GatewayConfig config;
        TextId message;
    };
    // The gateway's password no longer matches the "pw" the session holds from its read.
    GatewayConfig changed = Plain();
    changed.userPassword = "changed-since";
    GatewayConfig silent = WithFault(TcpFault::kSilent, proto::PWD_CMD_USER);
    silent.userPassword = "pw";
    GatewayConfig refusing = WithFault(TcpFault::kRefuse);
    const Case cases[] = {{"password refused", changed, text::kWrongPassword},
                          {"no password answer", silent, text::kNoPasswordAnswer},
                          {"no connection", refusing, text::kReauthNotConnected}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Start(k.config, {.userPassword = true});
        auto read = std::make_unique<CConfiguration>();
        read->m_nModelCode = kModelCodeKvr640Slim;
        // A session as if read with "pw": the download re-authenticates with it and never prompts,
        // whatever the failure.
        EditSession session = EditSession::FromGateway(std::move(read), kUser, target, "pw");
        ui.messages.clear();
        const auto start = Clock::now();
        EXPECT_FALSE(DownloadSession(state, ui, session, target));
        EXPECT_LT(Clock::now() - start, kShortTimeouts.connect + kShortTimeouts.io + 1s);  // the re-authenticating connect is bounded too
        EXPECT_EQ(ui.messages, Ids{k.message});
        EXPECT_EQ(ui.passwordPrompts, 0);
        // With a refused connection no request can arrive, so the absence of a write is checked
        // only where the gateway accepts connections.
        if (k.config.fault != TcpFault::kRefuse) {
            EXPECT_EQ(Requests(proto::WRITE_CMD_USER), 0);
        }
        simulator_.reset();
    }
}

TEST_F(TcpOperations, WriteAfterNewOrOpenAsksForThePassword) {
    GatewayConfig config = Plain();
    config.userPassword = "pw";
    Start(config, {.userPassword = true});
    EditSession session = EditSession::New(kUser);
    // A new session has no stored password: the download prompts, "wrong" is refused and the
    // prompt stays open, then the user cancels.
    ui.passwords = {"wrong", std::nullopt};
    EXPECT_FALSE(DownloadSession(state, ui, session, target));
    EXPECT_EQ(ui.messages, Ids{text::kWrongPassword});
    EXPECT_EQ(Requests(proto::WRITE_CMD_USER), 0);

    ui.messages.clear();
    ui.passwords = {"pw"};
    EXPECT_TRUE(DownloadSession(state, ui, session, target));
    // One prompt per DownloadSession call, counted over both calls.
    EXPECT_EQ(ui.passwordPrompts, 2);
    EXPECT_EQ(ui.messages, Ids{});
    EXPECT_EQ(gateway().UserBlock()[4], 192);  // 192.168.0.11 from the defaults

    EditSession opened = Opened("opened");
    ui.passwords = {std::nullopt};  // cancelled: nothing written, nothing said
    ui.messages.clear();
    EXPECT_FALSE(DownloadSession(state, ui, opened, target));
    EXPECT_EQ(ui.messages, Ids{});
    // Still the single write from the successful download above.
    EXPECT_EQ(Requests(proto::WRITE_CMD_USER), 1);
}

TEST_F(TcpOperations, WriteFailures) {
    struct Case {
        const char* what;
        GatewayConfig config;
        TextId message;
    };
    GatewayConfig forbidden = Plain();
    // The row still allows remote configuration, so the write is sent and the gateway refuses it
    // in its answer.
    forbidden.remotePermission = 0;  // the gateway refuses with command 0
    const Case cases[] = {
        {"connection refused", WithFault(TcpFault::kRefuse), text::kWriteNotConnected},
        {"answer with 0x27", WithFault(TcpFault::kWrongCommand, proto::WRITE_CMD_USER),
         text::kWriteFailed},
        {"refused by the gateway", forbidden, text::kWriteFailed},
        {"no answer", WithFault(TcpFault::kSilent), text::kWriteNoAnswer},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Start(k.config);
        EditSession session = Opened("edited");
        ui.messages.clear();
        ui.reset.queue = {true};
        EXPECT_FALSE(DownloadSession(state, ui, session, target));
        EXPECT_EQ(ui.messages, Ids{k.message});
        // The reset is offered only after a confirmed write, so none of these cases reaches the
        // scripted yes.
        EXPECT_EQ(ui.resetAsked, 0);
        simulator_.reset();
    }
}

TEST_F(TcpOperations, OlderModelConfigurationIsNeitherWrittenNorSent) {
    Start(Plain());
    // The two older models whose block has another layout.
    for (const std::uint32_t model : {26511u, 26611u}) {
        EditSession session = Opened("older", model);
        ui.messages.clear();
        EXPECT_FALSE(DownloadSession(state, ui, session, target));
        EXPECT_EQ(ui.messages, Ids{text::kUnsupportedModelConfiguration});
    }
    // Both models are refused before any connection.
    EXPECT_EQ(gateway().ConnectionCount(), 0);
}

// ------------------------------------------------------------------ remote reset

TEST_F(TcpOperations, ResetConfirmedByTheEchoedCommand) {
    Start(Plain());
    ui.reset.queue = {true};
    EXPECT_EQ(OfferRemoteReset(state, ui, target), ResetResult::kConfirmed);
    EXPECT_EQ(ui.messages, Ids{});
    EXPECT_EQ(gateway().ResetCount(), 1);
    const auto frame = gateway().LastFrame(proto::RESET_CMD);
    ASSERT_TRUE(frame);
    // A reset request is 16 bytes, the echoed command confirming it.
    EXPECT_EQ(frame->size(), 16u);
}

TEST_F(TcpOperations, ResetFailures) {
    struct Case {
        const char* what;
        GatewayConfig config;
        TextId message;
    };
    GatewayConfig forbidden = Plain();
    forbidden.remotePermission = 0;  // answers with command 0
    // Every failure of the exchange itself gives the same message; only a refused connection has
    // its own.
    const Case cases[] = {
        {"answer 00 00 00 0B", WithFault(TcpFault::kWrongCommand, proto::RESET_CMD),
         text::kResetFailed},
        {"refused by the gateway", forbidden, text::kResetFailed},
        {"no answer", WithFault(TcpFault::kSilent), text::kResetFailed},
        {"connection refused", WithFault(TcpFault::kRefuse), text::kResetNotConnected},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Start(k.config);
        ui.messages.clear();
        ui.reset.queue = {true};
        EXPECT_EQ(OfferRemoteReset(state, ui, target), ResetResult::kFailed);
        EXPECT_EQ(ui.messages, Ids{k.message});
        simulator_.reset();
    }
}

TEST_F(TcpOperations, ResetNotSentWhenCancelledOrForbidden) {
    Start(Plain());
    // The script has no answer: Cancel, the default.
    EXPECT_EQ(OfferRemoteReset(state, ui, target), ResetResult::kNotSent);
    EXPECT_EQ(ui.resetAsked, 1);

    // A forbidden row stops the reset before the question: resetAsked stays 1 and no connection is
    // made.
    Select({.remoteForbidden = true});
    EXPECT_EQ(OfferRemoteReset(state, ui, target), ResetResult::kNotSent);
    EXPECT_EQ(ui.resetAsked, 1);
    EXPECT_EQ(ui.messages, Ids{text::kRemoteForbiddenReset});
    EXPECT_EQ(gateway().ConnectionCount(), 0);
}

// ------------------------------------------------------------------ end of editing

class EndOfEditingWithAGateway : public TcpOperations {
protected:
    // A gateway highlighted, an edited configuration in the sheet, and
    // "保存" answered with a file of the scratch folder.
    void Edit(const GatewayConfig& config) {
        // The session starts from New's defaults and is edited here, so ending the edit has
        // changes to write or save; the edits are reapplied on each call.
        Start(config);
        session.configuration().m_ethernet.m_strName = "edited";
        session.configuration().m_ethernet.m_strIP = "10.9.8.7";
        // Fallback answer for every save dialog, used whenever the flow asks for a file name.
        ui.saveFileName.fallback = dir.File("out.inf");
    }
    bool FileWritten() const { return std::filesystem::exists(dir.File("out.inf")); }

    EditSession session = EditSession::New(kUser);
    testing::TempDir dir;
};

TEST_F(EndOfEditingWithAGateway, DownloadWritesAndClosesOnlyAfterTheWrite) {
    ui.saveOrDownload.fallback = SaveOrDownload::kDownload;
    // False comes first: the failing write keeps the edits, and the second pass on a plain gateway
    // writes them.
    for (const bool succeeds : {false, true}) {
        SCOPED_TRACE(succeeds);
        Edit(succeeds ? Plain() : WithFault(TcpFault::kRefuse));
        EXPECT_EQ(FinishEditing(state, ui, session, target), succeeds);
        // A failed write keeps the edits as changes; a confirmed one is what
        // the gateway holds now.
        EXPECT_EQ(session.Changed(), !succeeds);
        simulator_.reset();
    }
    // Only the failing write speaks; the confirmed one is silent.
    EXPECT_EQ(ui.messages, Ids{text::kWriteNotConnected});
    EXPECT_EQ(ui.resetAsked, 1);  // after the confirmed write only
    EXPECT_FALSE(FileWritten());
}

TEST_F(EndOfEditingWithAGateway, DownloadAndSaveSavesFirstAndClosesOnlyAfterTheWrite) {
    ui.saveOrDownload.fallback = SaveOrDownload::kDownloadAndSave;
    Edit(WithFault(TcpFault::kRefuse));
    EXPECT_FALSE(FinishEditing(state, ui, session, target));
    EXPECT_TRUE(FileWritten());  // saved all the same
    // The file is saved before the write is tried, and the write's failure is reported after the
    // save dialog.
    EXPECT_EQ(ui.events, (std::vector<std::string>{"choice:download", "save-dialog",
                                                   "message:" + std::to_string(text::kWriteNotConnected)}));
    // OK again: now the write succeeds and the sheet closes.
    simulator_.reset();
    Start(Plain());
    ui.events.clear();
    // The next OK asks the save dialog again, then writes to the fresh gateway and offers the
    // reset.
    EXPECT_TRUE(FinishEditing(state, ui, session, target));
    EXPECT_EQ(ui.events, (std::vector<std::string>{"choice:download", "save-dialog", "reset"}));
    EXPECT_EQ(Requests(proto::WRITE_CMD_USER), 1);
}

TEST_F(EndOfEditingWithAGateway, DownloadAndSaveWritesEvenWhenTheSaveWasCancelled) {
    Edit(Plain());
    ui.saveOrDownload.fallback = SaveOrDownload::kDownloadAndSave;
    ui.saveFileName.fallback = std::nullopt;
    // A cancelled save dialog does not stop the write.
    EXPECT_TRUE(FinishEditing(state, ui, session, target));
    EXPECT_EQ(Requests(proto::WRITE_CMD_USER), 1);
}

TEST_F(EndOfEditingWithAGateway, SaveFromTheMainWindowReadsTheHighlightedGatewayFirst) {
    GatewayConfig config = Plain();
    config.name = "gw-name";
    Start(config);
    ui.configurationType.fallback = kBackground;
    ui.saveFileName.fallback = dir.File("gw.inf");
    EXPECT_TRUE(SaveGatewayConfiguration(state, ui, target));
    EXPECT_EQ(Requests(proto::READ_CMD_BACKGROUND), 1);
    // The flow asks for the configuration type, reads that mode from the gateway, and only then
    // asks for a file.
    EXPECT_EQ(ui.events, (std::vector<std::string>{"type", "save-dialog"}));
    const std::string bytes = testing::TempDir::Read(dir.File("gw.inf"));
    // The file is GBK with CRLF lines and records the background mode.
    EXPECT_NE(bytes.find(Utf8ToGbk("用户配置/后台配置标志\t\t后台配置\r\n")), std::string::npos);
    EXPECT_NE(bytes.find("V1.2\r\n"), std::string::npos);        // the row's firmware
    EXPECT_NE(bytes.find("Modbus_TCP\r\n"), std::string::npos);  // the row's name, not the block's
    EXPECT_EQ(bytes.find("gw-name"), std::string::npos);
    EXPECT_NE(bytes.find("192.168.0.2\r\n"), std::string::npos);  // read from the gateway
}

// ------------------------------------------------------------------ operations

TEST_F(TcpOperations, OperationResultsNameTheFailingStepItsKindAndItsMessage) {
    struct Case {
        const char* what;
        GatewayConfig config;
        std::function<OperationOutcome()> run;
        OperationOutcome expected;
    };
    GatewayConfig protectedGateway = Plain();
    protectedGateway.userPassword = "pw";
    // A bare target with only the address: these calls skip the flows and their prompts.
    GatewayTarget gateway;
    gateway.address = kGatewayIp;
    CConfiguration configuration;
    // Only the outcome is compared; the configuration the read returns is not looked at here.
    const auto read = [&] { return ReadConfiguration(gateway, kUser, kShortTimeouts).outcome; };
    const auto write = [&] {
        return WriteConfiguration(kGatewayIp, kUser, configuration, kShortTimeouts);
    };
    const auto reset = [] { return ResetGateway(kGatewayIp, kShortTimeouts); };
    // Returns a runner for one password; the message id is what the call reports if it cannot
    // connect.
    const auto authenticate = [](const char* password) {
        return [password] {
            return Authenticate(kGatewayIp, kUser, password, text::kPasswordNotConnected,
                                kShortTimeouts)
                .outcome;
        };
    };
    const Case cases[] = {
        {"read", Plain(), read, {}},
        {"read, refused", WithFault(TcpFault::kRefuse), read,
         {OperationStep::kRead, Failure::kNotConnected, text::kReadNotConnected}},
        {"read, wrong command", WithFault(TcpFault::kWrongCommand), read,
         {OperationStep::kRead, Failure::kExchange, text::kReadFailed}},
        {"write", Plain(), write, {}},
        {"write, refused", WithFault(TcpFault::kRefuse), write,
         {OperationStep::kWrite, Failure::kNotConnected, text::kWriteNotConnected}},
        {"write, wrong command", WithFault(TcpFault::kWrongCommand, proto::WRITE_CMD_USER), write,
         {OperationStep::kWrite, Failure::kExchange, text::kWriteFailed}},
        {"reset", Plain(), reset, {}},
        {"reset, refused", WithFault(TcpFault::kRefuse), reset,
         {OperationStep::kReset, Failure::kNotConnected, text::kResetNotConnected}},
        {"password", protectedGateway, authenticate("pw"), {}},
        {"password, refused", protectedGateway, authenticate("wrong"),
         {OperationStep::kPassword, Failure::kRefused, text::kWrongPassword}},
        {"password, no connection", WithFault(TcpFault::kRefuse), authenticate("pw"),
         {OperationStep::kPassword, Failure::kNotConnected, text::kPasswordNotConnected}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start(c.config);
        const OperationOutcome outcome = c.run();
        EXPECT_EQ(outcome.step, c.expected.step);
        EXPECT_EQ(outcome.failure, c.expected.failure);
        EXPECT_EQ(outcome.message, c.expected.message);
        simulator_.reset();
    }
}

// The user's cancel, requested before a silent gateway could answer, ends
// every operation as a cancel of its own step: no message, and the read gives
// no configuration.
TEST_F(TcpOperations, CancelledOperationsSayCancelledWithoutAMessage) {
    proto::ExchangeCancel cancel;
    // Requested before any call, so each operation ends as cancelled whatever the silent gateway
    // does.
    cancel.Request();
    proto::ExchangeSettings settings = kShortTimeouts;
    settings.cancel = &cancel;
    GatewayTarget gateway;
    gateway.address = kGatewayIp;
    CConfiguration configuration;
    // Declared outside the cases so the read's result outlives its lambda; only the read case
    // assigns it.
    ReadResult read;
    const std::pair<OperationStep, std::function<OperationOutcome()>> cases[] = {
        {OperationStep::kRead,
         [&] {
             read = ReadConfiguration(gateway, kUser, settings);
             return read.outcome;
         }},
        {OperationStep::kWrite, [&] { return WriteConfiguration(kGatewayIp, kUser, configuration, settings); }},
        {OperationStep::kReset, [&] { return ResetGateway(kGatewayIp, settings); }},
        {OperationStep::kPassword,
         [&] { return Authenticate(kGatewayIp, kUser, "pw", text::kPasswordNotConnected, settings).outcome; }},
    };
    for (const auto& [step, run] : cases) {
        SCOPED_TRACE(static_cast<int>(step));
        Start(WithFault(TcpFault::kSilent));
        const OperationOutcome outcome = run();
        EXPECT_TRUE(outcome.cancelled());
        // The cancel is reported as the step that was running, with no message.
        EXPECT_EQ(outcome, OperationOutcome::Cancelled(step));
        EXPECT_EQ(OpenConnectionsOnceSettled(), 0);
        simulator_.reset();
    }
    // The cancelled read handed back no configuration.
    EXPECT_EQ(read.configuration, nullptr);
}

}  // namespace
}  // namespace kvr
