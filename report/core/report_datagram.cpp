/*
 * Folds the six MAC bytes into one integer key, first byte highest.
 */
#include "report/core/report_datagram.h"

namespace kvr::report {

std::uint64_t MacKey(const std::array<std::uint8_t, 6>& mac) {
    std::uint64_t key = 0;
    for (const std::uint8_t byte : mac) key = (key << 8) | byte;
    return key;
}

}  // namespace kvr::report
