// What a row of the device list gives the buttons to act on: the gateway's
// target, taken from the record's typed fields.
#include <gtest/gtest.h>

#include "flow/gateway_target.h"

namespace kvr {
namespace {

GatewayRecord Record(std::uint32_t modelCode, const char* address, bool atAddress,
                     bool userPassword, bool backgroundPassword, bool remoteAllowed = true) {
    GatewayRecord record;
    record.modelCode = modelCode;
    record.name = "gw";
    record.address = address;
    record.foundAtAddress = atAddress;
    record.firmwareMajor = 2;
    record.firmwareMinor = 3;
    record.userPassword = userPassword;
    record.backgroundPassword = backgroundPassword;
    record.remoteAllowed = remoteAllowed;
    return record;
}

constexpr std::uint32_t kOtherModel = 26511;

TEST(SelectableTarget, TakesTheRecordsFacts) {
    const DeviceList devices = {
        Record(kModelCodeKvr640Slim, "127.0.0.2", false, true, false),
        Record(kModelCodeKvr640Slim, "127.0.0.5", false, false, true, false),
    };
    const std::optional<GatewayTarget> first = SelectableTarget(devices, 0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->address, "127.0.0.2");
    EXPECT_EQ(first->name, "gw");
    EXPECT_EQ(first->firmware, "2.3");
    EXPECT_TRUE(first->Protects(ConfigurationMode::kUser));
    EXPECT_FALSE(first->Protects(ConfigurationMode::kBackground));
    EXPECT_TRUE(first->remoteAllowed);

    const std::optional<GatewayTarget> second = SelectableTarget(devices, 1);
    ASSERT_TRUE(second);
    EXPECT_FALSE(second->Protects(ConfigurationMode::kUser));
    EXPECT_TRUE(second->Protects(ConfigurationMode::kBackground));
    EXPECT_FALSE(second->remoteAllowed);
}

TEST(SelectableTarget, NoTargetBelowTheRowsOrForAnotherModelABroadcastFound) {
    const DeviceList devices = {
        Record(kModelCodeKvr640Slim, "127.0.0.2", false, false, false),
        Record(kOtherModel, "127.0.0.3", false, false, false),  // "其它设备"
        Record(kOtherModel, "127.0.0.4", true, false, true),    // "不支持设备" at an address
    };
    for (const int row : {-1, 3, 100}) EXPECT_FALSE(SelectableTarget(devices, row)) << row;
    EXPECT_FALSE(SelectableTarget(devices, 1));
    // Found by a search at an address, another model can be selected, as
    // the list has always allowed.
    const std::optional<GatewayTarget> atAddress = SelectableTarget(devices, 2);
    ASSERT_TRUE(atAddress);
    EXPECT_EQ(atAddress->address, "127.0.0.4");
    EXPECT_TRUE(atAddress->Protects(ConfigurationMode::kBackground));
}

}  // namespace
}  // namespace kvr
