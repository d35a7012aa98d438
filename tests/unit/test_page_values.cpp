// The value rules of the configuration pages: the atoi reading of typed
// numbers, the address repair, the background repairs and replacements.
#include <gtest/gtest.h>

#include <climits>

#include "flow/page_values.h"

namespace kvr {
namespace {


TEST(AddressRepair, LooksOnlyAtPieceLengths) {
    // A text is kept when it splits on dots into at most four pieces, each no longer than three
    // characters, and only the lengths are checked. So "999.abc.0.1" and "..." (four empty pieces)
    // are kept, while "1234" and "" are not.
    const std::pair<const char*, bool> cases[] = {
        {"", false},           {"1234", false},        {"123", true},
        {"192.168.0.1", true}, {"1.2", true},          {"999.abc.0.1", true},
        {"1234.1.1.1", false}, {"1.2.3.1000", false},  {"...", true},
        {"1.2.3.4.5", false},  // more than four pieces cannot be an address
    };
    for (const auto& [text, kept] : cases) EXPECT_EQ(AddressTextKept(text), kept) << text;
}

TEST(AddressRepair, EthernetRepairsMethodAndEachAddress) {
    CEthernet ethernet;
    ethernet.m_nIPMode = 2;
    ethernet.m_strIP = "";
    ethernet.m_strMask = "2552";
    ethernet.m_strGateway = "10.0";
    ethernet.m_strDNS1 = "8888.8.8.8";
    ethernet.m_strDNS2 = "1.1.1.1";
    RepairEthernet(ethernet);
    EXPECT_EQ(ethernet.m_nIPMode, 1);
    EXPECT_EQ(ethernet.m_strIP, "192.168.0.11");
    EXPECT_EQ(ethernet.m_strMask, "255.255.255.0");
    EXPECT_EQ(ethernet.m_strGateway, "10.0");
    EXPECT_EQ(ethernet.m_strDNS1, "0.0.0.0");
    EXPECT_EQ(ethernet.m_strDNS2, "1.1.1.1");

    // Mode 0 is kept on a second repair of the already repaired addresses.
    ethernet.m_nIPMode = 0;
    RepairEthernet(ethernet);
    EXPECT_EQ(ethernet.m_nIPMode, 0);
}

TEST(BackgroundRepair, RepairsMethodModeAndTheModesValues) {
    CParameter rtu;
    rtu.m_nConfigMethod = 5;
    rtu.m_nWorkMode = 2;
    rtu.m_strValue1 = "9";
    rtu.m_strValue2 = "-1";
    rtu.m_strValue3 = "999";  // not a value of RTU mode: untouched
    // Method 5 and work mode 2 both become 0. In the RTU values, "9" is below the range and
    // becomes "300", and "-1" becomes "0".
    RepairBackgroundParameters(rtu);
    EXPECT_EQ(rtu.m_nConfigMethod, 0);
    EXPECT_EQ(rtu.m_nWorkMode, 0);
    EXPECT_EQ(rtu.m_strValue1, "300");
    EXPECT_EQ(rtu.m_strValue2, "0");
    EXPECT_EQ(rtu.m_strValue3, "999");

    CParameter custom;
    custom.m_nConfigMethod = 1;
    custom.m_nWorkMode = 1;
    custom.m_strValue1 = "257";
    custom.m_strValue2 = "248";
    custom.m_strValue3 = "0";
    // In work mode 1, "257" is capped to "256", "248" becomes "1" and "0" stays.
    RepairBackgroundParameters(custom);
    EXPECT_EQ(custom.m_nConfigMethod, 1);
    EXPECT_EQ(custom.m_strValue1, "256");
    EXPECT_EQ(custom.m_strValue2, "1");
    EXPECT_EQ(custom.m_strValue3, "0");

    CParameter inRange;
    inRange.m_strValue1 = "60000";
    inRange.m_strValue2 = "60000";
    // 60000 is the top of both RTU ranges, so neither value changes.
    RepairBackgroundParameters(inRange);
    EXPECT_EQ(inRange.m_strValue1, "60000");
    EXPECT_EQ(inRange.m_strValue2, "60000");
}

TEST(BackgroundReplacement, FollowsTheRangesOfEachMode) {
    using V = BackgroundValue;
    struct Case {
        int mode;
        V value;
        const char* typed;
        const char* replacement;  // nullptr: accepted
    };
    // Mode 0: the first value accepts 10..60000 and is otherwise "300"; the second accepts
    // 0..60000 and is otherwise "0". Mode 1: the first accepts 0..256 and is otherwise "256"; the
    // second accepts 1..247 and is otherwise "1"; the third accepts 0..256 and is otherwise "256".
    // Empty text is always replaced, and "12ab" is accepted because it is read as 12.
    const Case cases[] = {
        {0, V::kFirst, "9", "300"},      {0, V::kFirst, "10", nullptr},
        {0, V::kFirst, "60000", nullptr}, {0, V::kFirst, "60001", "300"},
        {0, V::kFirst, "", "300"},       {0, V::kSecond, "-1", "0"},
        {0, V::kSecond, "", "0"},        {0, V::kSecond, "0", nullptr},
        {0, V::kSecond, "60000", nullptr}, {0, V::kSecond, "60001", "0"},
        {1, V::kFirst, "0", nullptr},    {1, V::kFirst, "256", nullptr},
        {1, V::kFirst, "257", "256"},    {1, V::kFirst, "-1", "256"},
        {1, V::kFirst, "", "256"},       {1, V::kSecond, "0", "1"},
        {1, V::kSecond, "248", "1"},     {1, V::kSecond, "247", nullptr},
        {1, V::kSecond, "", "1"},        {1, V::kThird, "257", "256"},
        {1, V::kThird, "0", nullptr},    {0, V::kThird, "", "256"},
        {1, V::kFirst, "12ab", nullptr},
    };
    for (const Case& c : cases) {
        // An empty result means the typed text is accepted; otherwise it holds the text that
        // replaces it.
        const auto replacement = BackgroundValueReplacement(c.mode, c.value, c.typed);
        if (c.replacement == nullptr) {
            EXPECT_FALSE(replacement) << c.mode << " " << c.typed;
        } else {
            ASSERT_TRUE(replacement) << c.mode << " " << c.typed;
            EXPECT_EQ(*replacement, c.replacement);
        }
    }
}

}  // namespace
}  // namespace kvr
