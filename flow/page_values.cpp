/*
 * Checks the address and number texts of configuration pages and repairs them in place: a field
 * that breaks its rule takes a fixed replacement. The background values follow one set of ranges
 * per work mode, which RepairBackgroundParameters applies to a whole structure and
 * BackgroundValueReplacement to a single typed value.
 */
#include "flow/page_values.h"

#include <cstdint>

namespace kvr {

bool AddressTextKept(std::string_view text) {
    // Without a dot, text of 1 to 3 characters is kept, so "192" passes and "1921" does not.
    if (text.find('.') == std::string_view::npos) return !text.empty() && text.size() <= 3;
    int pieces = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = text.find('.', start);
        const std::size_t end = dot == std::string_view::npos ? text.size() : dot;
        // Only piece lengths are checked, not digits: an empty piece passes ("10..1"), and a fifth
        // piece fails, as in "1.2.3.4.5".
        if (end - start > 3) return false;
        if (++pieces > 4) return false;
        if (dot == std::string_view::npos) return true;
        start = dot + 1;
    }
}

void RepairAddressText(std::string& text, std::string_view replacement) {
    if (!AddressTextKept(text)) text = std::string(replacement);
}

void RepairEthernet(CEthernet& ethernet) {
    // Any IP mode other than 0 or 1 becomes 1.
    if (ethernet.m_nIPMode != 0 && ethernet.m_nIPMode != 1) ethernet.m_nIPMode = 1;
    RepairAddressText(ethernet.m_strIP, kReplacementIp);
    RepairAddressText(ethernet.m_strMask, kReplacementMask);
    RepairAddressText(ethernet.m_strGateway, kReplacementGateway);
    RepairAddressText(ethernet.m_strDNS1, kReplacementDns);
    RepairAddressText(ethernet.m_strDNS2, kReplacementDns);
}

void RepairBackgroundParameters(CParameter& parameter) {
    if (parameter.m_nConfigMethod != 0 && parameter.m_nConfigMethod != 1) {
        parameter.m_nConfigMethod = 0;
    }
    if (parameter.m_nWorkMode != 0 && parameter.m_nWorkMode != 1) parameter.m_nWorkMode = 0;
    auto outside = [](const std::string& text, int low, int high) {
        const int value = AtoiValue(text);
        return value < low || value > high;
    };
    // Each value outside its range takes the replacement of its work mode.
    // (Replaced by a fresh string: g++ 12 at -O3 takes an in-place assignment
    // of these short literals for an overlapping copy.)
    auto repair = [&outside](std::string& text, int low, int high, const char* replacement) {
        if (outside(text, low, high)) text = std::string(replacement);
    };
    // Work mode 0 checks two values and mode 1 checks three; in mode 0, m_strValue3 is left as it
    // is. Example: mode 0 with value1 "5" is below 10, so it becomes "300".
    if (parameter.m_nWorkMode == 0) {
        repair(parameter.m_strValue1, 10, 60000, "300");
        repair(parameter.m_strValue2, 0, 60000, "0");
    } else {
        repair(parameter.m_strValue1, 0, 256, "256");
        repair(parameter.m_strValue2, 1, 247, "1");
        repair(parameter.m_strValue3, 0, 256, "256");
    }
}

std::optional<std::string_view> BackgroundValueReplacement(int workMode, BackgroundValue value,
                                                          std::string_view typed) {
    struct Rule {
        int low;
        int high;
        std::string_view replacement;
    };
    const bool rtu = workMode == 0;
    // Starts as the third value's rule, which kFirst and kSecond then overwrite; in mode 1, a
    // first value of "300" lies outside 0 to 256 and yields "256".
    Rule rule{0, 256, "256"};  // the third value in either mode
    if (value == BackgroundValue::kFirst) rule = rtu ? Rule{10, 60000, "300"} : Rule{0, 256, "256"};
    if (value == BackgroundValue::kSecond) rule = rtu ? Rule{0, 60000, "0"} : Rule{1, 247, "1"};
    const int number = AtoiValue(typed);
    // Empty text always takes the replacement; nullopt means the typed text stands.
    if (typed.empty() || number < rule.low || number > rule.high) return rule.replacement;
    return std::nullopt;
}

}  // namespace kvr
