#include "cli/password_input.h"

#include <iostream>

#include "res/console.h"
#include "res/gbk.h"

namespace kvr::cli {
namespace {

constexpr std::size_t kMaxPasswordBytes = 20;

}  // namespace

std::optional<std::string> ReadPasswordFromStdin(std::string& error) {
    std::string line;
    {
        PasswordEchoOff echoOff;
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
