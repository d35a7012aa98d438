// The words a gateway record is shown with, in both interface languages, and
// the model table they take a model's name from.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "model/gateway_models.h"
#include "model/gateway_record_text.h"
#include "res/gbk.h"
#include "support/scoped_language.h"

namespace kvr {
namespace {

using testing::ScopedLanguage;

// A code that is not in the model table, used for records of a model the utility does not know.
constexpr std::uint32_t kUnknownModel = 0x012345;

// Only the configurable model has a name in the table. The two older models are found but have
// empty names and are not configurable, while 0, an unknown code and 0xFFFFFFFF find nothing. The
// ASSERT ends the test when a lookup disagrees, so a null model is never read.
TEST(GatewayModels, TheTableKnowsTheConfigurableModelAndTheOlderOnes) {
    struct Case {
        std::uint32_t code;
        bool known;
        bool configurable;
        const char* name;
    };
    const Case cases[] = {
        {kModelCodeKvr640Slim, true, true, "KVR-640Slim"},
        {kModelCodeOlderSingleFramingPort, true, false, ""},
        {kModelCodeOlderFullFramingPorts, true, false, ""},
        {0, false, false, ""},
        {kUnknownModel, false, false, ""},
        {0xFFFFFFFFu, false, false, ""},
    };
    for (const Case& c : cases) {
        const GatewayModel* model = FindGatewayModel(c.code);
        ASSERT_EQ(model != nullptr, c.known) << c.code;
        EXPECT_EQ(IsConfigurableModel(c.code), c.configurable) << c.code;
        if (model == nullptr) continue;
        EXPECT_EQ(model->code, c.code);
        EXPECT_EQ(model->configurable, c.configurable) << c.code;
        EXPECT_EQ(model->name, c.name) << c.code;
    }
    EXPECT_EQ(kModelCodeKvr640Slim, 148206u);
    EXPECT_EQ(kModelCodeOlderSingleFramingPort, 26511u);
    EXPECT_EQ(kModelCodeOlderFullFramingPorts, 26611u);
}

// A record found by broadcast shows its position right-aligned in two columns, and the column
// grows to three at 123. A record found at an address always shows 1, whatever its position.
TEST(GatewayRecordText, NumberIsTwoWideForABroadcastAndOneAtAnAddress) {
    struct Case {
        bool foundAtAddress;
        int position;
        const char* text;
    };
    const Case cases[] = {
        {false, 1, " 1"}, {false, 9, " 9"},  {false, 10, "10"}, {false, 12, "12"},
        {false, 123, "123"}, {true, 1, "1"}, {true, 7, "1"},
    };
    for (const Case& c : cases) {
        const GatewayRecord record{.position = c.position, .foundAtAddress = c.foundAtAddress};
        EXPECT_EQ(NumberText(record), c.text) << c.position << " " << c.foundAtAddress;
    }
}

// MAC bytes print as two lowercase hex digits each, joined by dashes. Firmware is major.minor in
// decimal with no padding, so minor 10 reads 2.10 and major 65535 is printed in full.
TEST(GatewayRecordText, MacAndFirmwareAreFormattedAsTheListShowsThem) {
    const GatewayRecord record{.mac = {0x00, 0x1C, 0xAB, 0x0D, 0xEF, 0x7F},
                               .firmwareMajor = 2,
                               .firmwareMinor = 10};
    EXPECT_EQ(MacText(record), "00-1c-ab-0d-ef-7f");
    EXPECT_EQ(MacText(std::array<std::uint8_t, 6>{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}),
              "ff-ff-ff-ff-ff-ff");
    EXPECT_EQ(FirmwareText(record), "2.10");
    EXPECT_EQ(FirmwareText(0, 0), "0.0");
    EXPECT_EQ(FirmwareText(65535, 1), "65535.1");
}

// Each worded cell of a row, for records that differ in one respect, in each
// interface language.
TEST(GatewayRecordText, WordsInBothLanguages) {
    using Words = std::function<std::string(const GatewayRecord&)>;
    // This record sets only a name, yet its model cell shows the configurable model's name, so a
    // default-built record carries that model's code.
    const GatewayRecord gateway{.name = Utf8ToGbk("网关A")};
    const GatewayRecord gatewayAtAddress{.foundAtAddress = true, .name = Utf8ToGbk("网关A")};
    const GatewayRecord otherByBroadcast{.modelCode = kUnknownModel, .name = "x"};
    const GatewayRecord olderByBroadcast{.modelCode = kModelCodeOlderFullFramingPorts, .name = "x"};
    const GatewayRecord otherAtAddress{.foundAtAddress = true, .modelCode = kUnknownModel, .name = "x"};
    const GatewayRecord protectedGateway{.userPassword = true, .backgroundPassword = true};
    const GatewayRecord forbidding{.remoteAllowed = false};
    const GatewayRecord forbiddingAtAddress{.foundAtAddress = true, .remoteAllowed = false};
    // The case holds its record by reference; the records above stay alive for the whole test.
    struct Case {
        const char* what;
        Words words;
        const GatewayRecord& record;
        const char* chinese;
        const char* english;
    };
    // The name shows only for the configurable model; other and older models read as unsupported.
    // The model cell says other device for such a model found by broadcast, but unsupported device
    // when it was found at an address. The password and remote cells do not depend on how the
    // gateway was found.
    const Case cases[] = {
        {"name", NameText, gateway, "网关A", "网关A"},
        {"name at an address", NameText, gatewayAtAddress, "网关A", "网关A"},
        {"name, other model", NameText, otherByBroadcast, "不支持设备", "Unsupported device"},
        {"name, older model", NameText, olderByBroadcast, "不支持设备", "Unsupported device"},
        {"name, other model at an address", NameText, otherAtAddress, "不支持设备", "Unsupported device"},
        {"model", ModelText, gateway, "KVR-640Slim", "KVR-640Slim"},
        {"model at an address", ModelText, gatewayAtAddress, "KVR-640Slim", "KVR-640Slim"},
        {"model, other model", ModelText, otherByBroadcast, "其它设备", "Other device"},
        {"model, older model", ModelText, olderByBroadcast, "其它设备", "Other device"},
        {"model, other model at an address", ModelText, otherAtAddress, "不支持设备",
         "Unsupported device"},
        {"user password, none", UserPasswordText, gateway, "无", "No"},
        {"user password", UserPasswordText, protectedGateway, "有", "Yes"},
        {"background password, none", BackgroundPasswordText, gateway, "无", "No"},
        {"background password", BackgroundPasswordText, protectedGateway, "有", "Yes"},
        {"remote allowed", RemoteText, gateway, "允许远程配置", "Remote configuration allowed"},
        {"remote allowed at an address", RemoteText, gatewayAtAddress, "允许远程配置",
         "Remote configuration allowed"},
        {"remote forbidden", RemoteText, forbidding, "禁止远程配置", "Remote configuration forbidden"},
        {"remote forbidden at an address", RemoteText, forbiddingAtAddress, "禁止远程配置",
         "Remote configuration forbidden"},
    };
    for (const Case& c : cases) {
        for (const Language language : {Language::kChinese, Language::kEnglish}) {
            const ScopedLanguage scoped(language);
            // The texts come out GBK-encoded and are converted to UTF-8 to compare with the
            // literals. ScopedLanguage sets the interface language for each pass of the inner
            // loop.
            EXPECT_EQ(GbkToUtf8(c.words(c.record)),
                      language == Language::kChinese ? c.chinese : c.english)
                << c.what;
        }
    }
}

TEST(GatewayRecordText, AdapterCellNamesTheAdapterAndMarksAnotherSubnet) {
    struct Case {
        GatewayRecord record;
        const char* chinese;
        const char* english;
    };
    // An empty record gives an empty cell. Otherwise the cell is the adapter name, a space and its
    // address. When the gateway is outside that adapter's subnet, a note is added: in Chinese it
    // sits in full-width parentheses with no space before it.
    const Case cases[] = {
        {GatewayRecord{}, "", ""},
        {GatewayRecord{.adapter = "eth1", .adapterAddress = "192.0.2.1"}, "eth1 192.0.2.1",
         "eth1 192.0.2.1"},
        {GatewayRecord{.adapter = "eth1", .adapterAddress = "192.0.2.1", .outsideAdapterSubnet = true},
         "eth1 192.0.2.1（不在该网卡网段）", "eth1 192.0.2.1(outside this adapter's subnet)"},
    };
    for (const Case& c : cases) {
        for (const Language language : {Language::kChinese, Language::kEnglish}) {
            const ScopedLanguage scoped(language);
            EXPECT_EQ(GbkToUtf8(AdapterCellText(c.record)),
                      language == Language::kChinese ? c.chinese : c.english);
        }
    }
}

// A record found by broadcast with the default model: the number is " 3", two wide. The name is
// shown because the model is configurable, the firmware reads 1.2, and the user-password cell says
// yes.
TEST(GatewayRecordText, RowTextsAreTheSevenCellsInListOrder) {
    const GatewayRecord record{.position = 3,
                               .name = Utf8ToGbk("网关A"),
                               .address = "127.0.0.2",
                               .mac = {0x00, 0x1C, 0x50, 0x00, 0x00, 0x02},
                               .firmwareMajor = 1,
                               .firmwareMinor = 2,
                               .userPassword = true};
    const std::array<std::string, 7> expected = {
        " 3", Utf8ToGbk("网关A"), "KVR-640Slim", "127.0.0.2", "00-1c-50-00-00-02", "1.2",
        Utf8ToGbk("有")};
    EXPECT_EQ(DeviceRowTexts(record), expected);
}

}  // namespace
}  // namespace kvr
