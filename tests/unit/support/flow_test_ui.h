#pragma once
// A scripted user for the file and editing flows: answers come from the
// fields below, every question and message is recorded in order.

#include <optional>
#include <string>
#include <vector>

#include "app/core/user_interface.h"

namespace kvr::testing {

class FlowTestUi : public UserInterface {
public:
    // Answers.
    std::optional<int> saveOrDownload;
    bool saveChanged = false;
    std::optional<int> configurationType;
    std::optional<std::string> saveFileName;
    std::optional<std::string> openFileName;

    // What happened, in order: "message:<id>", "choice:<allowed>", "changed",
    // "type", "save-dialog", "open-dialog", "sheet", "reset".
    std::vector<std::string> events;
    std::vector<TextId> messages;

    void ShowMessage(TextId id) override {
        messages.push_back(id);
        events.push_back("message:" + std::to_string(id));
    }
    void RunBlocking(const std::function<void()>& step) override { step(); }
    bool RunPasswordPrompt(const std::function<bool(const std::string&)>&) override {
        events.push_back("password");
        return false;
    }
    bool ConfirmRemoteReset() override {
        events.push_back("reset");
        return false;
    }
    std::optional<int> ChooseSaveOrDownload(bool downloadAllowed) override {
        events.push_back(std::string("choice:") + (downloadAllowed ? "download" : "save-only"));
        return saveOrDownload;
    }
    bool AskSaveChangedConfiguration() override {
        events.push_back("changed");
        return saveChanged;
    }
    std::optional<int> ChooseConfigurationType() override {
        events.push_back("type");
        return configurationType;
    }
    std::optional<std::string> ChooseSaveFileName() override {
        events.push_back("save-dialog");
        return saveFileName;
    }
    std::optional<std::string> ChooseOpenFileName() override {
        events.push_back("open-dialog");
        return openFileName;
    }
    void RunConfigSheet() override { events.push_back("sheet"); }
};

}  // namespace kvr::testing
