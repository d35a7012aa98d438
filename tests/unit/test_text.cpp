// The text table and the GBK conversion at the edge.
#include <gtest/gtest.h>

#include "res/gbk.h"
#include "res/text_ids.h"
#include "res/text_table.h"
#include "support/scoped_language.h"

namespace kvr {
namespace {

// Ids come from the text table; the same id may mean something else among the string resources.
TEST(TextTable, LooksUpTextsById) {
    struct Case {
        TextId id;
        const char* utf8;
    };
    const Case cases[] = {
        {4177, "搜索设备"}, {4189, "新建"},     {8000, "其它设备"}, {8003, "无"},
        {8002, "有"},       {186, "KVR-508_V10_UM.chm"}, {1, "关于 KVR-508"},
        {2, "KVR-508 %1 版"}, {4116, "文件不存在!"},
    };
    for (const Case& c : cases) EXPECT_EQ(TextUtf8(c.id), c.utf8) << c.id;
}

// Both a negative id and one past every entry give an empty text rather than failing.
TEST(TextTable, UnknownIdGivesEmptyText) {
    EXPECT_EQ(TextUtf8(-5), "");
    EXPECT_EQ(TextUtf8(999999), "");
    EXPECT_EQ(Text(999999), "");
}

// Id 101 gives different texts in the two tables, which shows they are looked up separately.
TEST(TextTable, StringResourcesAreATableOfTheirOwn) {
    EXPECT_EQ(StringResourceUtf8(101), "关于 KVR-508(&A)...");
    EXPECT_EQ(TextUtf8(101), "指定IP地址搜索设备");
    EXPECT_EQ(StringResourceUtf8(111), "用户密码");
    EXPECT_EQ(StringResourceUtf8(162), "管理员密码");
}

// Text returns GBK bytes, while TextUtf8 returns UTF-8 for the same id.
TEST(TextTable, TextIsServedAsGbk) {
    // "有" is B3 D0 in GBK.
    EXPECT_EQ(Text(8002), "\xD3\xD0");
}

TEST(TextTable, EveryIdHasChineseAndEnglish) {
    // 181 is the note below the unit identifier, empty on purpose in both.
    const struct {
        const char* table;
        std::span<const TextEntry> entries;
    } tables[] = {{"text table", TextTableEntries()}, {"string resources", StringResourceEntries()}};
    for (const auto& table : tables) {
        for (const TextEntry& entry : table.entries) {
            SCOPED_TRACE(std::string(table.table) + " " + std::to_string(entry.id));
            ASSERT_NE(entry.chinese, nullptr);
            ASSERT_NE(entry.english, nullptr);
            // The note is exempt only in the text table; the tables are told apart by comparing
            // the spans' data pointers.
            if (entry.id == text::kRtuUnitNote && table.entries.data() == TextTableEntries().data()) {
                EXPECT_STREQ(entry.chinese, "");
                EXPECT_STREQ(entry.english, "");
                continue;
            }
            EXPECT_STRNE(entry.chinese, "");
            EXPECT_STRNE(entry.english, "");
            // English texts are plain ASCII (no Chinese glyph slips into the
            // English interface), and survive the GBK edge unchanged.
            for (const char* c = entry.english; *c != '\0'; ++c) {
                // Any byte of 0x80 or above would be part of a multi-byte character.
                EXPECT_LT(static_cast<unsigned char>(*c), 0x80) << entry.english;
            }
        }
    }
}

// An explicit Language argument wins over the current language, while calls without one follow the
// scoped setting.
TEST(TextTable, LookupsFollowTheChosenLanguage) {
    EXPECT_EQ(TextUtf8(text::kSearchDevices, Language::kChinese), "搜索设备");
    EXPECT_EQ(TextUtf8(text::kSearchDevices, Language::kEnglish), "Search devices");
    EXPECT_EQ(StringResourceUtf8(text::kStrUserPasswordLabel, Language::kEnglish), "Password");
    {
        const testing::ScopedLanguage english(Language::kEnglish);
        EXPECT_EQ(TextUtf8(text::kOtherDevice), "Other device");
        EXPECT_EQ(Text(text::kPasswordYes), "Yes");
        EXPECT_EQ(StringResourceUtf8(text::kStrAdminPasswordLabel), "Admin_Password");
    }
    // Once the ScopedLanguage is gone, lookups without a language are back in Chinese.
    EXPECT_EQ(TextUtf8(text::kOtherDevice), "其它设备");
}

// LC_ALL is consulted first, then LC_MESSAGES, then LANG, and an empty value counts as unset; a zh
// locale of any region gives Chinese, and anything else, "C" or nothing gives English.
TEST(Language, LocaleRule) {
    const struct {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        Language expected;
    } cases[] = {
        {nullptr, nullptr, "zh_CN.UTF-8", Language::kChinese},
        {nullptr, nullptr, "zh_TW.Big5", Language::kChinese},
        {nullptr, nullptr, "en_US.UTF-8", Language::kEnglish},
        {nullptr, nullptr, "de_DE.UTF-8", Language::kEnglish},
        {nullptr, nullptr, nullptr, Language::kEnglish},
        {nullptr, nullptr, "C", Language::kEnglish},
        {"", "", "zh_CN.GBK", Language::kChinese},              // empty counts as unset
        {"en_GB.UTF-8", "zh_CN.UTF-8", "zh_CN.UTF-8", Language::kEnglish},  // LC_ALL first
        {"zh_CN.UTF-8", nullptr, "en_US.UTF-8", Language::kChinese},
        {nullptr, "zh_CN.UTF-8", "en_US.UTF-8", Language::kChinese},  // then LC_MESSAGES
        {nullptr, "en_US.UTF-8", "zh_CN.UTF-8", Language::kEnglish},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LanguageFromLocale(c.lcAll, c.lcMessages, c.lang), c.expected)
            << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-") << " "
            << (c.lang ? c.lang : "-");
    }
}

TEST(Language, Codes) {
    EXPECT_EQ(ParseLanguageCode("zh"), Language::kChinese);
    EXPECT_EQ(ParseLanguageCode("en"), Language::kEnglish);
    // Only the exact lowercase codes "zh" and "en" parse; case variants, regions and other
    // languages give nullopt.
    for (const char* bad : {"", "ZH", "zh_CN", "de", "english"}) {
        EXPECT_EQ(ParseLanguageCode(bad), std::nullopt) << bad;
    }
    EXPECT_EQ(LanguageCode(Language::kChinese), "zh");
    EXPECT_EQ(LanguageCode(Language::kEnglish), "en");
}

TEST(Gbk, RoundTripAndByteLengths) {
    const std::string tenChinese = "一二三四五六七八九十";
    const std::string gbk = Utf8ToGbk(tenChinese);
    // Each Chinese character takes two GBK bytes, so ten give 20.
    EXPECT_EQ(gbk.size(), 20u);
    EXPECT_EQ(GbkLength(tenChinese), 20u);
    EXPECT_EQ(GbkToUtf8(gbk), tenChinese);
    EXPECT_EQ(GbkLength("Modbus_TCP"), 10u);
    EXPECT_EQ(Utf8ToGbk("Modbus_TCP"), "Modbus_TCP");
    // Two Chinese characters and one ASCII letter give 2 + 2 + 1 = 5 bytes.
    EXPECT_EQ(GbkLength("网关A"), 5u);
}

TEST(Gbk, InvalidDeviceBytesShowAsReplacementCharacters) {
    // A lone lead byte and an invalid trail byte, as a gateway might send.
    const std::string bytes = std::string("ab\x81", 3) + std::string("\xFF", 1) + "c";
    const std::string shown = GbkToUtf8(bytes);
    EXPECT_EQ(shown.substr(0, 2), "ab");
    EXPECT_NE(shown.find("\xEF\xBF\xBD"), std::string::npos);
    // The bad bytes do not stop decoding: the 'c' after them still comes through.
    EXPECT_EQ(shown.back(), 'c');
}

TEST(Gbk, CharacterOutsideGbkBecomesQuestionMark) {
    // A character that GBK cannot encode becomes one '?' while its neighbours are kept.
    EXPECT_EQ(Utf8ToGbk("a\xF0\x9F\x98\x80" "b"), "a?b");  // an emoji
}

}  // namespace
}  // namespace kvr
