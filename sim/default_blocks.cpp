/*
 * Builds a simulated gateway's initial configuration blocks. FillDefaultConfiguration sets a
 * CConfiguration record from the gateway's settings. BlockOf encodes that record with the
 * protocol's write-request builder for one mode and keeps only the frame's data, so a block has
 * the form the utility writes. AddressReportOf packs the gateway's MAC, address and name for the
 * UDP address report.
 */
#include "sim/default_blocks.h"

#include <algorithm>
#include <string>

#include "model/dotted_address.h"
#include "protocol/config_block.h"
#include "protocol/frame.h"

namespace kvr::sim {
namespace {

// The gateway's own network: 192.168.0.0/24, itself at the last octet of its
// loopback address, 192.168.0.1 as router and first name server.
constexpr std::uint32_t kHomeNetwork = 0xC0A80000u;
constexpr std::uint32_t kHomeRouter = 0xC0A80001u;
constexpr int kStaticAddress = 0;

constexpr int kConfiguredByPc = 0;
constexpr int kWorkModeModbusRtu = 0;
constexpr int kRtuResponseTimeoutMs = 1000;
constexpr int kRtuFrameIntervalMs = 50;
// A report period is sent as a 16-bit count of seconds.
constexpr std::chrono::seconds::rep kLongestReportPeriodSeconds = 65535;

// Builds a complete write request for the mode, then copies out only its data part through
// FrameData into a new vector.
std::vector<std::uint8_t> BlockOf(const GatewayConfig& config, int mode) {
    CConfiguration configuration;
    FillDefaultConfiguration(config, configuration);
    const std::vector<std::uint8_t> request = proto::BuildWriteRequest(configuration, mode);
    const auto data = proto::FrameData(request);
    return std::vector<std::uint8_t>(data.begin(), data.end());
}

}  // namespace

void FillDefaultConfiguration(const GatewayConfig& config, CConfiguration& configuration) {
    CEthernet& ethernet = configuration.m_ethernet;
    ethernet.m_strName = config.name;
    ethernet.m_nIPMode = kStaticAddress;
    ethernet.m_strIP = FormatDottedAddress(kHomeNetwork | (config.address & 0xFFu));
    ethernet.m_strMask = "255.255.255.0";
    ethernet.m_strGateway = FormatDottedAddress(kHomeRouter);
    ethernet.m_strDNS1 = FormatDottedAddress(kHomeRouter);
    ethernet.m_strDNS2 = "0.0.0.0";
    configuration.m_advance.m_strUserPassword = config.userPassword;
    configuration.m_advance.m_strAdminPassword = config.backgroundPassword;

    CParameter& parameter = configuration.m_parameter;
    parameter.m_nConfigMethod = kConfiguredByPc;
    parameter.m_nWorkMode = kWorkModeModbusRtu;
    parameter.m_strValue1 = std::to_string(kRtuResponseTimeoutMs);
    parameter.m_strValue2 = std::to_string(kRtuFrameIntervalMs);

    IPReport& report = configuration.m_ipReport;
    // Whole seconds, truncated: 2500 ms becomes 2, and 500 ms becomes 0, which disables the report
    // below.
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(config.reportPeriod).count();
    report.m_nEnable = seconds > 0 ? 1 : 0;
    report.m_strIP = FormatDottedAddress(config.reportTarget);
    report.m_nPort = config.reportPort;
    // A 70000 s period goes out as 65535, so the int cast is always in range.
    report.m_nPeriod = static_cast<int>(std::min(seconds, kLongestReportPeriodSeconds));
}

std::vector<std::uint8_t> DefaultUserBlock(const GatewayConfig& config) {
    return BlockOf(config, kUserMode);
}

std::vector<std::uint8_t> DefaultBackgroundBlock(const GatewayConfig& config) {
    return BlockOf(config, kBackgroundMode);
}

proto::AddressReport AddressReportOf(const GatewayConfig& config) {
    proto::AddressReport report;
    report.mac = config.mac;
    report.ip = {static_cast<std::uint8_t>(config.address >> 24),
                 static_cast<std::uint8_t>(config.address >> 16),
                 static_cast<std::uint8_t>(config.address >> 8),
                 static_cast<std::uint8_t>(config.address)};
    report.name = config.name;
    return report;
}

}  // namespace kvr::sim
