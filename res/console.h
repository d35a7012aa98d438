#pragma once
// The console of the command-line programs: arguments and output in UTF-8,
// and a password typed without echo. The one place that knows the platform's
// terminal (termios on POSIX, the console API on Windows).

#include <memory>
#include <string>
#include <vector>

namespace kvr {

// The program's arguments after the program name, in UTF-8. On Windows they
// come from the wide command line, whatever the console's code page.
std::vector<std::string> Utf8Arguments(int argc, char** argv);

// Makes a Windows console show and read UTF-8 (the programs' text); nothing
// elsewhere, where terminals already use it.
void UseUtf8Console();

// Turns echo of the typed characters off for its lifetime when standard input
// is an interactive terminal, and prompts "Password: " on standard error.
class PasswordEchoOff {
public:
    PasswordEchoOff();
    ~PasswordEchoOff();
    PasswordEchoOff(const PasswordEchoOff&) = delete;
    PasswordEchoOff& operator=(const PasswordEchoOff&) = delete;

private:
    struct Saved;
    std::unique_ptr<Saved> saved_;  // null when echo was left alone
};

}  // namespace kvr
