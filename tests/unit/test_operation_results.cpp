// What the operations return when they end before the network: the failing
// step, the kind of failure and its text id, the target taken from a
// discovery record, and the mode's conversion at the model's edge.
#include <gtest/gtest.h>

#include <functional>

#include "flow/configuration_files.h"
#include "flow/gateway_target.h"
#include "flow/gateway_operations.h"
#include "res/gbk.h"
#include "res/text_ids.h"
#include "unit/support/temp_dir.h"

namespace kvr {
namespace {

using testing::TempDir;

std::unique_ptr<CConfiguration> WithModel(std::uint32_t modelCode) {
    auto configuration = std::make_unique<CConfiguration>();
    // The model code is stored as an int, so the unsigned code is cast.
    configuration->m_nModelCode = static_cast<int>(modelCode);
    return configuration;
}

// A gateway whose record forbids remote configuration: the read ends before
// it would connect.
GatewayTarget ForbiddingGateway() {
    // Only the address and the remote flag are set; every other field keeps its default.
    GatewayTarget target;
    target.address = "127.0.0.2";
    target.remoteAllowed = false;
    return target;
}

// Each case ends before any network traffic. The outcome must name the expected step, failure kind
// and text id, must not be a cancellation, and must be ok exactly when the expected outcome is; a
// default outcome {} is the success case.
TEST(OperationResults, FailuresBeforeTheNetworkNameTheStepAndTheMessage) {
    TempDir dir;
    const auto old = WithModel(kModelCodeOlderSingleFramingPort);
    const auto current = WithModel(kModelCodeKvr640Slim);
    struct Case {
        const char* what;
        std::function<OperationOutcome()> run;
        OperationOutcome expected;
    };
    const Case cases[] = {
        {"read, remote configuration forbidden",
         [] { return ReadConfiguration(ForbiddingGateway(), ConfigurationMode::kUser, {}).outcome; },
         {OperationStep::kRead, Failure::kForbidden, text::kRemoteForbiddenRead}},
        {"write check, an older model", [&] { return CheckWritable(*old); },
         {OperationStep::kWrite, Failure::kUnsupported, text::kUnsupportedModelConfiguration}},
        {"write check, the current model", [&] { return CheckWritable(*current); }, {}},
        {"write, an older model",
         [&] { return WriteConfiguration("127.0.0.2", ConfigurationMode::kUser, *old, {}); },
         {OperationStep::kWrite, Failure::kUnsupported, text::kUnsupportedModelConfiguration}},
        {"open, no such file",
         [&] { return OpenConfigurationFile(dir.File("missing.inf")).outcome; },
         {OperationStep::kOpen, Failure::kFile, text::kFileNotFound}},
        {"open, a folder",
         [&] { return OpenConfigurationFile(dir.path().string()).outcome; },
         {OperationStep::kOpen, Failure::kFile, text::kNotARegularFile}},
        {"save, no such folder",
         [&] {
             // The folder "none" does not exist inside the temporary directory, so the save fails
             // with kSaveFailed.
             return SaveConfigurationFile(dir.File("none/x.inf"), *current, InfHeader{},
                                          ChineseFileLabels());
         },
         {OperationStep::kSave, Failure::kFile, text::kSaveFailed}},
        {"save", [&] {
             // The same save into the temporary directory itself succeeds.
             return SaveConfigurationFile(dir.File("x.inf"), *current, InfHeader{}, ChineseFileLabels());
         },
         {}},
    };
    for (const Case& c : cases) {
        const OperationOutcome outcome = c.run();
        EXPECT_EQ(outcome.step, c.expected.step) << c.what;
        EXPECT_EQ(outcome.failure, c.expected.failure) << c.what;
        EXPECT_EQ(outcome.message, c.expected.message) << c.what;
        EXPECT_FALSE(outcome.cancelled()) << c.what;
        EXPECT_EQ(outcome.ok(), c.expected.ok()) << c.what;
    }
}

TEST(OperationResults, AReadRefusedByTheRecordStartsNoConfiguration) {
    const ReadResult forbidden =
        ReadConfiguration(ForbiddingGateway(), ConfigurationMode::kUser, {});
    // A read refused by the record returns no configuration at all.
    EXPECT_EQ(forbidden.configuration, nullptr);
}

TEST(OperationResults, OpenGivesTheFilesModeAndNameAndNewGivesTheDefaults) {
    TempDir dir;
    // For each mode, a new configuration is saved with the header holding the mode's number, then
    // opened again; the mode, caption and address must survive the round trip.
    for (const ConfigurationMode mode : {ConfigurationMode::kUser, ConfigurationMode::kBackground}) {
        const std::unique_ptr<CConfiguration> fresh = NewConfiguration(mode);
        EXPECT_EQ(fresh->m_ethernet.m_strIP, "192.168.0.11");
        // Both modes write to the same path, so the second save replaces the first file. The
        // Chinese name checks that the caption comes back in GBK.
        const std::string path = dir.File("网关.inf");
        ASSERT_TRUE(SaveConfigurationFile(path, *fresh, InfHeader{ToModelMode(mode), "", ""},
                                          ChineseFileLabels())
                        .ok());
        const OpenedFile opened = OpenConfigurationFile(path);
        EXPECT_TRUE(opened.outcome.ok());
        EXPECT_EQ(opened.mode, mode);
        EXPECT_EQ(opened.caption, Utf8ToGbk("网关.inf"));
        ASSERT_NE(opened.configuration, nullptr);
        EXPECT_EQ(opened.configuration->m_ethernet.m_strIP, "192.168.0.11");
    }
}

TEST(OperationResults, TargetOfADiscoveryRecord) {
    struct Case {
        bool userPassword;
        bool backgroundPassword;
        bool remoteAllowed;
    };
    const Case cases[] = {
        {true, false, true},
        {false, true, false},
        {false, false, true},
    };
    for (const Case& c : cases) {
        const GatewayRecord record{.name = "gw",
                                   .address = "127.0.0.9",
                                   .firmwareMajor = 1,
                                   .firmwareMinor = 0,
                                   .userPassword = c.userPassword,
                                   .backgroundPassword = c.backgroundPassword,
                                   .remoteAllowed = c.remoteAllowed,
                                   .adapter = "eth1"};
        // TargetOf copies the name, address, adapter and remote flag, joins the firmware numbers
        // as "1.0" and reports the Kvr640Slim model code. Each password flag decides Protects for
        // its own mode.
        const GatewayTarget target = TargetOf(record);
        SCOPED_TRACE(::testing::Message() << c.userPassword << c.backgroundPassword << c.remoteAllowed);
        EXPECT_EQ(target.address, "127.0.0.9");
        EXPECT_EQ(target.name, "gw");
        EXPECT_EQ(target.modelCode, kModelCodeKvr640Slim);
        EXPECT_EQ(target.firmware, "1.0");
        EXPECT_EQ(target.adapter, "eth1");
        EXPECT_EQ(target.Protects(ConfigurationMode::kUser), c.userPassword);
        EXPECT_EQ(target.Protects(ConfigurationMode::kBackground), c.backgroundPassword);
        EXPECT_EQ(target.remoteAllowed, c.remoteAllowed);
        // None of these records counts as another device.
        EXPECT_FALSE(IsOtherDevice(record));
    }
}

TEST(OperationResults, TargetTextIsTheNameAndAddressOrTheAddressAlone) {
    GatewayTarget target;
    target.address = "127.0.0.9";
    // Without a name the text is the address alone; with a name it is "name (address)".
    EXPECT_EQ(TargetText(target), "127.0.0.9");
    target.name = Utf8ToGbk("网关A");
    EXPECT_EQ(TargetText(target), Utf8ToGbk("网关A (127.0.0.9)"));
}

TEST(OperationResults, OnlyABroadcastsOtherModelIsAnOtherDevice) {
    struct Case {
        bool foundAtAddress;
        std::uint32_t modelCode;
        bool otherDevice;
    };
    // Only a record that was not found at its address and has a model other than Kvr640Slim is
    // another device. A record found at its address never is, whatever its code.
    const Case cases[] = {
        {false, kModelCodeKvr640Slim, false},
        {false, kModelCodeOlderFullFramingPorts, true},
        {false, 0, true},
        {true, kModelCodeKvr640Slim, false},
        {true, kModelCodeOlderFullFramingPorts, false},
        {true, 0, false},
    };
    for (const Case& c : cases) {
        const GatewayRecord record{.foundAtAddress = c.foundAtAddress, .modelCode = c.modelCode};
        EXPECT_EQ(IsOtherDevice(record), c.otherDevice) << c.foundAtAddress << " " << c.modelCode;
    }
}

TEST(OperationResults, ModeConvertsToTheModelsNumberAndBack) {
    EXPECT_EQ(ToModelMode(ConfigurationMode::kUser), kUserMode);
    EXPECT_EQ(ToModelMode(ConfigurationMode::kBackground), kBackgroundMode);
    EXPECT_EQ(FromModelMode(kUserMode), ConfigurationMode::kUser);
    EXPECT_EQ(FromModelMode(kBackgroundMode), ConfigurationMode::kBackground);
    // A number that is neither mode, here 7, converts to the user mode.
    EXPECT_EQ(FromModelMode(7), ConfigurationMode::kUser);
}

}  // namespace
}  // namespace kvr
