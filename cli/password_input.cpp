#include "cli/password_input.h"

#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>

#include "flow/password_text.h"

namespace kvr::cli {
namespace {

constexpr std::size_t kMaxPasswordBytes = 20;
// The longest line that can hold such a password: four UTF-8 bytes for every
// GBK byte, and a CR.
constexpr std::size_t kMaxLineBytes = 4 * kMaxPasswordBytes + 1;

// Turns terminal echo off for its lifetime when standard input is a terminal.
class EchoOff {
public:
    EchoOff() {
        if (isatty(STDIN_FILENO) == 0 || tcgetattr(STDIN_FILENO, &saved_) != 0) return;
        termios quiet = saved_;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        active_ = tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet) == 0;
        if (active_) std::fputs("Password: ", stderr);
    }
    ~EchoOff() {
        if (!active_) return;
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved_);
        std::fputs("\n", stderr);
    }
    EchoOff(const EchoOff&) = delete;
    EchoOff& operator=(const EchoOff&) = delete;

private:
    termios saved_{};
    bool active_ = false;
};

}  // namespace

std::optional<std::string> ReadPasswordFromStdin(std::string& error) {
    const std::string tooLong = "--password-stdin: the password is longer than 20 bytes";
    std::string line;
    bool ended = false;
    {
        EchoOff echoOff;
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
