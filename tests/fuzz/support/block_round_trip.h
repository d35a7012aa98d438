#pragma once
// The properties both configuration-block targets check, for the block of
// one mode:
// - from the gateway's side: any reply fills a configuration only when it
//   holds the whole block; the block built from that configuration reads back
//   to it, apart from the documented losses (a report target of
//   255.255.255.255 reads as empty text and is written as 0.0.0.0; a work
//   mode is written as its low byte); a second trip changes nothing;
// - from the user's side: a configuration with arbitrary values builds a
//   block of the mode's size in which every byte the layout does not give is
//   zero, and reads back as the layout says (texts cut at 20 bytes and at a
//   zero byte, addresses as their four converted parts, the report on only
//   when enabled with a period, the background values as decimal numbers).

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "model/decimal_text.h"
#include "protocol/config_block.h"
#include "protocol/frame.h"
#include "support/fuzz_check.h"

namespace kvr::fuzz {

inline void CheckReplyRoundTrip(std::span<const std::uint8_t> reply, int mode) {
    CConfiguration first;
    const bool filled = proto::FillConfigurationFromBlock(reply, mode, first);
    KVR_FUZZ_CHECK(filled == (reply.size() >= proto::BlockSize(mode)), "block taken");
    if (!filled) {
        const CConfiguration fresh;
        KVR_FUZZ_CHECK(FirstDifference(first, fresh).empty(), "short block left untouched");
        return;
    }
    CheckTextLimits(first);

    const std::vector<std::uint8_t> built = proto::BuildWriteRequest(first, mode);
    KVR_FUZZ_CHECK(built.size() == proto::BlockSize(mode), "built size");
    CConfiguration second;
    KVR_FUZZ_CHECK(proto::FillConfigurationFromBlock(built, mode, second), "built block taken");

    const bool knownWorkMode = first.m_parameter.m_nWorkMode == 0 || first.m_parameter.m_nWorkMode == 1;
    if (first.m_ipReport.m_nEnable == 1 && first.m_ipReport.m_strIP.empty()) {
        KVR_FUZZ_CHECK(second.m_ipReport.m_strIP == "0.0.0.0", second.m_ipReport.m_strIP);
        second.m_ipReport.m_strIP.clear();
    }
    if (!knownWorkMode) {
        KVR_FUZZ_CHECK(second.m_parameter.m_nWorkMode == (first.m_parameter.m_nWorkMode & 0xFF),
                       "work mode low byte");
        second.m_parameter.m_nWorkMode = first.m_parameter.m_nWorkMode;
    }
    const std::string difference = FirstDifference(first, second, Compared{knownWorkMode});
    KVR_FUZZ_CHECK(difference.empty(), difference);

    // A second trip is exact.
    CConfiguration again;
    proto::FillConfigurationFromBlock(built, mode, again);
    CConfiguration third;
    proto::FillConfigurationFromBlock(proto::BuildWriteRequest(again, mode), mode, third);
    const std::string drift = FirstDifference(again, third);
    KVR_FUZZ_CHECK(drift.empty(), drift);
}

namespace built_block {

inline std::string Cut(const std::string& text) {
    const std::string field = text.substr(0, kTextFieldBytes);
    return field.substr(0, field.find('\0'));
}

inline std::string Dotted(const std::array<std::uint8_t, 4>& b) {
    char text[16];
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", b[0], b[1], b[2], b[3]);
    return text;
}

inline bool AllOnes(const std::array<std::uint8_t, 4>& b) {
    return b[0] == 0xFF && b[1] == 0xFF && b[2] == 0xFF && b[3] == 0xFF;
}

inline std::string Address(const std::string& text, const std::string& allOnesText) {
    const auto bytes = proto::DottedBytes(text);
    return AllOnes(bytes) ? allOnesText : Dotted(bytes);
}

inline std::string Decimal(const std::string& text) {
    return std::to_string(AtoiValue(text));
}

// Zero bytes of the layout: 92 to 94, 104 to 111 and 149 to 155 of the
// background block, and the values of the other work mode.
inline void CheckZeroBytes(const std::vector<std::uint8_t>& block, int workMode) {
    auto zero = [&](std::size_t from, std::size_t to) {
        for (std::size_t i = from; i <= to; ++i) KVR_FUZZ_CHECK(block[i] == 0, std::to_string(i));
    };
    zero(92, 94);
    zero(104, 111);
    zero(149, 155);
    if (workMode != 0) zero(116, 123);
    if (workMode != 1) zero(124, 148);
}

}  // namespace built_block

inline void CheckBuiltBlock(FuzzedDataProvider& in, int mode) {
    using namespace built_block;
    const bool background = mode == kBackgroundMode;
    CConfiguration source;
    auto text = [&] { return in.ConsumeRandomLengthString(48); };
    auto number = [&] {
        switch (in.ConsumeIntegralInRange<int>(0, 3)) {
            case 0: return in.ConsumeIntegralInRange<int>(-1, 3);
            case 1: return in.ConsumeIntegralInRange<int>(0, 70000);
            default: return in.ConsumeIntegral<int>();
        }
    };
    CEthernet& net = source.m_ethernet;
    net.m_nIPMode = number();
    net.m_strIP = text();
    net.m_strMask = text();
    net.m_strGateway = text();
    net.m_strDNS1 = text();
    net.m_strDNS2 = text();
    net.m_strName = text();
    source.m_advance.m_strUserPassword = text();
    source.m_advance.m_strAdminPassword = text();
    IPReport& report = source.m_ipReport;
    report.m_nEnable = number();
    report.m_strIP = text();
    report.m_nPort = number();
    report.m_nPeriod = number();
    CParameter& parameter = source.m_parameter;
    parameter.m_nConfigMethod = number();
    parameter.m_nWorkMode = number();
    parameter.m_strValue1 = text();
    parameter.m_strValue2 = text();
    parameter.m_strValue3 = text();
    parameter.m_nUnitIdMode = number();

    const std::vector<std::uint8_t> block = proto::BuildWriteRequest(source, mode);
    KVR_FUZZ_CHECK(block.size() == proto::BlockSize(mode), "size");
    const std::optional<proto::FrameHeader> header = proto::DecodeHeader(block);
    KVR_FUZZ_CHECK(header && header->command == proto::WriteCommand(mode) &&
                       header->length == block.size() - proto::kHeaderSize,
                   "header");
    if (background) CheckZeroBytes(block, parameter.m_nWorkMode);

    CConfiguration read;
    KVR_FUZZ_CHECK(proto::FillConfigurationFromBlock(block, mode, read), "taken");
    CheckTextLimits(read);

    CConfiguration expected;
    CEthernet& e = expected.m_ethernet;
    const unsigned ipMode = static_cast<unsigned>(net.m_nIPMode) & 0xFFu;
    e.m_nIPMode = ipMode <= 2 ? static_cast<int>(ipMode) : 1;
    e.m_strIP = Address(net.m_strIP, "192.168.0.11");
    e.m_strMask = Address(net.m_strMask, "255.255.255.0");
    e.m_strGateway = Address(net.m_strGateway, "192.168.0.1");
    e.m_strDNS1 = Address(net.m_strDNS1, "0.0.0.0");
    e.m_strDNS2 = Address(net.m_strDNS2, "0.0.0.0");
    expected.m_advance.m_strUserPassword = Cut(source.m_advance.m_strUserPassword);
    const int period = report.m_nPeriod & 0xFFFF;
    if (report.m_nEnable == 1 && period != 0) {
        expected.m_ipReport.m_nEnable = 1;
        expected.m_ipReport.m_strIP = Address(report.m_strIP, "");
        expected.m_ipReport.m_nPort = report.m_nPort & 0xFFFF;
        expected.m_ipReport.m_nPeriod = period;
    }
    if (background) {
        e.m_strName = Cut(net.m_strName);
        expected.m_advance.m_strAdminPassword = Cut(source.m_advance.m_strAdminPassword);
        CParameter& p = expected.m_parameter;
        p.m_nConfigMethod = parameter.m_nConfigMethod == 1 ? 1 : 0;
        p.m_nWorkMode = parameter.m_nWorkMode & 0xFF;
        if (parameter.m_nWorkMode == 0) {
            p.m_strValue1 = Decimal(parameter.m_strValue1);
            p.m_strValue2 = Decimal(parameter.m_strValue2);
        } else if (parameter.m_nWorkMode == 1) {
            p.m_strValue1 = Decimal(parameter.m_strValue1);
            p.m_strValue3 = Decimal(parameter.m_strValue3);
            int unitByte = 0;  // an unknown unit-identifier mode leaves the byte zero
            if (parameter.m_nUnitIdMode == 0) unitByte = 255;
            if (parameter.m_nUnitIdMode == 1) unitByte = AtoiValue(parameter.m_strValue2) & 0xFF;
            p.m_nUnitIdMode = unitByte == 255 ? 0 : 1;
            if (unitByte != 255) p.m_strValue2 = std::to_string(unitByte);
        } else if (p.m_nWorkMode == 0) {
            // Another work mode writes no values; its low byte may still read as RTU.
            p.m_strValue1 = "0";
            p.m_strValue2 = "0";
        } else if (p.m_nWorkMode == 1) {
            p.m_strValue1 = "0";
            p.m_strValue3 = "0";
            p.m_nUnitIdMode = 1;
            p.m_strValue2 = "0";
        }
    }
    const std::string difference = FirstDifference(read, expected);
    KVR_FUZZ_CHECK(difference.empty(), difference);
}

}  // namespace kvr::fuzz
