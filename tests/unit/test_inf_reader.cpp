// The *.inf reader: every step's value handling and its default when the
// label is missing, the token and number rules, and round trips through the
// writer.
#include <gtest/gtest.h>

#include <climits>

#include "model/file_labels.h"
#include "model/inf_reader.h"
#include "model/inf_token_stream.h"
#include "model/inf_writer.h"
#include "support/scoped_language.h"
#include "unit/support/inf_fixtures.h"

namespace kvr {
namespace {

using testing::Gbk;
using testing::GoldenFile;
using testing::ReadFixture;

// A file from UTF-8 text: GBK bytes, '\n' as CR LF.
std::string File(const std::string& utf8) {
    // Gbk turns the UTF-8 text into GBK bytes first, then each '\n' gets a '\r' put before it, so
    // "a\nb" becomes "a\r\nb". GBK trail bytes are never below 0x40, so a 0x0A byte here can only
    // be a real line end.
    std::string bytes;
    for (const char c : Gbk(utf8.c_str())) {
        if (c == '\n') bytes += '\r';
        bytes += c;
    }
    return bytes;
}

// The outcome of one read. mode keeps -1 until ReadInf returns. The configuration starts
// default-constructed, so any field that no step reaches shows the value the default tests below
// expect.
struct Read {
    int mode = -1;
    std::unique_ptr<CConfiguration> configuration = std::make_unique<CConfiguration>();
};

// ReadInf fills the configuration in place and returns the mode. In these tests that is kUserMode
// or kBackgroundMode.
Read ReadBytes(const std::string& bytes) {
    Read read;
    read.mode = ReadInf(bytes, *read.configuration);
    return read;
}

// The head of a user file up to and including the DNS2 line.
const std::string kUserHead =
    "用户配置/后台配置标志\t\t用户配置\n产品型号代码\t\t148206\n固件版本号\t\t1.2\n"
    "配置文件版本号\t\t1.0\n\n网络名称\t\tgw\nIP配置方式\tDHCP\nIP地址\t\t10.0.0.2\n"
    "子网掩码\t\t255.0.0.0\n默认网关\t\t10.0.0.1\nDNS1\t\t1.1.1.1\nDNS2\t\t1.0.0.1\n\n";
// Like kUserHead but with the background flag value and a product name line after it. The tests
// below show that only a background file reads a product name step.
const std::string kBackgroundHead =
    "用户配置/后台配置标志\t\t后台配置\n产品名称\t\tKVR-640Slim\n产品型号代码\t\t148206\n"
    "固件版本号\t\t1.2\n配置文件版本号\t\t1.0\n\n网络名称\t\tgw\nIP配置方式\tDHCP\n"
    "IP地址\t\t10.0.0.2\n子网掩码\t\t255.0.0.0\n默认网关\t\t10.0.0.1\nDNS1\t\t1.1.1.1\n"
    "DNS2\t\t1.0.0.1\n\n";

void ExpectEmptyFileDefaults(const Read& read) {
    const CConfiguration& c = *read.configuration;
    EXPECT_EQ(read.mode, kUserMode);
    EXPECT_EQ(c.m_nModelCode, 148206);
    EXPECT_EQ(c.m_versions.firmware, "");
    EXPECT_EQ(c.m_versions.fileVersion, "1.0");
    EXPECT_EQ(c.m_ethernet.m_strName, "Modbus_TCP");
    EXPECT_EQ(c.m_ethernet.m_nIPMode, 1);
    EXPECT_EQ(c.m_ethernet.m_strIP, "192.168.0.11");
    EXPECT_EQ(c.m_ethernet.m_strMask, "255.255.255.0");
    EXPECT_EQ(c.m_ethernet.m_strGateway, "192.168.0.1");
    EXPECT_EQ(c.m_ethernet.m_strDNS1, "0.0.0.0");
    EXPECT_EQ(c.m_ethernet.m_strDNS2, "0.0.0.0");
    EXPECT_EQ(c.m_advance.m_strUserPassword, "");
    EXPECT_EQ(c.m_advance.m_strAdminPassword, "");
    EXPECT_EQ(c.m_ipReport.m_nEnable, 0);
}

// Four inputs with no flag label: empty, whitespace only, unrelated key=value text, and binary
// bytes. The last one is built with an explicit length of 3 because its first byte is zero, and a
// plain C-string constructor would stop there and give an empty string.
TEST(InfReader, EmptyOrForeignFileGivesEveryStepsDefault) {
    for (const std::string& bytes : {std::string(), std::string("\r\n \t\r\n"),
                                    std::string("[section]\r\nkey=value\r\n"),
                                    std::string("\0\xff\x81", 3)}) {
        // SCOPED_TRACE prints the raw bytes, so the binary case shows up as unreadable text in a
        // failure message.
        SCOPED_TRACE(bytes);
        ExpectEmptyFileDefaults(ReadBytes(bytes));
    }
}

TEST(InfReader, FirstTokenNotTheFlagLabelReadsAUserConfiguration) {
    // The flag label is missing: its token is dropped, the file is a user
    // configuration (no product name step), and the model-code step finds its label.
    const Read read = ReadBytes(File("后台配置\n产品型号代码\t\t26511\n"));
    // Without its label, the background value is only the dropped token, so it cannot switch the
    // mode.
    EXPECT_EQ(read.mode, kUserMode);
    EXPECT_EQ(read.configuration->m_nModelCode, 26511);
    // With the label present, a value other than the background one still gives user mode.
    const Read other = ReadBytes(File("用户配置/后台配置标志\t\tsomething\n产品型号代码\t\t26511\n"));
    EXPECT_EQ(other.mode, kUserMode);
    EXPECT_EQ(other.configuration->m_nModelCode, 26511);
}

// The number rule comes from a stream read. It takes an optional sign and then digits, and stops
// at the first non-digit, so "12abc" gives 12. With no digit ("x12", or the empty value at end of
// file) the result is -1. On overflow the result saturates at INT_MAX or INT_MIN.
TEST(InfReader, ModelCodeIsReadAsAStreamReadsANumber) {
    const std::pair<const char*, int> cases[] = {
        {"148206", 148206}, {"-5", -5},          {"+7", 7},         {"x12", -1}, {"", -1},
        {"99999999999", INT_MAX}, {"-99999999999", INT_MIN}, {"12abc", 12}};
    // Each value is the last token of the file, with no line end after it, so the empty case reads
    // past the end.
    for (const auto& [value, code] : cases) {
        const Read read =
            ReadBytes(File(std::string("用户配置/后台配置标志\t\t用户配置\n产品型号代码\t\t") + value));
        EXPECT_EQ(read.configuration->m_nModelCode, code) << value;
    }
}

TEST(InfReader, FirmwareAndFileVersionUseTheNextLabelAsEmptyMarker) {
    struct Case {
        const char* text;
        const char* firmware;
        const char* fileVersion;
        const char* name;
    };
    // In the second case the firmware value is empty, so the token after the firmware label is the
    // file-version label. The firmware step treats that as an empty value and leaves the label for
    // the file-version step, which still reads "1.1".
    const Case cases[] = {
        {"固件版本号\t\t1.2\n配置文件版本号\t\t1.1\n\n网络名称\t\tgw\n", "1.2", "1.1", "gw"},
        {"固件版本号\t\t\n配置文件版本号\t\t1.1\n\n网络名称\t\tgw\n", "", "1.1", "gw"},
        // a firmware without the file version line: the version is empty and
        // the token after the firmware is lost as E's label
        {"固件版本号\t\t1.2\n网络名称\t\tgw\n", "1.2", "", "Modbus_TCP"},
        // no firmware label: both keep their defaults, the token is dropped
        {"配置文件版本号\t\t1.1\n网络名称\t\tgw\n", "", "1.0", "Modbus_TCP"},
    };
    // Every case starts with the flag and a model code of 1, so the firmware step is the first
    // step under test.
    for (const Case& c : cases) {
        const Read read = ReadBytes(
            File(std::string("用户配置/后台配置标志\t\t用户配置\n产品型号代码\t\t1\n") + c.text));
        EXPECT_EQ(read.configuration->m_versions.firmware, c.firmware) << c.text;
        EXPECT_EQ(read.configuration->m_versions.fileVersion, c.fileVersion) << c.text;
        // The name is compared as GBK bytes because the file holds GBK. For the ASCII names Gbk
        // changes nothing.
        EXPECT_EQ(read.configuration->m_ethernet.m_strName, Gbk(c.name)) << c.text;
    }
}

TEST(InfReader, NetworkNameAndIpMode) {
    const std::string head =
        "用户配置/后台配置标志\t\t用户配置\n产品型号代码\t\t1\n固件版本号\t\t1.2\n配置文件版本号\t\t1.0\n";
    struct Case {
        const char* text;
        const char* name;
        int ipMode;
        const char* ip;
    };
    // The name limit follows from the first and third cases. Ten Chinese characters are 20 GBK
    // bytes and are kept. A 21-byte ASCII name falls back to "Modbus_TCP", while the steps after
    // it still read normally. Only the static-configuration value gives IP mode 0. DHCP, BOOTP and
    // the unknown "static" all read as 1.
    const Case cases[] = {
        {"网络名称\t\t十个汉字的网络名称呀\nIP配置方式\t静态配置\nIP地址\t\t1.2.3.4\n",
         "十个汉字的网络名称呀", 0, "1.2.3.4"},
        {"网络名称\t\t\nIP配置方式\t静态配置\nIP地址\t\t1.2.3.4\n", "", 0, "1.2.3.4"},
        {"网络名称\t\t123456789012345678901\nIP配置方式\tDHCP\nIP地址\t\t1.2.3.4\n", "Modbus_TCP",
         1, "1.2.3.4"},
        {"网络名称\t\tgw\nIP配置方式\tBOOTP\nIP地址\t\t1.2.3.4\n", "gw", 1, "1.2.3.4"},
        {"网络名称\t\tgw\nIP配置方式\tstatic\nIP地址\t\t1.2.3.4\n", "gw", 1, "1.2.3.4"},
        // a blank in the name: the second word stands where the IP-mode label
        // is expected, and every later step reads one token behind its entry
        {"网络名称\t\tmy gw\nIP配置方式\t静态配置\nIP地址\t\t1.2.3.4\n", "my", 1, "192.168.0.11"},
        // no name label: the name step drops the IP-mode label, the IP-method
        // step drops the method, and the address step finds its own label again
        {"IP配置方式\t静态配置\nIP地址\t\t1.2.3.4\n", "Modbus_TCP", 1, "1.2.3.4"},
    };
    // head already holds the flag, model code, firmware and file-version lines, so each case
    // starts at the network name step.
    for (const Case& c : cases) {
        const Read read = ReadBytes(File(head + c.text));
        EXPECT_EQ(read.configuration->m_ethernet.m_strName, Gbk(c.name)) << c.text;
        EXPECT_EQ(read.configuration->m_ethernet.m_nIPMode, c.ipMode) << c.text;
        EXPECT_EQ(read.configuration->m_ethernet.m_strIP, c.ip) << c.text;
    }
}

TEST(InfReader, AddressesFollowTheDottedAddressRule) {
    // The user head is cut just before the IP address label, so each case supplies all five
    // address lines itself.
    const std::string head = kUserHead.substr(0, kUserHead.find("IP地址"));
    const std::pair<const char*, const char*> cases[] = {
        {"10.0.0.2", "10.0.0.2"},   {"255.255.255.255", ""}, {"10.0.0.256", ""},
        {"010.0.0.2", "010.0.0.2"},  // kept as written
        {"gateway", ""},
    };
    // The same value goes into all five address entries, so one loop shows that IP, mask, gateway
    // and both DNS fields share one rule.
    for (const auto& [value, stored] : cases) {
        const Read read = ReadBytes(File(head + "IP地址\t\t" + value + "\n子网掩码\t\t" + value +
                                         "\n默认网关\t\t" + value + "\nDNS1\t\t" + value +
                                         "\nDNS2\t\t" + value + "\n"));
        const CEthernet& e = read.configuration->m_ethernet;
        // Pointers to the five stored strings let one EXPECT_EQ cover every field.
        for (const std::string* field : {&e.m_strIP, &e.m_strMask, &e.m_strGateway, &e.m_strDNS1,
                                         &e.m_strDNS2}) {
            EXPECT_EQ(*field, stored) << value;
        }
    }
    // An empty address is recognised by the next label standing in its place;
    // the next step keeps that label and its own value.
    const Read read = ReadBytes(File(head + "IP地址\t\t\n子网掩码\t\t255.0.0.0\n默认网关\t\t10.0.0.1\n"));
    // The IP value is missing, so the mask label stands where the value belongs. The IP is stored
    // empty, and the mask and gateway steps still find their own labels.
    EXPECT_EQ(read.configuration->m_ethernet.m_strIP, "");
    EXPECT_EQ(read.configuration->m_ethernet.m_strMask, "255.0.0.0");
    EXPECT_EQ(read.configuration->m_ethernet.m_strGateway, "10.0.0.1");
}

// Empty values that Save writes (an address the reader left empty, an empty
// file version or background value) read back empty, and the entry after
// them keeps its value. Found by fuzz_inf_reader: the next entry was lost.
TEST(InfReader, EmptyValuesKeepTheNextEntry) {
    // Only the flag line, with no model code or versions, so those steps take their defaults and
    // the test looks only at what follows.
    const std::string flag = "用户配置/后台配置标志\t\t用户配置\n";
    // Five filled address lines and a blank line. The without lambda empties one of them per case.
    const std::string addresses =
        "IP地址\t\t10.0.0.2\n子网掩码\t\t255.0.0.0\n默认网关\t\t10.0.0.1\nDNS1\t\t1.1.1.1\n"
        "DNS2\t\t1.0.0.1\n\n";
    auto without = [&](const std::string& value) {
        std::string text = addresses;
        return text.erase(text.find(value), std::string(value).size());
    };
    // member is the field emptied by the case and nextMember the field after it, so one table
    // checks both sides of every address.
    struct Case {
        std::string text;
        const char* field;
        std::string CEthernet::*member;
        const char* next;
        std::string CEthernet::*nextMember;
    };
    const Case cases[] = {
        {without("10.0.0.2"), "ip", &CEthernet::m_strIP, "255.0.0.0", &CEthernet::m_strMask},
        {without("255.0.0.0"), "mask", &CEthernet::m_strMask, "10.0.0.1", &CEthernet::m_strGateway},
        {without("10.0.0.1"), "gateway", &CEthernet::m_strGateway, "1.1.1.1", &CEthernet::m_strDNS1},
        {without("1.1.1.1"), "dns1", &CEthernet::m_strDNS1, "1.0.0.1", &CEthernet::m_strDNS2},
    };
    // The user password and report switch follow the addresses, so a step that swallowed the next
    // label would shift both later values.
    for (const Case& c : cases) {
        const Read read = ReadBytes(File(kUserHead.substr(0, kUserHead.find("IP地址")) + c.text +
                                         "用户密码\tu\n\n自动回复开关\t\tclosed\n"));
        const CEthernet& e = read.configuration->m_ethernet;
        // The .* operator reads the field the case names through the member pointer.
        EXPECT_EQ(e.*c.member, "") << c.field;
        EXPECT_EQ(e.*c.nextMember, c.next) << c.field;
    }
    // DNS2 empty: the user password after it is kept.
    const Read dns2 = ReadBytes(File(kUserHead.substr(0, kUserHead.find("DNS2")) +
                                     "DNS2\t\t\n\n用户密码\tu\n\n自动回复开关\t\topen\n"));
    // DNS2 is the last address. An empty value there must leave the blank line and the
    // user-password label for the password step.
    EXPECT_EQ(dns2.configuration->m_ethernet.m_strDNS2, "");
    EXPECT_EQ(dns2.configuration->m_advance.m_strUserPassword, "u");
    // The switch reads 1 from "open", which shows the steps after the password kept their place.
    EXPECT_EQ(dns2.configuration->m_ipReport.m_nEnable, 1);

    // An empty file version: the network name after it is kept.
    const Read version = ReadBytes(File(flag + "产品型号代码\t\t1\n固件版本号\t\t1.2\n配置文件版本号\t\t\n\n"
                                               "网络名称\t\tgw\n"));
    // An empty file version followed by a blank line must not take the network-name label, and the
    // name still reads "gw".
    EXPECT_EQ(version.configuration->m_versions.fileVersion, "");
    EXPECT_EQ(version.configuration->m_ethernet.m_strName, "gw");

    // Empty background values: the value after each is kept.
    const std::string background = kBackgroundHead + "用户密码\t\n管理员密码\t\n\n自动回复开关\t\tclosed\n\n"
                                                     "用户配置方式\t\t使用PC配置软件设置\n";
    // In the RTU work mode the two values after the mode go to m_strValue1 and m_strValue2. The
    // first is empty here, and the second must still read 20.
    const Read rtu = ReadBytes(File(background + "工作模式\t\tModbus_RTU模式\n响应超时时间\t\t\n帧间间隔时间\t\t20\n"));
    EXPECT_EQ(rtu.configuration->m_parameter.m_strValue1, "");
    EXPECT_EQ(rtu.configuration->m_parameter.m_strValue2, "20");
    // In custom mode, file order maps the first byte count to m_strValue1 and the second to
    // m_strValue3. After "no" to the ignore question, the unit identifier goes to m_strValue2.
    // Both byte counts are empty here, yet the unit id 5 is still read.
    const Read custom = ReadBytes(File(background + "工作模式\t\t自定义协议模式\n输入数据字节数\t\t\n"
                                                    "输出数据字节数\t\t\n是否忽略单元标示符?\t\tno\n单元标示符\t\t5\n"));
    EXPECT_EQ(custom.configuration->m_parameter.m_strValue1, "");
    EXPECT_EQ(custom.configuration->m_parameter.m_strValue3, "");
    EXPECT_EQ(custom.configuration->m_parameter.m_nUnitIdMode, 1);
    EXPECT_EQ(custom.configuration->m_parameter.m_strValue2, "5");
}

// A zero byte ends a token's text, as the token buffer is a C string, so no
// field read from a file holds one. Found by fuzz_inf_reader.
TEST(InfReader, ZeroByteEndsATokensText) {
    // The head is converted once, and the bytes after it are joined by hand, so a raw zero byte
    // can be put into the file.
    const std::string head = File(kUserHead);
    // The password token is "ab\0cd" with an explicit length of 5, since a literal would end at
    // the zero. Only "ab" is kept, and the switch still reads "open", so the bytes after the zero
    // do not become a token of their own.
    const Read read = ReadBytes(head + Gbk("用户密码\t") + std::string("ab\0cd", 5) +
                                File("\n\n自动回复开关\t\topen\n"));
    EXPECT_EQ(read.configuration->m_advance.m_strUserPassword, "ab");
    EXPECT_EQ(read.configuration->m_ipReport.m_nEnable, 1);
    // A label followed by a zero byte and more is still the label.
    const Read label = ReadBytes(head + Gbk("用户密码") + std::string("\0x\tu", 4) +
                                 File("\n\n自动回复开关\t\topen\n"));
    EXPECT_EQ(label.configuration->m_advance.m_strUserPassword, "u");
}

// In user mode no admin password is read, so it stays "". Only "open" turns the switch on, so
// "maybe" gives 0. The user password shows the same 20-byte limit as the name: a 21-byte ASCII
// value reads empty, and ten Chinese characters (20 bytes) are kept.
TEST(InfReader, PasswordsAndReportSwitch) {
    struct Case {
        const char* head;
        const char* text;
        const char* user;
        const char* admin;
        int enable;
    };
    const Case cases[] = {
        {"user", "用户密码\tu1\n\n自动回复开关\t\topen\n", "u1", "", 1},
        {"user", "用户密码\t\n\n自动回复开关\t\topen\n", "", "", 1},  // empty: the switch label follows
        {"user", "用户密码\t\n\n自动回复开关\t\tclosed\n", "", "", 0},
        {"user", "用户密码\tu1\n\n自动回复开关\t\tmaybe\n", "u1", "", 0},
        {"user", "用户密码\t123456789012345678901\n\n自动回复开关\t\topen\n", "", "", 1},
        {"user", "用户密码\t一二三四五六七八九十\n\n自动回复开关\t\topen\n", "一二三四五六七八九十",
         "", 1},
        {"background", "用户密码\tu1\n管理员密码\ta1\n\n自动回复开关\t\topen\n", "u1", "a1", 1},
        {"background", "用户密码\t\n管理员密码\ta1\n\n自动回复开关\t\topen\n", "", "a1", 1},
        {"background", "用户密码\t\n管理员密码\t\n\n自动回复开关\t\topen\n", "", "", 1},
        {"background", "用户密码\tu1\n管理员密码\t\n\n自动回复开关\t\topen\n", "u1", "", 1},
        {"background", "用户密码\tu1\n管理员密码\t123456789012345678901\n\n自动回复开关\t\topen\n",
         "u1", "", 1},
        // after the user password neither label: the switch stays off
        {"background", "用户密码\tu1\nextra\n自动回复开关\t\topen\n", "u1", "", 0},
        {"background", "用户密码\tu1\n管理员密码\ta1\nextra\n自动回复开关\t\topen\n", "u1", "a1", 0},
        // no user-password label: passwords empty, switch off
        {"user", "自动回复开关\t\topen\n", "", "", 0},
    };
    for (const Case& c : cases) {
        // Chooses the user or background head by the case's head text. Only the background head
        // leads to the admin password step.
        const std::string head = std::string(c.head) == "user" ? kUserHead : kBackgroundHead;
        const Read read = ReadBytes(File(head + c.text));
        EXPECT_EQ(read.configuration->m_advance.m_strUserPassword, Gbk(c.user)) << c.text;
        EXPECT_EQ(read.configuration->m_advance.m_strAdminPassword, Gbk(c.admin)) << c.text;
        EXPECT_EQ(read.configuration->m_ipReport.m_nEnable, c.enable) << c.text;
    }
}

// The port must be within 1 to 65535 and the period within 1 to 7200. Otherwise the default is
// used: port 65536 gives 16800, and period 7201 gives 10. A report address that fails the dotted
// rule is stored empty, as the other addresses are.
TEST(InfReader, ReportTargetPortAndPeriod) {
    struct Case {
        const char* text;
        const char* ip;
        int port;
        int period;
    };
    const Case cases[] = {
        {"自动回复IP地址\t\t10.0.0.9\n自动回复端口\t\t5000\n自动回复周期\t\t60\n", "10.0.0.9", 5000, 60},
        {"自动回复IP地址\t\t10.0.0.9\n自动回复端口\t\t0\n自动回复周期\t\t0\n", "10.0.0.9", 16800, 10},
        {"自动回复IP地址\t\t10.0.0.9\n自动回复端口\t\t65536\n自动回复周期\t\t7201\n", "10.0.0.9", 16800,
         10},
        {"自动回复IP地址\t\t10.0.0.9\n自动回复端口\t\t65535\n自动回复周期\t\t7200\n", "10.0.0.9", 65535,
         7200},
        {"自动回复IP地址\t\t10.0.0.9\n自动回复端口\t\t1\n自动回复周期\t\t1\n", "10.0.0.9", 1, 1},
        {"自动回复IP地址\t\t\n自动回复端口\t\t5000\n自动回复周期\t\t60\n", "", 5000, 60},
        {"自动回复IP地址\t\tnowhere\n自动回复端口\t\t5000\n自动回复周期\t\t60\n", "", 5000, 60},
        {"自动回复IP地址\t\t10.0.0.9\n自动回复端口\t\tfast\n自动回复周期\t\t60\n", "10.0.0.9", 16800,
         10},  // "fast" is no number (-1) and then stands where the period label is expected
        // no address label: that token is dropped and N reads the next one
        {"自动回复周期\t\t60\n", "", 16800, 10},
        {"xyz\n自动回复周期\t\t30\n", "", 16800, 30},
        {"自动回复IP地址\t\t10.0.0.9\n自动回复周期\t\t60\n", "10.0.0.9", 16800, 10},
    };
    for (const Case& c : cases) {
        // Every case has an empty user password and the switch on. m_nEnable is therefore 1
        // throughout, and the report entries come right after.
        const Read read = ReadBytes(File(kUserHead + "用户密码\t\n\n自动回复开关\t\topen\n" + c.text));
        const IPReport& report = read.configuration->m_ipReport;
        EXPECT_EQ(report.m_nEnable, 1) << c.text;
        EXPECT_EQ(report.m_strIP, c.ip) << c.text;
        EXPECT_EQ(report.m_nPort, c.port) << c.text;
        EXPECT_EQ(report.m_nPeriod, c.period) << c.text;
    }
}

// The UART setting value gives config method 1, and any other value gives 0. The custom-protocol
// value gives work mode 1, and any other value gives 0. Values are kept as text with no range
// check, so "99999" stays. With no entries at all the defaults are "300", "0" and "1".
TEST(InfReader, BackgroundParameters) {
    struct Case {
        const char* text;
        int method, workMode, unitIdMode;
        const char *value1, *value2, *value3;
    };
    // The fifth case has no byte-count lines. Both counts read "256" and the unit-id mode stays 0.
    // In the sixth case, "no" with no unit id line gives mode 1 and m_strValue2 "1".
    const Case cases[] = {
        {"用户配置方式\t\t使用串口（UART）设置\n工作模式\t\tModbus_RTU模式\n响应超时时间\t\t500\n帧间间隔时间\t\t20\n",
         1, 0, 0, "500", "20", "1"},
        {"用户配置方式\t\tsomething\n工作模式\t\tother\n响应超时时间\t\t99999\n", 0, 0, 0, "99999", "0",
         "1"},  // values are stored as read; missing label: default
        {"用户配置方式\t\t使用PC配置软件设置\n工作模式\t\t自定义协议模式\n输入数据字节数\t\t12\n"
         "输出数据字节数\t\t34\n是否忽略单元标示符?\t\tno\n单元标示符\t\t5\n",
         0, 1, 1, "12", "5", "34"},
        {"用户配置方式\t\t使用PC配置软件设置\n工作模式\t\t自定义协议模式\n输入数据字节数\t\t12\n"
         "输出数据字节数\t\t34\n是否忽略单元标示符?\t\tyes\n",
         0, 1, 0, "12", "0", "34"},
        {"用户配置方式\t\t使用PC配置软件设置\n工作模式\t\t自定义协议模式\n是否忽略单元标示符?\t\tno\n", 0, 1,
         0, "256", "0", "256"},
        {"用户配置方式\t\t使用PC配置软件设置\n工作模式\t\t自定义协议模式\n输入数据字节数\t\t12\n"
         "输出数据字节数\t\t34\n是否忽略单元标示符?\t\tno\n",
         0, 1, 1, "12", "1", "34"},
        {"", 0, 0, 0, "300", "0", "1"},
    };
    for (const Case& c : cases) {
        const Read read =
            ReadBytes(File(kBackgroundHead + "用户密码\t\n管理员密码\t\n\n自动回复开关\t\tclosed\n\n" + c.text));
        EXPECT_EQ(read.mode, kBackgroundMode);
        const CParameter& p = read.configuration->m_parameter;
        EXPECT_EQ(p.m_nConfigMethod, c.method) << c.text;
        EXPECT_EQ(p.m_nWorkMode, c.workMode) << c.text;
        EXPECT_EQ(p.m_nUnitIdMode, c.unitIdMode) << c.text;
        EXPECT_EQ(p.m_strValue1, c.value1) << c.text;
        EXPECT_EQ(p.m_strValue2, c.value2) << c.text;
        EXPECT_EQ(p.m_strValue3, c.value3) << c.text;
    }
}

TEST(InfReader, UserFileIgnoresBackgroundEntries) {
    const Read read = ReadBytes(File(kUserHead + "用户密码\tu\n\n自动回复开关\t\tclosed\n\n"
                                                 "用户配置方式\t\t使用串口（UART）设置\n"));
    EXPECT_EQ(read.mode, kUserMode);
    // The UART line in a user file changes nothing: the config method keeps 0.
    EXPECT_EQ(read.configuration->m_parameter.m_nConfigMethod, 0);
}

TEST(InfReader, FileEndingEarlyLeavesTheLaterDefaults) {
    const std::string full = ReadFixture("background_rtu_report_open.inf");
    // The fixture is cut just before the mask label. The steps from the mask on, the report switch
    // and the background values all keep their defaults, while the mode read at the top is still
    // background.
    const std::string cut = full.substr(0, full.find(Gbk("子网掩码")));
    const Read read = ReadBytes(cut);
    const CConfiguration& c = *read.configuration;
    EXPECT_EQ(read.mode, kBackgroundMode);
    EXPECT_EQ(c.m_ethernet.m_strIP, "192.168.0.11");
    EXPECT_EQ(c.m_ethernet.m_strMask, "255.255.255.0");
    EXPECT_EQ(c.m_ipReport.m_nEnable, 0);
    EXPECT_EQ(c.m_parameter.m_strValue1, "300");
    // Cut in the middle of a label: that step and all later ones default.
    const Read half = ReadBytes(full.substr(0, full.find(Gbk("网络名称")) + 3));
    EXPECT_EQ(half.configuration->m_ethernet.m_strName, "Modbus_TCP");
    EXPECT_EQ(half.configuration->m_versions.firmware, "1.3");
}

// A token is stored as at most 127 bytes. Neither the 200-byte flag value nor the label with 200
// bytes glued to it equals a label, so the model code keeps 148206.
TEST(InfReader, LongTokensMatchNoLabel) {
    // A 200-byte flag value, a model-code label with 200 bytes glued to it,
    // and a 130-byte firmware value, which is cut to 127 bytes.
    const std::string tail(200, 'x');
    const std::string firmware(130, '7');
    const Read read = ReadBytes(Gbk("用户配置/后台配置标志\t\t") + tail + Gbk("\r\n产品型号代码") + tail +
                                "\t\t5\r\n" + Gbk("固件版本号\t\t") + firmware +
                                Gbk("\r\n配置文件版本号\t\t1.1\r\n"));
    EXPECT_EQ(read.mode, kUserMode);
    EXPECT_EQ(read.configuration->m_nModelCode, 148206);
    EXPECT_EQ(read.configuration->m_versions.firmware, "");  // "5" is no firmware label
    const Read value = ReadBytes(Gbk("产品型号代码\t\t5\r\n固件版本号\t\t") + firmware +
                                 Gbk("\r\n配置文件版本号\t\t1.1\r\n"));
    // The model-code label here is the file's first token, so the flag step takes and drops it.
    // The model code then keeps its default.
    EXPECT_EQ(value.configuration->m_nModelCode, 148206);  // the first token was the flag's
    const Read cut = ReadBytes(Gbk("用户配置/后台配置标志\t\t用户配置\r\n产品型号代码\t\t5\r\n固件版本号\t\t") +
                               firmware + Gbk("\r\n配置文件版本号\t\t1.1\r\n"));
    // With valid labels, the 130-byte firmware is kept as its first 127 bytes. The file version
    // still reads "1.1", so the 3 cut bytes are not read as the next token.
    EXPECT_EQ(cut.configuration->m_nModelCode, 5);
    EXPECT_EQ(cut.configuration->m_versions.firmware, firmware.substr(0, 127));
    EXPECT_EQ(cut.configuration->m_versions.fileVersion, "1.1");
}

TEST(InfTokenStream, TokensNumbersAndCuts) {
    // Spaces, tabs, CRs and LFs all separate tokens, and blank lines count for nothing. ReadNumber
    // stops inside "-12x" and "0042" rather than taking the whole word.
    InfTokenStream in(" a\tb\r\n\r\nc  -12x +y 0042 z");
    EXPECT_EQ(in.ReadToken(), "a");
    EXPECT_EQ(in.ReadToken(), "b");
    EXPECT_EQ(in.ReadToken(), "c");
    EXPECT_EQ(in.ReadNumber(), -12);
    EXPECT_EQ(in.ReadToken(), "x");
    EXPECT_EQ(in.ReadNumber(), -1);  // the sign is consumed, no digit follows
    EXPECT_EQ(in.ReadToken(), "y");
    EXPECT_EQ(in.ReadNumber(), 42);
    EXPECT_FALSE(in.AtEnd());
    // "z" has no digit, so ReadNumber returns -1 and leaves it in place for ReadToken.
    EXPECT_EQ(in.ReadNumber(), -1);
    EXPECT_EQ(in.ReadToken(), "z");
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(in.ReadToken(), "");
    EXPECT_EQ(in.ReadNumber(), -1);

    // A cut never splits a double-byte character: 126 ASCII bytes and then
    // a GBK character give a 126-byte token.
    const std::string text = std::string(126, 'a') + Gbk("中中") + " next";
    InfTokenStream cut(text);
    EXPECT_EQ(cut.ReadToken(), std::string(126, 'a'));
    EXPECT_EQ(cut.ReadToken(), "next");
}

// Each golden file holds its expected configuration and header. The fixture is read, and every
// field is compared with those.
TEST(InfRoundTrip, GoldenFilesReadBackToTheirConfigurations) {
    GoldenFile cases[] = {testing::UserNewExample(), testing::UserReportOpen(),
                          testing::BackgroundRtuReportOpen(),
                          testing::BackgroundCustomIgnoreUnitId(),
                          testing::BackgroundCustomUnitId()};
    for (GoldenFile& golden : cases) {
        SCOPED_TRACE(golden.fixture);
        const Read read = ReadBytes(ReadFixture(golden.fixture));
        const CConfiguration& expected = *golden.configuration;
        const CConfiguration& c = *read.configuration;
        EXPECT_EQ(read.mode, golden.header.mode);
        EXPECT_EQ(c.m_nModelCode, expected.m_nModelCode);
        EXPECT_EQ(c.m_versions.firmware, golden.header.firmware);
        EXPECT_EQ(c.m_versions.fileVersion, expected.m_versions.fileVersion);
        EXPECT_EQ(c.m_ethernet.m_strName, golden.header.networkName);
        // documented loss: BOOTP reads back as DHCP
        EXPECT_EQ(c.m_ethernet.m_nIPMode, expected.m_ethernet.m_nIPMode == 2 ? 1 : expected.m_ethernet.m_nIPMode);
        EXPECT_EQ(c.m_ethernet.m_strIP, expected.m_ethernet.m_strIP);
        EXPECT_EQ(c.m_ethernet.m_strMask, expected.m_ethernet.m_strMask);
        EXPECT_EQ(c.m_ethernet.m_strGateway, expected.m_ethernet.m_strGateway);
        EXPECT_EQ(c.m_ethernet.m_strDNS1, expected.m_ethernet.m_strDNS1);
        EXPECT_EQ(c.m_ethernet.m_strDNS2, expected.m_ethernet.m_strDNS2);
        EXPECT_EQ(c.m_advance.m_strUserPassword, expected.m_advance.m_strUserPassword);
        EXPECT_EQ(c.m_advance.m_strAdminPassword,
                  read.mode == kBackgroundMode ? expected.m_advance.m_strAdminPassword : "");
        EXPECT_EQ(c.m_ipReport.m_nEnable, expected.m_ipReport.m_nEnable);
        EXPECT_EQ(c.m_ipReport.m_strIP, expected.m_ipReport.m_strIP);
        EXPECT_EQ(c.m_ipReport.m_nPort, expected.m_ipReport.m_nPort);
        EXPECT_EQ(c.m_ipReport.m_nPeriod, expected.m_ipReport.m_nPeriod);
        if (read.mode == kBackgroundMode) {
            const CParameter& p = c.m_parameter;
            const CParameter& e = expected.m_parameter;
            EXPECT_EQ(p.m_nConfigMethod, e.m_nConfigMethod);
            EXPECT_EQ(p.m_nWorkMode, e.m_nWorkMode);
            EXPECT_EQ(p.m_nUnitIdMode, e.m_nUnitIdMode);
            EXPECT_EQ(p.m_strValue1, e.m_strValue1);
            // m_strValue2 is compared only for RTU mode or when the unit id is not ignored, and
            // m_strValue3 only in custom mode, as in BackgroundParameters.
            if (e.m_nWorkMode == 0 || e.m_nUnitIdMode == 1) {
                EXPECT_EQ(p.m_strValue2, e.m_strValue2);
            }
            if (e.m_nWorkMode == 1) {
                EXPECT_EQ(p.m_strValue3, e.m_strValue3);
            }
        }
        // and written again, the same bytes
        const InfHeader again{read.mode, c.m_versions.firmware, c.m_ethernet.m_strName};
        // BOOTP (IP mode 2) reads back as DHCP (1), so those files cannot give back the same bytes
        // and are left out of the byte comparison.
        if (expected.m_ethernet.m_nIPMode != 2) {
            EXPECT_EQ(WriteInf(c, again, ChineseFileLabels()), ReadFixture(golden.fixture));
        }
    }
}

TEST(InfRoundTrip, EitherLabelSetReadsTheSameConfiguration) {
    // Whatever the interface language, a file written under either one reads
    // back with every value: passwords, report settings, background values.
    GoldenFile cases[] = {testing::UserReportOpen(), testing::BackgroundRtuReportOpen(),
                          testing::BackgroundCustomUnitId()};
    // The third fixture gets an open report with its own address, port and period, so that report
    // entries are also read back in a custom-mode file. This lets the check below expect m_nEnable
    // to be 1 for every case.
    cases[2].configuration->m_ipReport.m_nEnable = 1;
    cases[2].configuration->m_ipReport.m_strIP = "172.16.0.200";
    cases[2].configuration->m_ipReport.m_nPort = 17000;
    cases[2].configuration->m_ipReport.m_nPeriod = 30;
    const struct {
        const char* name;
        FileLabels labels;
    } labelSets[] = {{"Chinese labels", ChineseFileLabels()}, {"English labels", EnglishFileLabels()}};
    // ScopedLanguage sets the interface language for this scope only. Each pass then writes every
    // fixture with both label sets.
    for (const Language interface : {Language::kChinese, Language::kEnglish}) {
        const testing::ScopedLanguage language(interface);
        for (const GoldenFile& golden : cases) {
            for (const auto& set : labelSets) {
                SCOPED_TRACE(std::string(golden.fixture) + ", " + set.name + ", interface " +
                             std::string(LanguageCode(interface)));
                const CConfiguration& e = *golden.configuration;
                // The bytes come from the writer rather than a fixture, so the English label set
                // is read here exactly as the Chinese one.
                const Read read = ReadBytes(WriteInf(e, golden.header, set.labels));
                const CConfiguration& c = *read.configuration;
                EXPECT_EQ(read.mode, golden.header.mode);
                EXPECT_EQ(c.m_advance.m_strUserPassword, e.m_advance.m_strUserPassword);
                EXPECT_EQ(c.m_advance.m_strAdminPassword,
                          read.mode == kBackgroundMode ? e.m_advance.m_strAdminPassword : "");
                EXPECT_EQ(c.m_ipReport.m_nEnable, 1);
                EXPECT_EQ(c.m_ipReport.m_strIP, e.m_ipReport.m_strIP);
                EXPECT_EQ(c.m_ipReport.m_nPort, e.m_ipReport.m_nPort);
                EXPECT_EQ(c.m_ipReport.m_nPeriod, e.m_ipReport.m_nPeriod);
                EXPECT_EQ(c.m_parameter.m_nWorkMode, e.m_parameter.m_nWorkMode);
                EXPECT_EQ(c.m_parameter.m_strValue1, e.m_parameter.m_strValue1);
                EXPECT_EQ(c.m_parameter.m_strValue2, e.m_parameter.m_strValue2);
                EXPECT_EQ(c.m_parameter.m_strValue3, e.m_parameter.m_strValue3);
                // Every other value too: written again with the Chinese labels,
                // the golden Chinese file (BOOTP reads back as DHCP).
                if (e.m_ethernet.m_nIPMode != 2) {
                    const InfHeader again{read.mode, c.m_versions.firmware,
                                          c.m_ethernet.m_strName};
                    // Writing both the read-back and the expected configuration with Chinese
                    // labels compares all remaining fields at once, without listing them.
                    EXPECT_EQ(WriteInf(c, again, ChineseFileLabels()),
                              WriteInf(e, golden.header, ChineseFileLabels()));
                }
            }
        }
    }
}

TEST(InfRoundTrip, EnglishLabelsFixtureReadsWhole) {
    // An English-labelled fixture on disk must read through to its last values: both passwords,
    // the switch and the first background value.
    const Read english = ReadBytes(ReadFixture("background_rtu_english_labels.inf"));
    EXPECT_EQ(english.configuration->m_advance.m_strUserPassword, "user");
    EXPECT_EQ(english.configuration->m_advance.m_strAdminPassword, "admin");
    EXPECT_EQ(english.configuration->m_ipReport.m_nEnable, 1);
    EXPECT_EQ(english.configuration->m_parameter.m_strValue1, "500");
}

TEST(InfRoundTrip, LimitsAndBlanksAreTheDocumentedLosses) {
    CConfiguration configuration;
    // Starts from the new-file defaults for background mode. Then one name and one password are
    // set just over the 20-byte limit, and the other just at it.
    ApplyNewConfigurationDefaults(configuration, kBackgroundMode);
    configuration.m_advance.m_strUserPassword = std::string(21, 'p');
    configuration.m_advance.m_strAdminPassword = std::string(20, 'a');
    const std::string bytes =
        WriteInf(configuration, {kBackgroundMode, "1.0", std::string(21, 'n')}, ChineseFileLabels());
    const Read read = ReadBytes(bytes);
    // The 21-byte name and user password read back as the default name and an empty password,
    // while the 20-byte admin password survives. The writer keeps all three as given, and the
    // reader applies the limit.
    EXPECT_EQ(read.configuration->m_ethernet.m_strName, "Modbus_TCP");
    EXPECT_EQ(read.configuration->m_advance.m_strUserPassword, "");
    EXPECT_EQ(read.configuration->m_advance.m_strAdminPassword, std::string(20, 'a'));
}

}  // namespace
}  // namespace kvr
