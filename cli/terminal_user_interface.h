#pragma once
// The command line's UserInterface: the questions an operation asks in the
// middle of its work are answered from what the command line said (the
// password read from standard input, --reset, --mode, the file names), and
// the messages it shows are kept with the step they belong to, so the
// command can print them with its result. Network steps run directly on the
// calling thread. One instance per gateway; nothing in it is shared.

#include <optional>
#include <string>
#include <vector>

#include "flow/user_interface.h"

namespace kvr::cli {

struct ShownMessage {
    std::string step;  // what the command was doing: "read", "password", ...
    TextId id = 0;
};

// The answers the command line gives.
struct TerminalAnswers {
    std::optional<std::string> password;        // GBK; nullopt: the prompt is cancelled
    bool confirmRemoteReset = false;            // --reset
    std::optional<int> configurationType;       // 0 user, 1 background
    std::optional<std::string> saveFileName;    // -o
    std::optional<std::string> openFileName;    // the file argument
};

class TerminalUserInterface : public UserInterface {
public:
    explicit TerminalUserInterface(TerminalAnswers answers) : answers_(std::move(answers)) {}

    // The step that messages shown from now on belong to.
    void SetStep(std::string step) { step_ = std::move(step); }
    const std::string& step() const { return step_; }
    // The answer to the remote-reset question from now on.
    void SetConfirmRemoteReset(bool confirm) { answers_.confirmRemoteReset = confirm; }

    const std::vector<ShownMessage>& messages() const { return messages_; }
    bool passwordPromptOpened() const { return passwordPrompts_ > 0; }
    bool configSheetRan() const { return configSheetRuns_ > 0; }

    // Kept with the current step; the password's own messages (shown after
    // the prompt has closed) with the password step.
    void ShowMessage(TextId id) override;
    void RunBlocking(const std::function<void()>& step) override { step(); }
    // Confirms the password once: a prompt that would stay open (the attempt
    // failed and said why) counts as cancelled, as nobody is there to retry.
    bool RunPasswordPrompt(const std::function<bool(const std::string&)>& attempt) override;
    bool ConfirmRemoteReset() override;
    std::optional<int> ChooseSaveOrDownload(bool) override { return std::nullopt; }
    bool AskSaveChangedConfiguration() override { return false; }
    std::optional<int> ChooseConfigurationType() override { return answers_.configurationType; }
    std::optional<std::string> ChooseSaveFileName() override { return answers_.saveFileName; }
    std::optional<std::string> ChooseOpenFileName() override { return answers_.openFileName; }
    // The command line edits nothing: the configuration stays as it was read.
    void RunConfigSheet() override { ++configSheetRuns_; }

private:
    TerminalAnswers answers_;
    std::string step_;
    std::vector<ShownMessage> messages_;
    int passwordPrompts_ = 0;
    int configSheetRuns_ = 0;
};

// "step: text" with the message's text in UTF-8.
std::string MessageLine(const ShownMessage& message);

}  // namespace kvr::cli
