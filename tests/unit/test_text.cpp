// The text table and the GBK conversion at the edge.
#include <gtest/gtest.h>

#include "res/gbk.h"
#include "res/text_ids.h"
#include "res/text_table.h"

namespace kvr {
namespace {

TEST(TextTable, LooksUpTextsById) {
    struct Case {
        TextId id;
        const char* utf8;
    };
    const Case cases[] = {
        {4177, "搜索设备"}, {4189, "新建"},     {8000, "其它设备"}, {2001, "无"},
        {4010, "有"},       {186, "KVR-508_V10_UM.chm"}, {1, "关于 KVR-508"},
        {2, "KVR-508 1.1.0 版"}, {4116, "文件不存在!"},
    };
    for (const Case& c : cases) EXPECT_EQ(TextUtf8(c.id), c.utf8) << c.id;
}

TEST(TextTable, UnknownIdGivesEmptyText) {
    EXPECT_EQ(TextUtf8(-5), "");
    EXPECT_EQ(TextUtf8(999999), "");
    EXPECT_EQ(Text(999999), "");
}

TEST(TextTable, StringResourcesAreATableOfTheirOwn) {
    EXPECT_EQ(StringResourceUtf8(101), "关于 KVR-508(&A)...");
    EXPECT_EQ(TextUtf8(101), "指定IP地址搜索设备");
    EXPECT_EQ(StringResourceUtf8(111), "用户密码");
    EXPECT_EQ(StringResourceUtf8(162), "管理员密码");
}

TEST(TextTable, TextIsServedAsGbk) {
    // "有" is B3 D0 in GBK.
    EXPECT_EQ(Text(8002), "\xD3\xD0");
}

TEST(Gbk, RoundTripAndByteLengths) {
    const std::string tenChinese = "一二三四五六七八九十";
    const std::string gbk = Utf8ToGbk(tenChinese);
    EXPECT_EQ(gbk.size(), 20u);
    EXPECT_EQ(GbkLength(tenChinese), 20u);
    EXPECT_EQ(GbkToUtf8(gbk), tenChinese);
    EXPECT_EQ(GbkLength("Modbus_TCP"), 10u);
    EXPECT_EQ(Utf8ToGbk("Modbus_TCP"), "Modbus_TCP");
    EXPECT_EQ(GbkLength("网关A"), 5u);
}

TEST(Gbk, InvalidDeviceBytesShowAsReplacementCharacters) {
    // A lone lead byte and an invalid trail byte, as a gateway might send.
    const std::string bytes = std::string("ab\x81", 3) + std::string("\xFF", 1) + "c";
    const std::string shown = GbkToUtf8(bytes);
    EXPECT_EQ(shown.substr(0, 2), "ab");
    EXPECT_NE(shown.find("\xEF\xBF\xBD"), std::string::npos);
    EXPECT_EQ(shown.back(), 'c');
}

TEST(Gbk, CharacterOutsideGbkBecomesQuestionMark) {
    EXPECT_EQ(Utf8ToGbk("a\xF0\x9F\x98\x80" "b"), "a?b");  // an emoji
}

}  // namespace
}  // namespace kvr
