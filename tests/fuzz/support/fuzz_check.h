#pragma once
// What the fuzz targets share: a property check that aborts (so libFuzzer
// keeps the input as a crash and prints it), the text-length limits of a
// configuration record, and a field-by-field comparison of the settings that
// the configuration blocks and the *.inf file carry.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "model/configuration.h"

// Aborts with the failed condition and |what| (a field name, or "").
#define KVR_FUZZ_CHECK(condition, what)                                                   \
    do {                                                                                  \
        if (!(condition)) {                                                               \
            std::fprintf(stderr, "property failed at %s:%d: %s [%s]\n", __FILE__, __LINE__, \
                         #condition, std::string(what).c_str());                          \
            std::abort();                                                                 \
        }                                                                                 \
    } while (0)

namespace kvr::fuzz {

// Network name and passwords: 20 bytes on the wire, in the file and on the pages.
inline constexpr std::size_t kTextFieldBytes = 20;

inline bool HasZeroByte(std::string_view text) {
    return text.find('\0') != std::string_view::npos;
}

// The name and the passwords fit their 20-byte fields and carry no zero byte
// (which would end them early on the wire).
inline void CheckTextLimits(const CConfiguration& c) {
    for (const std::string* text : {&c.m_ethernet.m_strName, &c.m_advance.m_strUserPassword,
                                    &c.m_advance.m_strAdminPassword}) {
        KVR_FUZZ_CHECK(text->size() <= kTextFieldBytes, *text);
        KVR_FUZZ_CHECK(!HasZeroByte(*text), *text);
    }
}

// Which groups of settings a comparison looks at.
struct Compared {
    bool parameterValues = true;  // m_strValue1..3 and m_nUnitIdMode
};

// The name of the first setting that differs, or "" when all are equal.
inline std::string FirstDifference(const CConfiguration& a, const CConfiguration& b,
                                   Compared compared = {}) {
#define KVR_FUZZ_SAME(member) \
    if (a.member != b.member) return #member;
    KVR_FUZZ_SAME(m_ethernet.m_strName)
    KVR_FUZZ_SAME(m_ethernet.m_nIPMode)
    KVR_FUZZ_SAME(m_ethernet.m_strIP)
    KVR_FUZZ_SAME(m_ethernet.m_strMask)
    KVR_FUZZ_SAME(m_ethernet.m_strGateway)
    KVR_FUZZ_SAME(m_ethernet.m_strDNS1)
    KVR_FUZZ_SAME(m_ethernet.m_strDNS2)
    KVR_FUZZ_SAME(m_advance.m_strUserPassword)
    KVR_FUZZ_SAME(m_advance.m_strAdminPassword)
    KVR_FUZZ_SAME(m_ipReport.m_nEnable)
    KVR_FUZZ_SAME(m_ipReport.m_strIP)
    KVR_FUZZ_SAME(m_ipReport.m_nPort)
    KVR_FUZZ_SAME(m_ipReport.m_nPeriod)
    KVR_FUZZ_SAME(m_parameter.m_nConfigMethod)
    KVR_FUZZ_SAME(m_parameter.m_nWorkMode)
    if (compared.parameterValues) {
        KVR_FUZZ_SAME(m_parameter.m_strValue1)
        KVR_FUZZ_SAME(m_parameter.m_strValue2)
        KVR_FUZZ_SAME(m_parameter.m_strValue3)
        KVR_FUZZ_SAME(m_parameter.m_nUnitIdMode)
    }
    KVR_FUZZ_SAME(m_nModelCode)
    KVR_FUZZ_SAME(m_versions.firmware)
    KVR_FUZZ_SAME(m_versions.fileVersion)
#undef KVR_FUZZ_SAME
    return {};
}

}  // namespace kvr::fuzz
