#include "cli/password_input.h"

#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>

#include "res/gbk.h"

namespace kvr::cli {
namespace {

constexpr std::size_t kMaxPasswordBytes = 20;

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
    std::string line;
    {
        EchoOff echoOff;
        if (!std::getline(std::cin, line)) {
            error = "--password-stdin: no password line on standard input";
            return std::nullopt;
        }
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string gbk = Utf8ToGbk(line);
    if (gbk.size() > kMaxPasswordBytes) {
        error = "--password-stdin: the password is longer than 20 bytes";
        return std::nullopt;
    }
    return gbk;
}

}  // namespace kvr::cli
