#pragma once
// Runs the real kvr-508-cli program (from KVR_BIN_DIR) with arguments and a
// standard input, and collects its exit status and output. Header-only.
//
//   CliRun run = RunCli({"read", "127.0.0.2", "--mode", "user"}, "secret\n");
//   EXPECT_EQ(run.status, 0);

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "res/language.h"

namespace kvr::testing_cli {

struct CliRun {
    int status = -1;  // exit status; -1 when it did not exit normally (or timed out)
    std::string out;
    std::string err;

    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        std::size_t start = 0;
        for (std::size_t end; (end = out.find('\n', start)) != std::string::npos; start = end + 1) {
            lines.push_back(out.substr(start, end - start));
        }
        if (start < out.size()) lines.push_back(out.substr(start));
        return lines;
    }
    // Every output line parsed as JSON (a parse error throws, failing the test).
    std::vector<nlohmann::json> JsonLines() const {
        std::vector<nlohmann::json> values;
        for (const std::string& line : Lines()) values.push_back(nlohmann::json::parse(line));
        return values;
    }
};

inline std::string CliPath() { return std::string(KVR_BIN_DIR) + "/kvr-508-cli"; }

// The locale of the program run: by default the language the test process
// serves texts in, so expected texts from the table match; a test of the
// locale rule gives its own LC_ALL, LC_MESSAGES and LANG.
struct CliLocale {
    const char* lcAll = nullptr;  // null: unset
    const char* lcMessages = nullptr;
    const char* lang = nullptr;
};
inline CliLocale TestLanguageLocale() {
    return {nullptr, nullptr,
            kvr::CurrentLanguage() == kvr::Language::kChinese ? "zh_CN.UTF-8" : "en_US.UTF-8"};
}

// Runs the program; kills it (by its process id) after |limit|.
inline CliRun RunCli(const std::vector<std::string>& args, const std::string& input = "",
                     std::chrono::seconds limit = std::chrono::seconds(60),
                     const CliLocale& locale = TestLanguageLocale()) {
    CliRun run;
    int in[2], out[2], err[2];
    if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) return run;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        dup2(err[1], STDERR_FILENO);
        for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) close(fd);
        const std::pair<const char*, const char*> variables[] = {
            {"LC_ALL", locale.lcAll}, {"LC_MESSAGES", locale.lcMessages}, {"LANG", locale.lang}};
        for (const auto& [name, value] : variables) {
            if (value) setenv(name, value, 1);
            else unsetenv(name);
        }
        std::vector<char*> argv;
        std::string path = CliPath();
        argv.push_back(path.data());
        std::vector<std::string> copies(args);
        for (std::string& arg : copies) argv.push_back(arg.data());
        argv.push_back(nullptr);
        execv(path.c_str(), argv.data());
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    close(err[1]);
    signal(SIGPIPE, SIG_IGN);
    if (!input.empty()) {
        [[maybe_unused]] const ssize_t written = write(in[1], input.data(), input.size());
    }
    close(in[1]);

    const auto deadline = std::chrono::steady_clock::now() + limit;
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* sinks[2] = {&run.out, &run.err};
    int open = 2;
    bool killed = false;
    while (open > 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            kill(pid, SIGKILL);
            killed = true;
            break;
        }
        if (poll(fds, 2, static_cast<int>(left.count())) <= 0) continue;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            char buffer[4096];
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, static_cast<std::size_t>(n));
            } else {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
    for (const pollfd& fd : fds)
        if (fd.fd >= 0) close(fd.fd);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!killed && WIFEXITED(status)) run.status = WEXITSTATUS(status);
    return run;
}

}  // namespace kvr::testing_cli
