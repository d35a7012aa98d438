// A click on a device row: selection indices, password flags and address.
#include <gtest/gtest.h>

#include "flow/device_selection.h"
#include "res/gbk.h"

namespace kvr {
namespace {

std::unique_ptr<CEquipment> Device(const char* model, const char* ip, const char* user,
                                   const char* admin) {
    return std::make_unique<CEquipment>(" 1", "gw", Utf8ToGbk(model), ip, "00-00-00-00-00-01",
                                        "1.0", Utf8ToGbk(user), Utf8ToGbk(admin),
                                        Utf8ToGbk("允许远程配置"));
}

class RowClickTest : public ::testing::Test {
protected:
    void SetUp() override {
        state.devices.push_back(Device("KVR-640Slim", "127.0.0.2", "有", "无"));
        state.devices.push_back(Device("其它设备", "127.0.0.3", "无", "无"));
        state.devices.push_back(Device("不支持设备", "127.0.0.4", "无", "有"));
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

    // Found by a search at an address, another model reads "不支持设备" and
    // can be selected.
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
