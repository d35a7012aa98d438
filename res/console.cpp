/*
 * Gives the command-line programs UTF-8 arguments and console text, and a scoped password prompt
 * without echo, through the Windows console API or termios. PasswordEchoOff's constructor reads
 * the input mode and clears echo. Only when both succeed does it fill saved_ and print the prompt,
 * so the destructor restores the mode only in that case.
 */
#include "res/console.h"

#include "res/wide_text.h"

#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>
#else
#include <termios.h>
#include <unistd.h>
#endif

#include <cstdio>

namespace kvr {

#ifdef _WIN32

std::vector<std::string> Utf8Arguments(int argc, char** argv) {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    // When the wide command line cannot be split, the narrow argv is used instead, still without
    // the program name.
    if (wide == nullptr) return std::vector<std::string>(argv + 1, argv + argc);
    std::vector<std::string> arguments;
    for (int i = 1; i < count; ++i) arguments.push_back(WideToUtf8(wide[i]));
    LocalFree(wide);
    return arguments;
}

void UseUtf8Console() {
    SetConsoleOutputCP(CP_UTF8);
    SetConsoleCP(CP_UTF8);
}

struct PasswordEchoOff::Saved {
    HANDLE input;
    DWORD mode;
};

PasswordEchoOff::PasswordEchoOff() {
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    DWORD mode = 0;
    if (input == INVALID_HANDLE_VALUE || GetConsoleMode(input, &mode) == 0) return;
    // A failure here returns with saved_ null, so no prompt is shown and nothing is restored
    // later.
    if (SetConsoleMode(input, mode & ~static_cast<DWORD>(ENABLE_ECHO_INPUT)) == 0) return;
    saved_ = std::make_unique<Saved>(Saved{input, mode});
    std::fputs("Password: ", stderr);
}

PasswordEchoOff::~PasswordEchoOff() {
    if (!saved_) return;
    SetConsoleMode(saved_->input, saved_->mode);
    // The typed Enter was not echoed, so this newline ends the prompt's line.
    std::fputs("\n", stderr);
}

#else  // POSIX

std::vector<std::string> Utf8Arguments(int argc, char** argv) {
    return std::vector<std::string>(argv + 1, argv + argc);
}

void UseUtf8Console() {}

struct PasswordEchoOff::Saved {
    termios mode;
};

PasswordEchoOff::PasswordEchoOff() {
    termios mode{};
    if (isatty(STDIN_FILENO) == 0 || tcgetattr(STDIN_FILENO, &mode) != 0) return;
    termios quiet = mode;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    // TCSAFLUSH discards input typed before the change, so it cannot be read as the password.
    if (tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet) != 0) return;
    saved_ = std::make_unique<Saved>(Saved{mode});
    std::fputs("Password: ", stderr);
}

PasswordEchoOff::~PasswordEchoOff() {
    if (!saved_) return;
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved_->mode);
    std::fputs("\n", stderr);
}

#endif

}  // namespace kvr
