/*
 * Turns the simulator's configuration text into one GatewayConfig per non-blank line.
 * ParseConfigText strips '#' comments and blank lines, then hands each line and the count of
 * gateways so far to ParseGatewayLine. That function resets the config, derives the default
 * address and MAC from the count, and feeds each blank-separated key=value word to ParseValue.
 * ParseValue dispatches on the key, checks the value's range and writes the field. Any failure
 * stops the whole parse, with an error naming the word and then the line.
 */
#include "sim/config_file.h"

#include <charconv>
#include <cstdio>
#include <sstream>

#include "model/dotted_address.h"
#include "protocol/socket.h"
#include "res/gbk.h"

namespace kvr::sim {
namespace {

// Accepts decimal, or hexadecimal after a 0x/0X prefix; the prefix is taken only when something
// follows it, so "0x" alone is read in base 10 and fails at the 'x'. The whole text must be
// consumed: "0x1F" gives 31, "12a" fails, "" fails.
bool ParseNumber(std::string_view text, unsigned long* value) {
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        base = 16;
    }
    const auto result = std::from_chars(text.data(), text.data() + text.size(), *value, base);
    return !text.empty() && result.ec == std::errc() && result.ptr == text.data() + text.size();
}

// Six hex pairs, each separated by a run of '-' or ':' characters. The trailing %c is filled only
// when text follows the sixth pair, which makes the count 7 and rejects it. For example,
// 00-1c-50-00-00-02 gives {0x00, 0x1c, 0x50, 0x00, 0x00, 0x02}.
bool ParseMac(const std::string& text, std::array<std::uint8_t, 6>* mac) {
    unsigned b[6];
    char tail;
    if (std::sscanf(text.c_str(), "%2x%*[-:]%2x%*[-:]%2x%*[-:]%2x%*[-:]%2x%*[-:]%2x%c", &b[0], &b[1],
                    &b[2], &b[3], &b[4], &b[5], &tail) != 6) {
        return false;
    }
    for (int i = 0; i < 6; ++i) (*mac)[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(b[i]);
    return true;
}

// Exact, case-sensitive match against the fault names; an unknown name gives nullopt, which
// ParseValue turns into a bad setting.
std::optional<TcpFault> ParseFault(const std::string& text) {
    static const std::pair<const char*, TcpFault> kNames[] = {
        {"none", TcpFault::kNone},
        {"refuse", TcpFault::kRefuse},
        {"silent", TcpFault::kSilent},
        {"wrong-command", TcpFault::kWrongCommand},
        {"short-block", TcpFault::kShortBlock},
        {"slow-pieces", TcpFault::kSlowPieces},
        {"close-mid-reply", TcpFault::kCloseMidReply},
    };
    for (const auto& [name, fault] : kNames) {
        if (text == name) return fault;
    }
    return std::nullopt;
}

// An unknown key returns false just like an out-of-range value. Length limits on texts apply to
// the GBK bytes after conversion, not to the UTF-8 bytes in the file.
bool ParseValue(const std::string& key, const std::string& value, GatewayConfig* config) {
    unsigned long number = 0;
    if (key == "name") {
        config->name = Utf8ToGbk(value);
        // The name is stored even when too long, but the false return rejects the whole line
        // anyway.
        return config->name.size() <= 20;
    }
    if (key == "user-password" || key == "background-password") {
        std::string gbk = Utf8ToGbk(value);
        if (gbk.size() > 20) return false;
        (key == "user-password" ? config->userPassword : config->backgroundPassword) = gbk;
        return true;
    }
    if (key == "ip") {
        const auto address = ParseDottedAddress(value);
        // Any address of this machine (or of the namespace the simulator
        // runs in); the gateway's TCP port listens there.
        if (!address || *address == 0 || *address == 0xFFFFFFFFu) return false;
        config->address = *address;
        return true;
    }
    if (key == "mac") return ParseMac(value, &config->mac);
    if (key == "model") {
        if (!ParseNumber(value, &number) || number > 0xFFFFFF) return false;
        config->modelCode = static_cast<std::uint32_t>(number);
        return true;
    }
    if (key == "firmware") {
        // The trailing %c separates the cases: "1.2" gives 2 conversions and is accepted, "1.2x"
        // gives 3 and "1" gives 1, both rejected.
        unsigned major = 0, minor = 0;
        char tail;
        if (std::sscanf(value.c_str(), "%u.%u%c", &major, &minor, &tail) != 2 || major > 65535 ||
            minor > 65535) {
            return false;
        }
        config->firmwareMajor = static_cast<std::uint16_t>(major);
        config->firmwareMinor = static_cast<std::uint16_t>(minor);
        return true;
    }
    if (key == "remote") {
        if (!ParseNumber(value, &number) || number > 0xFFFFFFFFul) return false;
        config->remotePermission = static_cast<std::uint32_t>(number);
        return true;
    }
    if (key == "delay") {
        // "random" sets only the flag; discoveryDelay keeps its earlier value and the responder
        // ignores it while the flag is set.
        if (value == "random") {
            config->randomDiscoveryDelay = true;
            return true;
        }
        // The 0-20 ms range matches the responder's 20 ms cap on a fixed delay.
        if (!ParseNumber(value, &number) || number > 20) return false;
        config->discoveryDelay = std::chrono::milliseconds(number);
        return true;
    }
    if (key == "reply-length") {
        // The gateway cuts its encoded discovery reply to at most this many bytes.
        if (!ParseNumber(value, &number) || number > 68) return false;
        config->discoveryReplyLength = number;
        return true;
    }
    if (key == "repeat-reply") {
        // Zero is refused here; the responder treats a zero repeat as a reply sent only once.
        if (!ParseNumber(value, &number) || number < 1 || number > 60000) return false;
        config->discoveryRepeat = std::chrono::milliseconds(number);
        return true;
    }
    if (key == "reply-from") {
        const auto address = ParseDottedAddress(value);
        if (!address || (*address >> 24) != 127) return false;  // loopback only
        config->discoveryReplyFrom = *address;
        return true;
    }
    if (key == "ignore-requests") {
        if (!ParseNumber(value, &number) || number > 1000) return false;
        config->ignoreFirstRequests = static_cast<int>(number);
        return true;
    }
    if (key == "fault") {
        const auto fault = ParseFault(value);
        if (!fault) return false;
        config->fault = *fault;
        return true;
    }
    if (key == "fault-command") {
        if (!ParseNumber(value, &number) || number > 255) return false;
        config->faultCommand = static_cast<std::uint32_t>(number);
        return true;
    }
    if (key == "report") {
        const auto first = value.find(':');
        const auto second = value.find(':', first == std::string::npos ? first : first + 1);
        if (first == std::string::npos || second == std::string::npos) return false;
        const auto target = ParseDottedAddress(value.substr(0, first));
        unsigned long port = 0, period = 0;
        if (!target || (*target >> 24) != 127 ||  // reports stay on the machine
            !ParseNumber(value.substr(first + 1, second - first - 1), &port) || port == 0 ||
            port > 65535 || !ParseNumber(value.substr(second + 1), &period) || period > 65535) {
            return false;
        }
        config->reportTarget = *target;
        config->reportPort = static_cast<std::uint16_t>(port);
        config->reportPeriod = std::chrono::seconds(period);
        return true;
    }
    return false;
}

}  // namespace

bool ParseGatewayLine(const std::string& line, int index, GatewayConfig* config,
                      std::string* error) {
    *config = GatewayConfig{};
    config->address = 0x7F000002u + static_cast<std::uint32_t>(index);
    config->mac[5] = static_cast<std::uint8_t>(config->address);
    config->mac[4] = static_cast<std::uint8_t>(config->address >> 8);
    std::istringstream words(line);
    std::string word;
    // Words are split on whitespace, which is why text values cannot hold blanks; a word without
    // '=' is an error.
    while (words >> word) {
        const auto equals = word.find('=');
        if (equals == std::string::npos ||
            !ParseValue(word.substr(0, equals), word.substr(equals + 1), config)) {
            if (error != nullptr) *error = "bad setting \"" + word + "\"";
            return false;
        }
    }
    return true;
}

std::optional<std::vector<GatewayConfig>> ParseConfigText(const std::string& text,
                                                          std::string* error) {
    std::vector<GatewayConfig> gateways;
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    while (std::getline(lines, line)) {
        ++lineNumber;
        // Everything from the first '#' on is dropped, so a value cannot contain '#'.
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        // A line left with only blanks, tabs or carriage returns is skipped, though lineNumber
        // still advances for error messages.
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        GatewayConfig config;
        std::string problem;
        // The count of gateways parsed so far, not the line number, is the index, so skipped lines
        // leave no gap in default addresses.
        if (!ParseGatewayLine(line, static_cast<int>(gateways.size()), &config, &problem)) {
            if (error != nullptr) *error = "line " + std::to_string(lineNumber) + ": " + problem;
            return std::nullopt;
        }
        gateways.push_back(std::move(config));
    }
    return gateways;
}

}  // namespace kvr::sim
