#pragma once
// A UserInterface with scripted answers for widget tests: it records what was
// asked and answers from the values the test set. No dialog is shown.

#include <optional>
#include <string>
#include <vector>

#include "app/core/user_interface.h"

namespace kvr::test {

class ScriptedUserInterface : public UserInterface {
public:
    // Answers.
    std::optional<int> saveOrDownloadAnswer;  // nullopt: the choice is cancelled
    bool saveChangedAnswer = false;
    std::optional<std::string> saveFileAnswer;  // nullopt: Save As is cancelled

    // What was asked.
    std::vector<TextId> messages;
    int saveOrDownloadAsked = 0;
    bool lastDownloadAllowed = false;
    int saveChangedAsked = 0;

    void ShowMessage(TextId id) override { messages.push_back(id); }
    void RunBlocking(const std::function<void()>& step) override { step(); }
    bool RunPasswordPrompt(const std::function<bool(const std::string&)>&) override { return false; }
    bool ConfirmRemoteReset() override { return false; }
    std::optional<int> ChooseSaveOrDownload(bool downloadAllowed) override {
        ++saveOrDownloadAsked;
        lastDownloadAllowed = downloadAllowed;
        return saveOrDownloadAnswer;
    }
    bool AskSaveChangedConfiguration() override {
        ++saveChangedAsked;
        return saveChangedAnswer;
    }
    std::optional<int> ChooseConfigurationType() override { return std::nullopt; }
    std::optional<std::string> ChooseSaveFileName() override { return saveFileAnswer; }
    std::optional<std::string> ChooseOpenFileName() override { return std::nullopt; }
    void RunConfigSheet() override {}
};

}  // namespace kvr::test
