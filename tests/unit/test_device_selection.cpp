// A click on a device row: selection indices, password flags and address.
#include <gtest/gtest.h>

#include "flow/device_selection.h"

namespace kvr {
namespace {

constexpr std::uint32_t kOtherModel = 0x012345;

class RowClickTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A gateway and an other device found by a broadcast, and another
        // model found by a search at an address.
        state.devices.push_back(
            {.position = 1, .name = "gw", .address = "127.0.0.2", .userPassword = true});
        state.devices.push_back({.position = 2, .modelCode = kOtherModel, .address = "127.0.0.3"});
        state.devices.push_back({.foundAtAddress = true,
                                 .modelCode = kOtherModel,
                                 .address = "127.0.0.4",
                                 .backgroundPassword = true});
    }
    AppState state;
};

TEST_F(RowClickTest, SupportedRowSelectsGatewayAndPasswordFlags) {
    EXPECT_EQ(ClickDeviceRow(state, 0), RowClick::kSelected);
    EXPECT_EQ(state.selectedDevice, 0);
    EXPECT_EQ(state.downloadTarget, 0);
    EXPECT_EQ(state.saveSource, 0);
    EXPECT_TRUE(state.userPasswordVerified);
    EXPECT_FALSE(state.backgroundPasswordVerified);
    EXPECT_EQ(state.selectedAddress, "127.0.0.2");

    // Found by a search at an address, another model ("不支持设备") can be
    // selected.
    EXPECT_EQ(ClickDeviceRow(state, 2), RowClick::kSelected);
    EXPECT_FALSE(state.userPasswordVerified);
    EXPECT_TRUE(state.backgroundPasswordVerified);
    EXPECT_EQ(state.selectedAddress, "127.0.0.4");
}

TEST_F(RowClickTest, OtherDeviceRowKeepsThePreviousSelection) {
    ClickDeviceRow(state, 0);
    EXPECT_EQ(ClickDeviceRow(state, 1), RowClick::kUnsupported);
    EXPECT_EQ(state.selectedDevice, 0);
    EXPECT_EQ(state.downloadTarget, 0);
    EXPECT_EQ(state.selectedAddress, "127.0.0.2");
}

TEST_F(RowClickTest, ClickBelowTheRowsChangesNothing) {
    ClickDeviceRow(state, 0);
    for (int row : {-1, 3, 100}) {
        EXPECT_EQ(ClickDeviceRow(state, row), RowClick::kNothing);
        EXPECT_EQ(state.selectedDevice, 0);
    }
}

TEST_F(RowClickTest, SearchResetsSelectionButNotDownloadTarget) {
    ClickDeviceRow(state, 2);
    EndSearch(state);
    EXPECT_EQ(state.selectedDevice, -1);
    EXPECT_EQ(state.downloadTarget, 2);
}

}  // namespace
}  // namespace kvr
