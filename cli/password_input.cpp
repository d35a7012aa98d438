#include "cli/password_input.h"

#include <iostream>

#include "res/gbk.h"
#include "res/console.h"

namespace kvr::cli {
namespace {

constexpr std::size_t kMaxPasswordBytes = 20;
// The longest line that can hold such a password: four UTF-8 bytes for every
// GBK byte, and a CR.
constexpr std::size_t kMaxLineBytes = 4 * kMaxPasswordBytes + 1;

}  // namespace

std::optional<std::string> ReadPasswordFromStdin(std::string& error) {
    const std::string tooLong = "--password-stdin: the password is longer than 20 bytes";
    std::string line;
    bool ended = false;
    {
        PasswordEchoOff echoOff;
        // Only as much as a password can take is read: an endless line is
        // refused once it passes that, not collected.
        for (int c; (c = std::cin.get()) != std::char_traits<char>::eof();) {
            if (c == '\n') {
                ended = true;
                break;
            }
            if (line.size() == kMaxLineBytes) {
                error = tooLong;
                return std::nullopt;
            }
            line += static_cast<char>(c);
        }
    }
    if (!ended && line.empty()) {
        error = "--password-stdin: no password line on standard input";
        return std::nullopt;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::optional<std::string> gbk = PasswordAsGbk(line);
    if (!gbk) {
        error = "--password-stdin: the password holds a character that a gateway cannot take (no GBK code)";
        return std::nullopt;
    }
    if (gbk->size() > kMaxPasswordBytes) {
        error = tooLong;
        return std::nullopt;
    }
    return gbk;
}

}  // namespace kvr::cli
