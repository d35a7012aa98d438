// What the operations return when they end before the network: the failing
// step and its text id, the facts taken from a discovery record, and the
// mode's conversion at the model's edge.
#include <gtest/gtest.h>

#include <functional>

#include "flow/configuration_files.h"
#include "flow/gateway_facts.h"
#include "flow/read_configuration.h"
#include "flow/write_configuration.h"
#include "res/gbk.h"
#include "res/text_ids.h"
#include "unit/support/temp_dir.h"

namespace kvr {
namespace {

using testing::TempDir;

std::unique_ptr<CConfiguration> WithModel(int modelCode) {
    auto configuration = std::make_unique<CConfiguration>();
    configuration->m_nModelCode = modelCode;
    return configuration;
}

// A gateway whose record forbids remote configuration: the read ends before
// it would connect.
GatewayFacts ForbiddingGateway() {
    GatewayFacts facts;
    facts.address = "127.0.0.2";
    facts.model = "KVR-640Slim";
    facts.remoteForbidden = true;
    return facts;
}

TEST(OperationResults, FailuresBeforeTheNetworkNameTheStepAndTheMessage) {
    TempDir dir;
    const auto old = WithModel(kModelCode26511);
    const auto current = WithModel(kModelCodeKvr640Slim);
    struct Case {
        const char* what;
        std::function<OperationOutcome()> run;
        OperationOutcome expected;
    };
    const Case cases[] = {
        {"read, remote configuration forbidden",
         [] { return ReadConfiguration(ForbiddingGateway(), ConfigurationMode::kUser, {}).outcome; },
         {OperationStep::kRead, text::kRemoteForbiddenRead}},
        {"write check, an older model", [&] { return CheckWritable(*old); },
         {OperationStep::kWrite, text::kUnsupportedModelConfiguration}},
        {"write check, the current model", [&] { return CheckWritable(*current); }, {}},
        {"write, an older model",
         [&] { return WriteConfiguration("127.0.0.2", ConfigurationMode::kUser, *old, {}); },
         {OperationStep::kWrite, text::kUnsupportedModelConfiguration}},
        {"open, no such file",
         [&] { return OpenConfigurationFile(dir.File("missing.inf")).outcome; },
         {OperationStep::kOpen, text::kFileNotFound}},
        {"open, a folder",
         [&] { return OpenConfigurationFile(dir.path().string()).outcome; },
         {OperationStep::kOpen, text::kNotARegularFile}},
        {"save, no such folder",
         [&] {
             return SaveConfigurationFile(dir.File("none/x.inf"), *current, InfHeader{},
                                          ChineseFileLabels());
         },
         {OperationStep::kSave, text::kSaveFailed}},
        {"save", [&] {
             return SaveConfigurationFile(dir.File("x.inf"), *current, InfHeader{}, ChineseFileLabels());
         },
         {}},
    };
    for (const Case& c : cases) {
        const OperationOutcome outcome = c.run();
        EXPECT_EQ(outcome.step, c.expected.step) << c.what;
        EXPECT_EQ(outcome.message, c.expected.message) << c.what;
        EXPECT_EQ(outcome.ok(), c.expected.ok()) << c.what;
    }
}

TEST(OperationResults, AReadRefusedByTheRecordStartsNoConfiguration) {
    const ReadResult forbidden =
        ReadConfiguration(ForbiddingGateway(), ConfigurationMode::kUser, {});
    EXPECT_EQ(forbidden.configuration, nullptr);
}

TEST(OperationResults, OpenGivesTheFilesModeAndNameAndNewGivesTheDefaults) {
    TempDir dir;
    for (const ConfigurationMode mode : {ConfigurationMode::kUser, ConfigurationMode::kBackground}) {
        const std::unique_ptr<CConfiguration> fresh = NewConfiguration(mode);
        EXPECT_EQ(fresh->m_ethernet.m_strIP, "192.168.0.11");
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

TEST(OperationResults, FactsOfADiscoveryRecord) {
    struct Case {
        const char* user;
        const char* admin;
        const char* remote;
        bool userNeeded;
        bool backgroundNeeded;
        bool forbidden;
    };
    const Case cases[] = {
        {"有", "无", "允许远程配置", true, false, false},
        {"无", "有", "禁止远程配置", false, true, true},
        {"无", "无", "允许远程配置", false, false, false},
    };
    for (const Case& c : cases) {
        const CEquipment record(" 1", "gw", "KVR-640Slim", "127.0.0.9", "00-00-00-00-00-01", "1.0",
                                Utf8ToGbk(c.user), Utf8ToGbk(c.admin), Utf8ToGbk(c.remote));
        const GatewayFacts facts = FactsOf(record);
        EXPECT_EQ(facts.address, "127.0.0.9");
        EXPECT_EQ(facts.PasswordNeeded(ConfigurationMode::kUser), c.userNeeded) << c.user;
        EXPECT_EQ(facts.PasswordNeeded(ConfigurationMode::kBackground), c.backgroundNeeded) << c.admin;
        EXPECT_EQ(facts.remoteForbidden, c.forbidden) << c.remote;
        EXPECT_EQ(ForbidsRemoteReset(record), c.forbidden) << c.remote;
        EXPECT_EQ(ForbidsOpeningFiles(record), c.forbidden) << c.remote;
        EXPECT_FALSE(IsOtherDevice(record));
    }
}

TEST(OperationResults, ModeConvertsToTheModelsNumberAndBack) {
    EXPECT_EQ(ToModelMode(ConfigurationMode::kUser), kUserMode);
    EXPECT_EQ(ToModelMode(ConfigurationMode::kBackground), kBackgroundMode);
    EXPECT_EQ(FromModelMode(kUserMode), ConfigurationMode::kUser);
    EXPECT_EQ(FromModelMode(kBackgroundMode), ConfigurationMode::kBackground);
    EXPECT_EQ(FromModelMode(7), ConfigurationMode::kUser);
}

}  // namespace
}  // namespace kvr
