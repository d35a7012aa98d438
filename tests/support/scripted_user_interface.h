#pragma once
// The one UserInterface fake of the test suite: every answer comes from a
// script, every message and question is recorded (counted, and logged in
// order). No dialog is shown, so tests of every folder can use it.
//
// Each question has an Answers<T> script: the answers in |queue| are given
// one per question, in order; once the queue is empty every question gets
// |fallback|, which starts as the dialog's default (Cancel / No / nothing
// chosen). A test that wants the same answer every time sets the fallback:
//
//   ScriptedUserInterface ui;
//   ui.passwords = {"wrong", "secret"};   // typed at the prompt, in order
//   ui.reset.queue = {true};              // OK in the first reset confirmation
//   ui.saveOrDownload.fallback = SaveOrDownload::kSave;  // in every save-or-download choice
//   ReadGateway(state, ui, target, ConfigurationMode::kUser);
//   EXPECT_EQ(ui.messages, (std::vector<TextId>{text::kWrongPassword}));

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "flow/user_interface.h"

namespace kvr::test {

template <typename T>
struct Answers {
    std::deque<T> queue;  // given one per question, in order
    T fallback{};         // given whenever the queue is empty

    T Next() {
        if (queue.empty()) return fallback;
        T front = std::move(queue.front());
        queue.pop_front();
        return front;
    }
};

class ScriptedUserInterface : public UserInterface {
public:
    // ---- answers

    // Password prompt: each entry is one confirmation with that text; nullopt
    // presses Cancel. When the entries run out the prompt is cancelled (a
    // plain queue: a fixed fallback password would keep a refusing prompt
    // open forever).
    std::deque<std::optional<std::string>> passwords;
    Answers<bool> reset;                             // true for OK
    Answers<std::optional<SaveOrDownload>> saveOrDownload;  // nullopt cancels
    Answers<bool> saveChanged;                       // "配置已更改，是否保存配置？": true for yes
    Answers<ChangesAnswer> changes;                  // the preview of a write
    Answers<bool> writeWithoutPreview;               // after a failed preview: true writes
    Answers<std::optional<ConfigurationMode>> configurationType;  // nullopt cancels
    Answers<std::optional<std::string>> saveFileName;  // nullopt cancels
    Answers<std::optional<std::string>> openFileName;  // nullopt cancels
    Answers<std::optional<std::string>> searchAddress;  // nullopt cancels
    // Runs in place of the sheet when set, with the session and the download
    // target the sheet was given.
    std::function<void(EditSession&, const std::optional<GatewayTarget>&)> onConfigSheet;

    // ---- what happened

    std::vector<TextId> messages;  // message ids shown, in order
    std::vector<std::string> messageArguments;  // the argument of each message ("" for none)

    // Every message and question in order: "message:<id>", "password" (one per
    // prompt), "reset", "choice:download" / "choice:save-only", "changed",
    // "type", "save-dialog", "open-dialog", "sheet", "search", "search-address",
    // "changes" (a preview),
    // "no-preview" (the question after a failed preview). RunBlocking is counted
    // only: it is how a step runs, not something the user sees.
    std::vector<std::string> events;

    int passwordPrompts = 0;             // prompts opened
    std::vector<std::pair<GatewayTarget, ConfigurationMode>> passwordPromptsFor;  // each prompt's gateway
    int passwordAttempts = 0;            // confirmations made
    int resetAsked = 0;
    int saveOrDownloadAsked = 0;
    std::vector<bool> downloadAllowedSeen;  // what each save-or-download choice offered
    std::vector<std::optional<GatewayTarget>> downloadTargetsSeen;  // and the target it named
    int saveChangedAsked = 0;
    std::vector<ConfigurationChanges> changesShown;  // what each preview listed
    std::vector<TextId> previewFailures;             // the reason of each failed preview
    int configurationTypeAsked = 0;
    int saveFileAsked = 0;
    int openFileAsked = 0;
    int configSheetRuns = 0;
    std::vector<std::string> sheetCaptions;  // each sheet's caption (GBK), from its session
    int searchRuns = 0;        // broadcast searches run through the progress window
    int searchAddressAsked = 0;
    int blockingSteps = 0;  // steps run through RunBlocking

    // ---- UserInterface

    void ShowMessage(TextId id) override { ShowMessage(id, std::string()); }

    void ShowMessage(TextId id, const std::string& argument) override {
        messages.push_back(id);
        messageArguments.push_back(argument);
        events.push_back("message:" + std::to_string(id));
    }

    void RunSearch(const SearchRun& search) override {
        ++searchRuns;
        events.push_back("search");
        const std::atomic<bool> stop{false};
        search([](int) {}, stop);
    }

    std::optional<std::string> AskSearchAddress() override {
        ++searchAddressAsked;
        events.push_back("search-address");
        return searchAddress.Next();
    }

    void RunBlocking(const std::function<void()>& step) override {
        ++blockingSteps;
        step();
    }

    bool RunPasswordPrompt(const GatewayTarget& gateway, ConfigurationMode mode,
                           const std::function<bool(const std::string&)>& attempt) override {
        ++passwordPrompts;
        passwordPromptsFor.emplace_back(gateway, mode);
        events.push_back("password");
        while (!passwords.empty()) {
            std::optional<std::string> typed = std::move(passwords.front());
            passwords.pop_front();
            if (!typed) return false;
            ++passwordAttempts;
            if (attempt(*typed)) return true;
        }
        return false;
    }

    bool ConfirmRemoteReset() override {
        ++resetAsked;
        events.push_back("reset");
        return reset.Next();
    }

    std::optional<SaveOrDownload> ChooseSaveOrDownload(
        const std::optional<GatewayTarget>& downloadTarget) override {
        const bool downloadAllowed = downloadTarget.has_value();
        ++saveOrDownloadAsked;
        downloadTargetsSeen.push_back(downloadTarget);
        downloadAllowedSeen.push_back(downloadAllowed);
        events.push_back(std::string("choice:") + (downloadAllowed ? "download" : "save-only"));
        return saveOrDownload.Next();
    }

    ChangesAnswer ConfirmChanges(const ConfigurationChanges& shown) override {
        changesShown.push_back(shown);
        events.push_back("changes");
        return changes.Next();
    }

    bool ConfirmWriteWithoutPreview(TextId reason) override {
        previewFailures.push_back(reason);
        events.push_back("no-preview");
        return writeWithoutPreview.Next();
    }

    bool AskSaveChangedConfiguration() override {
        ++saveChangedAsked;
        events.push_back("changed");
        return saveChanged.Next();
    }

    std::optional<ConfigurationMode> ChooseConfigurationType() override {
        ++configurationTypeAsked;
        events.push_back("type");
        return configurationType.Next();
    }

    std::optional<std::string> ChooseSaveFileName() override {
        ++saveFileAsked;
        events.push_back("save-dialog");
        return saveFileName.Next();
    }

    std::optional<std::string> ChooseOpenFileName() override {
        ++openFileAsked;
        events.push_back("open-dialog");
        return openFileName.Next();
    }

    void RunConfigSheet(EditSession& session,
                        const std::optional<GatewayTarget>& downloadTarget) override {
        ++configSheetRuns;
        sheetCaptions.push_back(session.Caption());
        events.push_back("sheet");
        if (onConfigSheet) onConfigSheet(session, downloadTarget);
    }
};

}  // namespace kvr::test
