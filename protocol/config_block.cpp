/*
 * Maps a configuration record to and from the gateway's user and background blocks at fixed byte
 * offsets. Both directions share the network part. Background mode adds the name, two passwords,
 * the parameters and the report at 156; user mode adds one password and the report at 52. Reading
 * needs a reply already checked for length. Writing starts from an all-zero request, so any byte a
 * Put helper skips stays zero, and some fields are written at more offsets than they are read
 * from.
 */
#include "protocol/config_block.h"

#include <algorithm>

#include "model/decimal_text.h"
#include "model/dotted_address.h"
#include "model/gateway_models.h"

#include "protocol/frame.h"

namespace kvr::proto {
namespace {

using Bytes = std::span<const std::uint8_t>;

// Offsets shared by both blocks (the network part).
constexpr std::size_t kIpModeAt = 8;
constexpr std::size_t kAddressAt = 12;
constexpr std::size_t kMaskAt = 16;
constexpr std::size_t kGatewayAt = 20;
constexpr std::size_t kDns1At = 24;
constexpr std::size_t kDns2At = 28;
constexpr std::size_t kTextWidth = kBlockTextWidth;

// User block.
constexpr std::size_t kReportAtUser = 52;

// Background block.
constexpr std::size_t kNameAt = 32;
constexpr std::size_t kConfigMethodAt = 95;
constexpr std::size_t kConstantFFAt = 96;
constexpr std::size_t kConstant8At = 100;
constexpr std::size_t kWorkModeAt = 112;
constexpr std::size_t kRtuTimeoutAt = 116;
constexpr std::size_t kRtuIntervalAt = 120;
// The input count is written to all four of these slots and the output count to both of its slots;
// reading takes one slot of each, 128 and 140.
constexpr std::size_t kInputCountWrittenAt[] = {124, 128, 132, 136};
constexpr std::size_t kInputCountReadAt = 128;
constexpr std::size_t kOutputCountWrittenAt[] = {140, 144};
constexpr std::size_t kOutputCountReadAt = 140;
constexpr std::size_t kUnitIdAt = 148;
// Each report part is eight bytes, so 52 + 8 = 60 and 156 + 8 = 164: it ends its block.
constexpr std::size_t kReportAtBackground = 156;

// Report part, relative to its start: target address, port, period.
constexpr std::size_t kReportPortOffset = 4;
constexpr std::size_t kReportPeriodOffset = 6;

// The record holds 0 and 1 for the two configuration methods, which the block stores as 1 and 255;
// 255 in the unit-identifier byte means the identifier is ignored.
constexpr std::uint8_t kConfigMethodPc = 1;
constexpr std::uint8_t kConfigMethodSerial = 255;
constexpr std::uint8_t kUnitIdIgnored = 255;

std::string DecimalText(std::int32_t value) { return std::to_string(value); }

// "a.b.c.d", or |replacement| for 255.255.255.255.
std::string AddressText(Bytes block, std::size_t at, std::string_view replacement) {
    const std::array<std::uint8_t, 4> octets = {block[at], block[at + 1], block[at + 2], block[at + 3]};
    // The all-ones address is replaced by the field's default text rather than shown; the report
    // address passes an empty replacement.
    if (octets == std::array<std::uint8_t, 4>{0xFF, 0xFF, 0xFF, 0xFF}) return std::string(replacement);
    return FormatDottedBytes(octets);
}

// A zero-padded text field: up to its first zero byte, or all of it.
std::string FieldText(Bytes block, std::size_t at) {
    // The caller's length check guarantees these 20 bytes exist; a field with no zero byte yields
    // all 20 of them.
    const Bytes field = block.subspan(at, kTextWidth);
    const auto end = std::find(field.begin(), field.end(), std::uint8_t{0});
    return std::string(field.begin(), end);
}

void ReadNetwork(Bytes block, CEthernet& ethernet) {
    const std::uint32_t ipMode = GetU32(block, kIpModeAt);
    // Modes above 2 fall back to 1, so a stored 7 becomes 1; 0, 1 and 2 are kept.
    ethernet.m_nIPMode = ipMode <= 2 ? static_cast<int>(ipMode) : 1;
    ethernet.m_strIP = AddressText(block, kAddressAt, "192.168.0.11");
    ethernet.m_strMask = AddressText(block, kMaskAt, "255.255.255.0");
    ethernet.m_strGateway = AddressText(block, kGatewayAt, "192.168.0.1");
    ethernet.m_strDNS1 = AddressText(block, kDns1At, "0.0.0.0");
    ethernet.m_strDNS2 = AddressText(block, kDns2At, "0.0.0.0");
}

void ReadReport(Bytes block, std::size_t at, IPReport& report) {
    const std::uint16_t period = GetU16(block, at + kReportPeriodOffset);
    // A zero period is the off state, and the other report fields are then left as the record held
    // them.
    if (period == 0) {
        report.m_nEnable = 0;
        return;
    }
    report.m_nEnable = 1;
    report.m_strIP = AddressText(block, at, "");
    report.m_nPort = GetU16(block, at + kReportPortOffset);
    report.m_nPeriod = period;
}

void ReadParameters(Bytes block, CParameter& parameter) {
    switch (block[kConfigMethodAt]) {
        case kConfigMethodPc: parameter.m_nConfigMethod = 0; break;
        case kConfigMethodSerial: parameter.m_nConfigMethod = 1; break;
        default: break;  // keeps the default
    }
    const std::uint32_t workMode = GetU32(block, kWorkModeAt);
    // Every work mode is stored, but only modes 0 and 1 read values; for any other mode the value
    // texts stay as they were.
    parameter.m_nWorkMode = static_cast<int>(workMode);
    // The values are read as signed, so the bytes of 0xFFFFFFFF become -1 and the text "-1".
    auto signedAt = [&](std::size_t at) { return static_cast<std::int32_t>(GetU32(block, at)); };
    if (workMode == 0) {
        parameter.m_strValue1 = DecimalText(signedAt(kRtuTimeoutAt));
        parameter.m_strValue2 = DecimalText(signedAt(kRtuIntervalAt));
    } else if (workMode == 1) {
        parameter.m_strValue1 = DecimalText(signedAt(kInputCountReadAt));
        parameter.m_strValue3 = DecimalText(signedAt(kOutputCountReadAt));
        const std::uint8_t unitId = block[kUnitIdAt];
        // Any byte other than 255 is the identifier itself, so an identifier of 255 written with
        // mode 1 reads back as ignored.
        if (unitId == kUnitIdIgnored) {
            parameter.m_nUnitIdMode = 0;
        } else {
            parameter.m_nUnitIdMode = 1;
            parameter.m_strValue2 = DecimalText(unitId);
        }
    }
}

void PutAddress(std::span<std::uint8_t> block, std::size_t at, std::string_view text) {
    const auto bytes = DottedBytes(text);
    std::copy(bytes.begin(), bytes.end(), block.begin() + static_cast<std::ptrdiff_t>(at));
}

void PutText(std::span<std::uint8_t> block, std::size_t at, std::string_view text) {
    // Longer texts never reach here (pages and files refuse them); should one
    // come, it is cut at the field's width rather than spill into the next.
    const std::size_t n = std::min(text.size(), kTextWidth);
    for (std::size_t i = 0; i < n; ++i) block[at + i] = static_cast<std::uint8_t>(text[i]);
}

void PutNetwork(std::span<std::uint8_t> block, const CEthernet& ethernet) {
    // Only the fourth byte of the four-byte mode field is written, and the other three keep the
    // request's zero fill. Only the low byte of the mode is kept: 258 & 0xFF gives 2.
    block[kIpModeAt + 3] = static_cast<std::uint8_t>(ethernet.m_nIPMode & 0xFF);
    PutAddress(block, kAddressAt, ethernet.m_strIP);
    PutAddress(block, kMaskAt, ethernet.m_strMask);
    PutAddress(block, kGatewayAt, ethernet.m_strGateway);
    PutAddress(block, kDns1At, ethernet.m_strDNS1);
    PutAddress(block, kDns2At, ethernet.m_strDNS2);
}

void PutReport(std::span<std::uint8_t> block, std::size_t at, const IPReport& report) {
    if (report.m_nEnable != 1) return;  // all eight bytes stay zero
    PutAddress(block, at, report.m_strIP);
    // Port and period keep only their low 16 bits, so a period of 70000 goes out as 70000 - 65536
    // = 4464.
    PutU16(block, at + kReportPortOffset, static_cast<std::uint16_t>(report.m_nPort & 0xFFFF));
    PutU16(block, at + kReportPeriodOffset, static_cast<std::uint16_t>(report.m_nPeriod & 0xFFFF));
}

void PutParameters(std::span<std::uint8_t> block, const CParameter& parameter) {
    // A method other than 0 or 1 leaves the byte zero, which the reader maps to neither method.
    if (parameter.m_nConfigMethod == 0) block[kConfigMethodAt] = kConfigMethodPc;
    if (parameter.m_nConfigMethod == 1) block[kConfigMethodAt] = kConfigMethodSerial;
    // These two words are written in every background request, whatever the record holds.
    PutU32(block, kConstantFFAt, 0xFF);
    PutU32(block, kConstant8At, 8);
    // As with the IP mode, only the fourth byte of the mode field is set.
    block[kWorkModeAt + 3] = static_cast<std::uint8_t>(parameter.m_nWorkMode & 0xFF);
    auto putSigned = [&](std::size_t at, std::int32_t value) {
        PutU32(block, at, static_cast<std::uint32_t>(value));
    };
    if (parameter.m_nWorkMode == 0) {
        putSigned(kRtuTimeoutAt, AtoiValue(parameter.m_strValue1));
        putSigned(kRtuIntervalAt, AtoiValue(parameter.m_strValue2));
    } else if (parameter.m_nWorkMode == 1) {
        const std::int32_t input = AtoiValue(parameter.m_strValue1);
        for (std::size_t at : kInputCountWrittenAt) putSigned(at, input);
        const std::int32_t output = AtoiValue(parameter.m_strValue3);
        for (std::size_t at : kOutputCountWrittenAt) putSigned(at, output);
        // A unit-identifier mode other than 0 or 1 leaves the byte zero.
        if (parameter.m_nUnitIdMode == 0) {
            block[kUnitIdAt] = kUnitIdIgnored;
        } else if (parameter.m_nUnitIdMode == 1) {
            // Only the low byte is sent: an identifier of 300 goes out as 44.
            block[kUnitIdAt] = static_cast<std::uint8_t>(AtoiValue(parameter.m_strValue2) & 0xFF);
        }
    }
}

}  // namespace

bool IsBlockLayoutKnown(int modelCode) {
    const GatewayModel* model = FindGatewayModel(static_cast<std::uint32_t>(modelCode));
    // A code the model table does not know counts as laid out here; only a known model marked not
    // configurable is refused.
    return model == nullptr || model->configurable;
}

// Any mode other than the background one gets the user commands, and likewise the user block size
// below.
std::uint32_t ReadCommand(int mode) {
    return mode == kBackgroundMode ? READ_CMD_BACKGROUND : READ_CMD_USER;
}

std::uint32_t WriteCommand(int mode) {
    return mode == kBackgroundMode ? WRITE_CMD_BACKGROUND : WRITE_CMD_USER;
}

std::vector<std::uint8_t> BuildReadRequest(int mode) { return BuildFrame(ReadCommand(mode), {}); }

bool IsWriteConfirmed(std::span<const std::uint8_t> answer, int mode) {
    return ReplyMatches(answer, WriteCommand(mode));
}

std::size_t BlockSize(int mode) {
    return mode == kBackgroundMode ? kBackgroundBlockSize : kUserBlockSize;
}

bool FillConfigurationFromBlock(std::span<const std::uint8_t> reply, int mode,
                                CConfiguration& configuration) {
    // Checking the length first keeps every fixed-offset read below inside |reply|.
    if (reply.size() < BlockSize(mode)) return false;
    ReadNetwork(reply, configuration.m_ethernet);
    if (mode == kBackgroundMode) {
        configuration.m_ethernet.m_strName = FieldText(reply, kNameAt);
        configuration.m_advance.m_strUserPassword = FieldText(reply, kUserPasswordAtBackground);
        configuration.m_advance.m_strAdminPassword = FieldText(reply, kAdminPasswordAt);
        ReadParameters(reply, configuration.m_parameter);
        ReadReport(reply, kReportAtBackground, configuration.m_ipReport);
    } else {
        configuration.m_advance.m_strUserPassword = FieldText(reply, kUserPasswordAtUser);
        ReadReport(reply, kReportAtUser, configuration.m_ipReport);
    }
    return true;
}

std::vector<std::uint8_t> BuildWriteRequest(const CConfiguration& configuration, int mode) {
    const bool background = mode == kBackgroundMode;
    // The zero fill is what leaves unset fields, an off report and unused bytes as zero.
    std::vector<std::uint8_t> request(BlockSize(mode), 0);
    const std::span<std::uint8_t> block(request);
    PutU32(block, 0, WriteCommand(mode));
    // The length counts the bytes after the header: 60 gives 52 and 164 gives 156.
    PutU32(block, 4, static_cast<std::uint32_t>(request.size() - kHeaderSize));
    PutNetwork(block, configuration.m_ethernet);
    if (background) {
        // The name at 32 spans 20 bytes up to 52, where the background user password begins; that
        // password ends at 72, where the admin password starts.
        PutText(block, kNameAt, configuration.m_ethernet.m_strName);
        PutText(block, kUserPasswordAtBackground, configuration.m_advance.m_strUserPassword);
        PutText(block, kAdminPasswordAt, configuration.m_advance.m_strAdminPassword);
        PutParameters(block, configuration.m_parameter);
        PutReport(block, kReportAtBackground, configuration.m_ipReport);
    } else {
        PutText(block, kUserPasswordAtUser, configuration.m_advance.m_strUserPassword);
        PutReport(block, kReportAtUser, configuration.m_ipReport);
    }
    return request;
}

}  // namespace kvr::proto
