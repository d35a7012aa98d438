#include "sim/default_blocks.h"

#include <algorithm>
#include <string>

#include "protocol/frame.h"

namespace kvr::sim {
namespace {

using proto::PutU16;
using proto::PutU32;

void PutText(std::vector<std::uint8_t>& block, std::size_t offset, const std::string& text) {
    const std::size_t n = std::min<std::size_t>(text.size(), 20);
    std::copy_n(text.begin(), n, block.begin() + static_cast<std::ptrdiff_t>(offset));
}

// IP mode, address, mask, gateway, DNS 1 and DNS 2: the first 24 data bytes
// of both blocks.
void PutNetwork(std::vector<std::uint8_t>& block, const GatewayConfig& config) {
    PutU32(block, 0, 0);  // static
    PutU32(block, 4, 0xC0A80000u | (config.address & 0xFFu));
    PutU32(block, 8, 0xFFFFFF00u);
    PutU32(block, 12, 0xC0A80001u);
    PutU32(block, 16, 0xC0A80001u);
    PutU32(block, 20, 0);
}

void PutReport(std::vector<std::uint8_t>& block, std::size_t offset, const GatewayConfig& config) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(config.reportPeriod);
    if (seconds.count() <= 0) return;  // off: eight zero bytes
    PutU32(block, offset, config.reportTarget);
    PutU16(block, offset + 4, config.reportPort);
    PutU16(block, offset + 6, static_cast<std::uint16_t>(std::min<long long>(seconds.count(), 65535)));
}

}  // namespace

std::vector<std::uint8_t> DefaultUserBlock(const GatewayConfig& config) {
    std::vector<std::uint8_t> block(kUserBlockSize, 0);
    PutNetwork(block, config);
    PutText(block, 24, config.userPassword);
    PutReport(block, 44, config);
    return block;
}

std::vector<std::uint8_t> DefaultBackgroundBlock(const GatewayConfig& config) {
    std::vector<std::uint8_t> block(kBackgroundBlockSize, 0);
    PutNetwork(block, config);
    PutText(block, 24, config.name);
    PutText(block, 44, config.userPassword);
    PutText(block, 64, config.backgroundPassword);
    block[87] = 1;             // configured with the PC software
    PutU32(block, 88, 0xFF);   // constants of the block
    PutU32(block, 92, 8);
    PutU32(block, 104, 0);     // work mode Modbus RTU
    PutU32(block, 108, 1000);  // response time-out, ms
    PutU32(block, 112, 50);    // inter-frame interval, ms
    PutReport(block, 148, config);
    return block;
}

std::vector<std::uint8_t> BuildAddressReport(const GatewayConfig& config) {
    std::vector<std::uint8_t> report(76, 0);
    std::copy(config.mac.begin(), config.mac.end(), report.begin() + 36);
    PutU32(report, 44, config.address);
    PutText(report, 56, config.name);
    return report;
}

}  // namespace kvr::sim
