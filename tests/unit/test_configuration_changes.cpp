// The comparison behind the preview of a write: a table of configuration
// pairs (the gateway's now, the one to be written) in both modes, every
// field, the texts the sheet shows, passwords masked and GBK names.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "flow/configuration_changes.h"
#include "support/scoped_language.h"

namespace kvr {
namespace {

using Edit = std::function<void(CConfiguration&)>;
// Tests CompareConfigurations by building two identical gateway-like configurations, editing one
// or both sides for each case, and rendering every returned change as "key|now|to write" under a
// language set by ScopedLanguage. The table checks which fields count in user mode and in
// background mode, values shown as unused when a switch turns them off, masked passwords,
// addresses and numbers that compare equal despite different text, and GBK names. The expected
// lists are ordered, so they also fix the order in which changes are returned. Separate tests
// check that password text never appears and that page and label texts follow the interface
// language.
constexpr auto kUser = ConfigurationMode::kUser;
constexpr auto kBackground = ConfigurationMode::kBackground;

// A configuration as a gateway might hold it: static addresses, the report
// on, the background parameters in Modbus RTU mode.
void FillGatewayLike(CConfiguration& c) {
    c.m_nModelCode = static_cast<int>(kModelCodeKvr640Slim);
    c.m_ethernet.m_strName = "line-1";
    // IP mode 0 is shown as 静态配置; modes 1 and 2 appear later as DHCP and BOOTP.
    c.m_ethernet.m_nIPMode = 0;
    c.m_ethernet.m_strIP = "192.168.0.2";
    c.m_ethernet.m_strMask = "255.255.255.0";
    c.m_ethernet.m_strGateway = "192.168.0.1";
    c.m_ethernet.m_strDNS1 = "8.8.8.8";
    c.m_ethernet.m_strDNS2 = "0.0.0.0";
    c.m_advance.m_strUserPassword = "user-pw";
    c.m_advance.m_strAdminPassword = "admin-pw";
    // The report is on, so its target, port and period are compared unless a case switches it off.
    c.m_ipReport.m_nEnable = 1;
    c.m_ipReport.m_strIP = "192.168.0.100";
    c.m_ipReport.m_nPort = 16800;
    c.m_ipReport.m_nPeriod = 10;
    c.m_parameter.m_nConfigMethod = 0;
    // Work mode 0 is the Modbus RTU mode, where Value1 and Value2 are shown as the response
    // timeout and frame interval in ms.
    c.m_parameter.m_nWorkMode = 0;
    // A fresh string: g++ 12 at -O3 takes this in-place assignment of a short
    // literal for an overlapping copy.
    c.m_parameter.m_strValue1 = std::string("300");
    c.m_parameter.m_strValue2 = "0";
}

// One listed change as "key|now|to write", the texts in Chinese.
std::string Line(const ConfigurationChange& change) {
    // For masked password changes the now text is empty, which gives lines like
    // "passwords.user||已更改".
    return std::string(change.key) + "|" + ChangeNowText(change) + "|" + ChangeToWriteText(change);
}

// An empty Edit leaves that side as FillGatewayLike made it. expected lists the changes in the
// order CompareConfigurations returns them.
struct Case {
    const char* name;
    ConfigurationMode mode;
    Edit editNow;      // applied to the gateway's side
    Edit editToWrite;  // applied to the side to be written
    std::vector<std::string> expected;
};

const Case kCases[] = {
    {"same configuration, user", kUser, {}, {}, {}},
    {"same configuration, background", kBackground, {}, {}, {}},
    {"method and every address", kUser, {},
     [](CConfiguration& c) {
         c.m_ethernet.m_nIPMode = 1;
         c.m_ethernet.m_strIP = "10.0.0.2";
         c.m_ethernet.m_strMask = "255.0.0.0";
         c.m_ethernet.m_strGateway = "10.0.0.1";
         c.m_ethernet.m_strDNS1 = "1.1.1.1";
         // Every address changes along with the method, and each one is listed in field order
         // after the method.
         c.m_ethernet.m_strDNS2 = "9.9.9.9";
     },
     {"ethernet.method|静态配置|DHCP", "ethernet.ip|192.168.0.2|10.0.0.2",
      "ethernet.mask|255.255.255.0|255.0.0.0", "ethernet.gateway|192.168.0.1|10.0.0.1",
      "ethernet.dns1|8.8.8.8|1.1.1.1", "ethernet.dns2|0.0.0.0|9.9.9.9"}},
    {"BOOTP by its name", kUser, {}, [](CConfiguration& c) { c.m_ethernet.m_nIPMode = 2; },
     {"ethernet.method|静态配置|BOOTP"}},
    {"an address the write carries as the same bytes is no change", kUser, {},
     [](CConfiguration& c) { c.m_ethernet.m_strIP = "192.168.000.002"; }, {}},
    {"the name only in background mode", kUser, {},
     [](CConfiguration& c) { c.m_ethernet.m_strName = "line-2"; }, {}},
    {"a GBK name converted for display", kBackground, {},
     [](CConfiguration& c) { c.m_ethernet.m_strName = "\xB1\xC3\xB7\xBF"; },  // "泵房"
     {"ethernet.name|line-1|泵房"}},
    {"passwords masked, the admin password only in background mode", kUser, {},
     [](CConfiguration& c) {
         c.m_advance.m_strUserPassword = "new-user";
         // In user mode only the user password is listed, even though both were changed.
         c.m_advance.m_strAdminPassword = "new-admin";
     },
     {"passwords.user||已更改"}},
    {"both passwords in background mode, a removed one too", kBackground, {},
     [](CConfiguration& c) {
         c.m_advance.m_strUserPassword.clear();
         // A cleared user password counts as a change too; the admin value is a GBK byte string
         // and is still only shown as changed.
         c.m_advance.m_strAdminPassword = "\xB9\xDC\xC0\xED";
     },
     {"passwords.user||已更改", "passwords.admin||已更改"}},
    {"report target, port and period", kUser, {},
     [](CConfiguration& c) {
         c.m_ipReport.m_strIP = "192.168.0.101";
         c.m_ipReport.m_nPort = 16801;
         // The period is shown with " s" appended, so 30 gives "30 s".
         c.m_ipReport.m_nPeriod = 30;
     },
     {"report.target|192.168.0.100|192.168.0.101", "report.port|16800|16801",
      "report.period|10 s|30 s"}},
    {"report switched off: its values are no longer in use", kUser, {},
     [](CConfiguration& c) { c.m_ipReport.m_nEnable = 0; },
     {"report.enabled|选中|未选中", "report.target|192.168.0.100|（未使用）",
      "report.port|16800|（未使用）", "report.period|10 s|（未使用）"}},
    {"values of a switched-off report are not compared", kUser,
     [](CConfiguration& c) { c.m_ipReport.m_nEnable = 0; },
     [](CConfiguration& c) {
         c.m_ipReport.m_nEnable = 0;
         // Both sides have the report off, so port 1 against 16800 lists nothing: values of a
         // disabled report are skipped.
         c.m_ipReport.m_nPort = 1;
     },
     {}},
    {"background parameters only in background mode", kUser, {},
     [](CConfiguration& c) {
         c.m_parameter.m_nConfigMethod = 1;
         // In user mode these background parameters produce no change at all.
         c.m_parameter.m_strValue1 = "500";
     },
     {}},
    {"configuration method and RTU values", kBackground, {},
     [](CConfiguration& c) {
         c.m_parameter.m_nConfigMethod = 1;
         c.m_parameter.m_strValue1 = "500";
         // Value1 500 against 300 and Value2 20 against 0 are both shown in ms.
         c.m_parameter.m_strValue2 = "20";
     },
     {"background.config_method|使用PC配置软件设置|使用串口（UART）设置",
      "background.response_timeout|300 ms|500 ms", "background.frame_interval|0 ms|20 ms"}},
    {"a number the write carries as the same value is no change", kBackground, {},
     [](CConfiguration& c) { c.m_parameter.m_strValue1 = "0300"; }, {}},
    {"work mode changed: each mode's values", kBackground, {},
     [](CConfiguration& c) {
         c.m_parameter.m_nWorkMode = 1;
         c.m_parameter.m_strValue1 = "256";
         c.m_parameter.m_strValue3 = "128";
         // Going from work mode 0 to 1 marks the RTU values as unused and brings in input bytes
         // (Value1), output bytes (Value3) and the unit id; unit id mode 0 is shown as 忽略单元标识符.
         c.m_parameter.m_nUnitIdMode = 0;
     },
     {"background.work_mode|Modbus_RTU模式|自定义协议模式",
      "background.response_timeout|300 ms|（未使用）", "background.frame_interval|0 ms|（未使用）",
      "background.input_bytes|（未使用）|256", "background.output_bytes|（未使用）|128",
      "background.unit_id|（未使用）|忽略单元标识符"}},
    {"custom protocol: unit identifier used instead of ignored", kBackground,
     [](CConfiguration& c) {
         c.m_parameter.m_nWorkMode = 1;
         c.m_parameter.m_strValue1 = "256";
         c.m_parameter.m_strValue3 = "256";
         c.m_parameter.m_nUnitIdMode = 0;
     },
     [](CConfiguration& c) {
         c.m_parameter.m_nWorkMode = 1;
         c.m_parameter.m_strValue1 = "256";
         c.m_parameter.m_strValue3 = "64";
         c.m_parameter.m_nUnitIdMode = 1;
         // Unit id mode 1 shows Value2, here 17, as the identifier. Value1 is equal on both sides,
         // so no input_bytes line appears.
         c.m_parameter.m_strValue2 = "17";
     },
     {"background.output_bytes|256|64", "background.unit_id|忽略单元标识符|17"}},
};

TEST(ConfigurationChanges, TableOfPairs) {
    // The expected texts are Chinese, so the language is set for the whole loop and restored when
    // chosen goes out of scope.
    testing::ScopedLanguage chinese(Language::kChinese);
    for (const Case& c : kCases) {
        // Fresh objects on each pass keep one case's edits out of the next.
        CConfiguration now;
        CConfiguration toWrite;
        FillGatewayLike(now);
        FillGatewayLike(toWrite);
        // The Edit fields are std::function and may be empty, so each is called only when set.
        if (c.editNow) c.editNow(now);
        if (c.editToWrite) c.editToWrite(toWrite);
        std::vector<std::string> lines;
        for (const ConfigurationChange& change : CompareConfigurations(now, toWrite, c.mode)) {
            lines.push_back(Line(change));
        }
        EXPECT_EQ(lines, c.expected) << c.name;
    }
}

TEST(ConfigurationChanges, PasswordTextNeverShown) {
    CConfiguration now;
    CConfiguration toWrite;
    FillGatewayLike(now);
    FillGatewayLike(toWrite);
    // Both passwords differ in background mode, so exactly two changes are expected.
    toWrite.m_advance.m_strUserPassword = "secret-1";
    toWrite.m_advance.m_strAdminPassword = "secret-2";
    for (const Language language : {Language::kChinese, Language::kEnglish}) {
        testing::ScopedLanguage chosen(language);
        const ConfigurationChanges changes = CompareConfigurations(now, toWrite, kBackground);
        ASSERT_EQ(changes.size(), 2u);
        for (const ConfigurationChange& change : changes) {
            EXPECT_TRUE(change.masked);
            // A masked change holds neither value. The shown texts must contain neither "pw" from
            // the old passwords nor "secret" from the new ones.
            EXPECT_FALSE(change.now);
            EXPECT_FALSE(change.toWrite);
            for (const std::string& shown : {ChangeNowText(change), ChangeToWriteText(change)}) {
                EXPECT_EQ(shown.find("pw"), std::string::npos) << shown;
                EXPECT_EQ(shown.find("secret"), std::string::npos) << shown;
            }
        }
    }
}

TEST(ConfigurationChanges, LabelsAndPagesInTheInterfaceLanguage) {
    CConfiguration now;
    CConfiguration toWrite;
    FillGatewayLike(now);
    FillGatewayLike(toWrite);
    // One report field and one background field change; in background mode they come back report
    // first, as the expected list orders them.
    toWrite.m_ipReport.m_nPort = 16801;
    toWrite.m_parameter.m_strValue1 = "400";
    const struct {
        Language language;
        std::vector<std::string> expected;  // page/label/value to be written
    } cases[] = {
        {Language::kChinese, {"IP地址报告/端口/16801", "后台参数/响应超时时间/400 ms"}},
        {Language::kEnglish, {"IP address report/Port/16801", "Background/Response timeout/400 ms"}},
    };
    for (const auto& c : cases) {
        testing::ScopedLanguage chosen(c.language);
        std::vector<std::string> shown;
        for (const ConfigurationChange& change : CompareConfigurations(now, toWrite, kBackground)) {
            shown.push_back(ChangePageText(change) + "/" + ChangeLabelText(change) + "/" +
                            ChangeToWriteText(change));
        }
        EXPECT_EQ(shown, c.expected);
        // The comparison runs again under the same language so every label it produces can be
        // checked.
        const ConfigurationChanges changes = CompareConfigurations(now, toWrite, kBackground);
        // A label never keeps the colon its page puts after it.
        for (const ConfigurationChange& change : changes) {
            const std::string label = ChangeLabelText(change);
            EXPECT_NE(label.back(), ':') << label;
        }
    }
}

}  // namespace
}  // namespace kvr
