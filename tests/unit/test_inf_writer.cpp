// The *.inf writer: golden files byte for byte (GBK, CR LF, TABs), the lines
// that depend on mode, report switch and work mode, and the name and firmware
// rules of Save.
#include <gtest/gtest.h>

#include "model/file_labels.h"
#include "model/inf_writer.h"
#include "res/text_ids.h"
#include "res/text_table.h"
#include "support/scoped_language.h"
#include "unit/support/inf_fixtures.h"

namespace kvr {
namespace {

using testing::Gbk;
using testing::GoldenFile;
using testing::ReadFixture;

TEST(InfWriter, WritesTheGoldenFilesByteForByte) {
    GoldenFile cases[] = {testing::UserNewExample(), testing::UserReportOpen(),
                          testing::BackgroundRtuReportOpen(),
                          testing::BackgroundCustomIgnoreUnitId(),
                          testing::BackgroundCustomUnitId()};
    for (const GoldenFile& golden : cases) {
        const std::string expected = ReadFixture(golden.fixture);
        ASSERT_FALSE(expected.empty()) << golden.fixture;
        EXPECT_EQ(WriteInf(*golden.configuration, golden.header, ChineseFileLabels()), expected)
            << golden.fixture;
    }
}

// The configuration and header are those of the report-open RTU golden case, so the only bytes
// that can differ from that golden file are the password labels chosen by EnglishFileLabels.
TEST(InfWriter, EnglishInterfaceWritesEnglishPasswordLabels) {
    const GoldenFile golden = testing::BackgroundRtuReportOpen();
    EXPECT_EQ(WriteInf(*golden.configuration, golden.header, EnglishFileLabels()),
              ReadFixture("background_rtu_english_labels.inf"));
}

// InterfaceFileLabels takes its password labels from the current interface language, which each
// ScopedLanguage below sets while it is alive.
TEST(InfWriter, InterfaceLanguageChoosesOnlyThePasswordLabels) {
    // Under the Chinese interface the golden Chinese bytes; under the English
    // one the same file with the English password labels, every other label
    // still Chinese.
    const struct {
        Language language;
        const char* fixture;
    } cases[] = {{Language::kChinese, "background_rtu_report_open.inf"},
                 {Language::kEnglish, "background_rtu_english_labels.inf"}};
    const GoldenFile golden = testing::BackgroundRtuReportOpen();
    for (const auto& c : cases) {
        // Declared inside the loop body, so each language is in force only for its own iteration.
        const testing::ScopedLanguage language(c.language);
        EXPECT_EQ(WriteInf(*golden.configuration, golden.header, InterfaceFileLabels()),
                  ReadFixture(c.fixture))
            << c.fixture;
    }
    // For a user-mode file the English interface changes only the user password label, so the
    // expected bytes are the Chinese golden file with its first "用户密码" label swapped for
    // "Password".
    const testing::ScopedLanguage english(Language::kEnglish);
    const GoldenFile user = testing::UserReportOpen();
    std::string expected = ReadFixture(user.fixture);
    // The trailing TAB makes the match hit the label followed by its separator rather than the
    // same text elsewhere; if no match were found, find would return npos and replace would throw.
    const std::string chineseLabel = Gbk("用户密码") + "\t";
    expected.replace(expected.find(chineseLabel), chineseLabel.size(), "Password\t");
    EXPECT_EQ(WriteInf(*user.configuration, user.header, InterfaceFileLabels()), expected);
}

// The string resources hold each label with its TAB and the file labels hold it without, so both
// must stay in step for the written bytes to match.
TEST(InfWriter, ChineseLabelsAreTheWritersStringResources) {
    // The writer's resources carry the TAB that follows the label.
    EXPECT_EQ(ChineseFileLabels().userPassword + "\t", StringResource(text::kStrUserPasswordFileLabel));
    EXPECT_EQ(ChineseFileLabels().adminPassword + "\t",
              StringResource(text::kStrAdminPasswordFileLabel));
    EXPECT_EQ(ChineseFileLabels().userPassword, Gbk("用户密码"));
    EXPECT_EQ(ChineseFileLabels().adminPassword, Gbk("管理员密码"));
}

// For a code the writer does not know, it writes the label and its TABs but no value and no CR LF,
// so the next label follows straight on.
TEST(InfWriter, UnknownCodesWriteNeitherValueNorLineEnd) {
    struct Case {
        const char* what;
        int mode;
        void (*change)(CConfiguration&);
        const char* expectedUtf8;  // with \n for CR LF
    };
    // In each expected fragment the TABs are followed at once by the next label or by nothing. In
    // the first case, mode 2 is neither header mode, so the flag line runs straight into the
    // product model code line.
    const Case cases[] = {
        {"flag", 2, [](CConfiguration&) {}, "用户配置/后台配置标志\t\t产品型号代码\t\t148206\n"},
        {"report switch", kUserMode, [](CConfiguration& c) { c.m_ipReport.m_nEnable = 5; },
         "自动回复开关\t\t\n"},
        {"configuration method", kBackgroundMode,
         [](CConfiguration& c) { c.m_parameter.m_nConfigMethod = 3; },
         "用户配置方式\t\t工作模式\t\tModbus_RTU模式\n"},
        {"work mode", kBackgroundMode, [](CConfiguration& c) { c.m_parameter.m_nWorkMode = 9; },
         "工作模式\t\t"},
        {"unit identifier use", kBackgroundMode,
         [](CConfiguration& c) {
             // Work mode 1 makes the unit identifier use line appear, and 4 is then the unknown
             // code for it.
             c.m_parameter.m_nWorkMode = 1;
             c.m_parameter.m_nUnitIdMode = 4;
         },
         "是否忽略单元标示符?\t\t"},
    };
    for (const Case& c : cases) {
        CConfiguration configuration;
        // Background defaults first, so that every line except the changed one has a known value;
        // the header mode c.mode is passed separately below.
        ApplyNewConfigurationDefaults(configuration, kBackgroundMode);
        c.change(configuration);
        const std::string bytes =
            WriteInf(configuration, {c.mode, "", "n"}, ChineseFileLabels());
        std::string expected;
        // The text is converted to GBK first, then a CR is put before each LF, so "\t\t\n" becomes
        // "\t\t\r\n". GBK bytes of Chinese characters never equal LF, so only real line ends get
        // the CR.
        for (const char ch : Gbk(c.expectedUtf8)) {
            if (ch == '\n') expected += '\r';
            expected += ch;
        }
        // Only the fragment around the unknown code is checked, not the whole file.
        EXPECT_NE(bytes.find(expected), std::string::npos) << c.what;
    }
    // A work mode other than 0 and 1 ends the file right after its TABs.
    CConfiguration configuration;
    // Here the configuration is default-constructed, not given the background defaults, and only
    // the work mode is unknown.
    configuration.m_parameter.m_nWorkMode = 9;
    const std::string bytes = WriteInf(configuration, {kBackgroundMode, "", "n"}, ChineseFileLabels());
    // The last two bytes are the TABs, which shows that no CR LF follows them.
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\t\t");
}

TEST(InfWriter, StaticBootpAndOtherIpModes) {
    // IP mode 1 writes DHCP and 2 writes BOOTP; 0 and an unlisted value such as 7 both write the
    // static label.
    const std::pair<int, const char*> cases[] = {
        {0, "IP配置方式\t静态配置\r\n"}, {1, "IP配置方式\tDHCP\r\n"},
        {2, "IP配置方式\tBOOTP\r\n"},    {7, "IP配置方式\t静态配置\r\n"}};
    for (const auto& [ipMode, line] : cases) {
        CConfiguration configuration;
        configuration.m_ethernet.m_nIPMode = ipMode;
        const std::string bytes = WriteInf(configuration, {kUserMode, "", "n"}, ChineseFileLabels());
        EXPECT_NE(bytes.find(Gbk(line)), std::string::npos) << ipMode;
    }
}

// The user password and the header's network name are copied as they are, spaces included. A
// user-mode file has neither an admin password line nor a product name line.
TEST(InfWriter, ValuesAreWrittenAsHeld) {
    CConfiguration configuration;
    configuration.m_advance.m_strUserPassword = "a b";
    const std::string bytes =
        WriteInf(configuration, {kUserMode, "", "my gateway"}, ChineseFileLabels());
    EXPECT_NE(bytes.find(Gbk("网络名称\t\tmy gateway\r\n")), std::string::npos);
    EXPECT_NE(bytes.find(Gbk("用户密码\ta b\r\n")), std::string::npos);
    EXPECT_EQ(bytes.find(Gbk("管理员密码")), std::string::npos);
    EXPECT_EQ(bytes.find(Gbk("产品名称")), std::string::npos);
}

// Two records with distinct positions, names and firmware, so a lookup that picks the wrong row
// shows up in the result.
DeviceList TwoGateways() {
    return {{.position = 1, .name = "first", .address = "127.0.0.2", .firmwareMajor = 1, .firmwareMinor = 1},
            {.position = 2, .name = "second", .address = "127.0.0.3", .firmwareMajor = 2, .firmwareMinor = 2}};
}

// A gateway record's name takes precedence over the configuration's name. Without a record the
// configuration's name is used, and a default configuration gives "Modbus_TCP".
TEST(InfWriter, NetworkNameComesFromTheGatewaysRecordOrTheConfiguration) {
    const DeviceList devices = TwoGateways();
    CConfiguration named;
    named.m_ethernet.m_strName = "edited";
    const CConfiguration unnamed;
    struct Case {
        const GatewayRecord* source;
        const CConfiguration& configuration;
        const char* name;
    };
    const Case cases[] = {
        {&devices[0], named, "first"},
        {&devices[1], unnamed, "second"},
        {nullptr, named, "edited"},  // no gateway: the configuration's
        {nullptr, unnamed, "Modbus_TCP"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(InfNetworkName(c.source, c.configuration), c.name) << c.name;
    }
}

TEST(InfWriter, FirmwareComesFromTheSelectedRow) {
    const DeviceList devices = TwoGateways();
    CConfiguration configuration;
    configuration.m_versions.firmware = "9.9";
    // Index 1 is the second record, so its firmware 2 and 2 becomes "2.2". Indexes -1 and 2 are
    // outside the two-row list, so the configuration's "9.9" is used.
    EXPECT_EQ(InfFirmware(RecordAt(devices, 1), configuration), "2.2");
    EXPECT_EQ(InfFirmware(RecordAt(devices, -1), configuration), "9.9");
    EXPECT_EQ(InfFirmware(RecordAt(devices, 2), configuration), "9.9");
}

TEST(InfWriter, NetworkNameOfAnotherModelIsTheNameItsRowShows) {
    // A record found at its address with model code 0 does not write its own name "raw"; the
    // network name is the unsupported-device text.
    const GatewayRecord other{.foundAtAddress = true, .modelCode = 0, .name = "raw"};
    EXPECT_EQ(InfNetworkName(&other, CConfiguration{}), Gbk("不支持设备"));
}

}  // namespace
}  // namespace kvr
