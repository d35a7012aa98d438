#pragma once
// The gateways a batch command works on: the addresses on the command line
// and those of a --from file (one a line; blank lines and lines starting with
// '#' are skipped). The file must be a regular file ("-" reads standard
// input instead) of at most kMaxAddressListBytes. Every address must be a plain dotted IPv4 address; an
// address named twice is worked on once.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace kvr::cli {

inline constexpr std::size_t kMaxAddressListBytes = 1 << 20;

// The --from name that stands for standard input.
inline constexpr const char* kStandardInputName = "-";

struct AddressList {
    std::vector<std::string> addresses;
    std::string error;  // set when the list cannot be used (bad usage)
};

AddressList CollectAddresses(const std::vector<std::string>& named,
                             const std::optional<std::string>& fromFile);

// True for "a.b.c.d" with four decimal numbers 0..255, none written with
// leading zeros, and not 255.255.255.255.
bool IsPlainIpv4(const std::string& text);

}  // namespace kvr::cli
