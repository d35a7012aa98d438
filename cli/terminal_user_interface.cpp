/*
 * Answers an operation's questions from the stored TerminalAnswers with no one typing, and files
 * each shown message under the step that is current at that moment.
 */
#include "cli/terminal_user_interface.h"

#include "res/text_ids.h"

namespace kvr::cli {

void TerminalUserInterface::ShowMessage(TextId id) {
    // These three password messages go under "password" whatever step is current.
    const bool passwordMessage = id == text::kWrongPassword || id == text::kNoPasswordAnswer ||
                                 id == text::kReauthNotConnected;
    messages_.push_back({passwordMessage ? "password" : step_, id});
}

bool TerminalUserInterface::RunPasswordPrompt(
    const std::function<bool(const std::string&)>& attempt) {
    ++passwordPrompts_;
    if (!answers_.password) return false;
    // The outer step is restored after the attempt, so later messages belong to it again.
    std::string outer = step_;
    step_ = "password";
    const bool closed = attempt(*answers_.password);
    step_ = std::move(outer);
    return closed;
}

bool TerminalUserInterface::ConfirmRemoteReset() {
    step_ = "reset";
    return answers_.confirmRemoteReset;
}

std::string MessageLine(const ShownMessage& message) {
    return message.step + ": " + std::string(TextUtf8(message.id));
}

}  // namespace kvr::cli
