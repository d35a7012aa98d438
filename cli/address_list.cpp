/*
 * Merges the addresses named on the command line with those of an optional --from list into one
 * list of distinct dotted IPv4 addresses in the order first met, or into an error message. Named
 * addresses are checked first, then the list's lines in order. The first bad address stops the
 * work, and the returned list then carries the error next to whatever was added before it. Every
 * piece of user text put into a message goes through TerminalText.
 */
#include "cli/address_list.h"

#include <algorithm>
#include <iostream>
#include <sstream>

#include "cli/terminal_text.h"
#include "flow/regular_file.h"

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
    // Beyond parsing, the text must come back unchanged from formatting the parsed address, so any
    // spelling that does not round-trip exactly is refused.
    return parsed && net::FormatAddress(*parsed) == text;
}

AddressList CollectAddresses(const std::vector<std::string>& named,
                             const std::optional<std::string>& fromFile) {
    AddressList list;
    // Sets list.error and returns false on a bad address. A repeated address keeps the place of
    // its first occurrence.
    const auto add = [&](const std::string& address, const std::string& where) {
        if (!IsPlainIpv4(address)) {
            list.error = where + "'" + TerminalText(address) + "' is not an IPv4 address such as 192.168.1.10";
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
        std::string bytes;
        bool tooLong = false;
        if (*fromFile == kStandardInputName) {
            // Asks for one byte more than the limit, so a list of exactly kMaxAddressListBytes
            // passes and one byte more is caught; gcount gives the bytes really read.
            bytes.resize(kMaxAddressListBytes + 1);
            std::cin.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            bytes.resize(static_cast<std::size_t>(std::cin.gcount()));
            tooLong = bytes.size() > kMaxAddressListBytes;
        } else {
            RegularFileContents file = ReadRegularFile(*fromFile, kMaxAddressListBytes);
            if (file.status == RegularFileStatus::kNotRegular) {
                list.error = "the address list " + TerminalText(*fromFile) +
                             " is not a regular file (use --from - for standard input)";
                return list;
            }
            if (file.status != RegularFileStatus::kRead) {
                list.error = "cannot read the address list " + TerminalText(*fromFile);
                return list;
            }
            bytes = std::move(file.bytes);
            // For a named file, the reader's truncated flag is the sign that the file was over the
            // limit.
            tooLong = file.truncated;
        }
        if (tooLong) {
            list.error = "the address list " + TerminalText(*fromFile) + " is longer than " +
                         std::to_string(kMaxAddressListBytes) + " bytes";
            return list;
        }
        std::istringstream file(bytes);
        std::string line;
        // Numbering starts at 1 and counts skipped lines too, so "list.txt:3: " names the file's
        // real third line.
        for (int number = 1; std::getline(file, line); ++number) {
            const std::string address = Trimmed(line);
            // Trimming comes first, so an indented '#' line is also a comment.
            if (address.empty() || address[0] == '#') continue;
            if (!add(address, TerminalText(*fromFile) + ":" + std::to_string(number) + ": ")) return list;
        }
    }
    // Also reached when the list held only blank and comment lines; an earlier error has already
    // returned.
    if (list.addresses.empty()) list.error = "no gateway address given";
    return list;
}

}  // namespace kvr::cli
