#pragma once
// A UserInterface for tests: every answer comes from a script, every message
// and question is recorded. Header-only, so tests of any folder can use it.
//
//   ScriptedUserInterface ui;
//   ui.passwords = {"wrong", "secret"};   // typed at the prompt, in order
//   ui.resetAnswers = {true};             // OK in the reset confirmation
//   ReadConfiguration(state, ui, kUserMode);
//   EXPECT_EQ(ui.messages, (std::vector<TextId>{4014}));

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/core/user_interface.h"

namespace kvr {

class ScriptedUserInterface : public UserInterface {
public:
    // Message ids shown, in order.
    std::vector<TextId> messages;

    // Password prompt: each entry is one confirmation with that text;
    // nullopt presses Cancel. When the script runs out the prompt is cancelled.
    std::deque<std::optional<std::string>> passwords;
    int passwordPrompts = 0;       // prompts opened
    int passwordAttempts = 0;      // confirmations made

    // Remote-reset confirmation: true for OK. Empty: Cancel (the default button).
    std::deque<bool> resetAnswers;
    int resetQuestions = 0;

    // Save-or-download choice: 0 save, 1 download, 2 both; nullopt cancels.
    std::deque<std::optional<int>> saveOrDownloadChoices;
    std::vector<bool> downloadAllowedSeen;  // what each choice was offered

    // "配置已更改，是否保存配置？": empty answers no.
    std::deque<bool> saveChangedAnswers;
    int saveChangedQuestions = 0;

    // Configuration type of New / Save: empty cancels.
    std::deque<std::optional<int>> configurationTypes;

    // File names: empty cancels.
    std::deque<std::optional<std::string>> saveFileNames;
    std::deque<std::optional<std::string>> openFileNames;

    // The sheet: counted, and |onConfigSheet| runs in its place when set.
    int configSheetRuns = 0;
    std::function<void()> onConfigSheet;

    int blockingSteps = 0;  // network steps run through RunBlocking

    void ShowMessage(TextId id) override { messages.push_back(id); }

    void RunBlocking(const std::function<void()>& step) override {
        ++blockingSteps;
        step();
    }

    bool RunPasswordPrompt(const std::function<bool(const std::string&)>& attempt) override {
        ++passwordPrompts;
        while (!passwords.empty()) {
            const std::optional<std::string> typed = Take(passwords);
            if (!typed) return false;
            ++passwordAttempts;
            if (attempt(*typed)) return true;
        }
        return false;
    }

    bool ConfirmRemoteReset() override {
        ++resetQuestions;
        return !resetAnswers.empty() && Take(resetAnswers);
    }

    std::optional<int> ChooseSaveOrDownload(bool downloadAllowed) override {
        downloadAllowedSeen.push_back(downloadAllowed);
        return saveOrDownloadChoices.empty() ? std::nullopt : Take(saveOrDownloadChoices);
    }

    bool AskSaveChangedConfiguration() override {
        ++saveChangedQuestions;
        return !saveChangedAnswers.empty() && Take(saveChangedAnswers);
    }

    std::optional<int> ChooseConfigurationType() override {
        return configurationTypes.empty() ? std::nullopt : Take(configurationTypes);
    }

    std::optional<std::string> ChooseSaveFileName() override {
        return saveFileNames.empty() ? std::nullopt : Take(saveFileNames);
    }

    std::optional<std::string> ChooseOpenFileName() override {
        return openFileNames.empty() ? std::nullopt : Take(openFileNames);
    }

    void RunConfigSheet() override {
        ++configSheetRuns;
        if (onConfigSheet) onConfigSheet();
    }

private:
    template <typename T>
    static T Take(std::deque<T>& queue) {
        T front = std::move(queue.front());
        queue.pop_front();
        return front;
    }
};

}  // namespace kvr
