#include "cli/address_list.h"

#include <algorithm>
#include <fstream>

#include "model/dotted_address.h"
#include "protocol/socket.h"

namespace kvr::cli {
namespace {

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

}  // namespace

bool IsPlainIpv4(const std::string& text) {
    const auto parsed = ParseDottedAddress(text);
    return parsed && net::FormatAddress(*parsed) == text;
}

AddressList CollectAddresses(const std::vector<std::string>& named,
                             const std::optional<std::string>& fromFile) {
    AddressList list;
    const auto add = [&](const std::string& address, const std::string& where) {
        if (!IsPlainIpv4(address)) {
            list.error = where + "'" + address + "' is not an IPv4 address such as 192.168.1.10";
            return false;
        }
        if (std::find(list.addresses.begin(), list.addresses.end(), address) == list.addresses.end()) {
            list.addresses.push_back(address);
        }
        return true;
    };
    for (const std::string& address : named)
        if (!add(address, "")) return list;
    if (fromFile) {
        std::ifstream file(*fromFile);
        if (!file) {
            list.error = "cannot read the address list " + *fromFile;
            return list;
        }
        std::string line;
        for (int number = 1; std::getline(file, line); ++number) {
            const std::string address = Trimmed(line);
            if (address.empty() || address[0] == '#') continue;
            if (!add(address, *fromFile + ":" + std::to_string(number) + ": ")) return list;
        }
    }
    if (list.addresses.empty()) list.error = "no gateway address given";
    return list;
}

}  // namespace kvr::cli
