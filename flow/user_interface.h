#pragma once
// The narrow interface through which operations ask the user something in the
// middle of their work. The Qt dialogs implement it for the program; tests
// and the command-line front end implement it with scripted answers.

#include <functional>
#include <optional>
#include <string>

#include "res/text_table.h"

namespace kvr {

class UserInterface {
public:
    virtual ~UserInterface() = default;

    // A modal message box captioned "KVR-508" with the text of |id|.
    virtual void ShowMessage(TextId id) = 0;

    // Runs a blocking network step. A window keeps painting while it runs (the
    // step runs on a worker thread); the call returns when the step is done.
    virtual void RunBlocking(const std::function<void()>& step) = 0;

    // The password prompt. Every confirmation calls |attempt| with the typed
    // password (GBK, at most 20 bytes); |attempt| returns true when the prompt
    // is to close. Returns false when the user cancelled.
    virtual bool RunPasswordPrompt(const std::function<bool(const std::string&)>& attempt) = 0;

    // "是否复位远程设备?": true for OK, false for Cancel (the default).
    virtual bool ConfirmRemoteReset() = 0;

    // The save-or-download choice: 0 save, 1 download, 2 download and save;
    // nullopt when cancelled. The download choices are offered only when
    // |downloadAllowed|.
    virtual std::optional<int> ChooseSaveOrDownload(bool downloadAllowed) = 0;

    // "配置已更改，是否保存配置？": true for yes.
    virtual bool AskSaveChangedConfiguration() = 0;

    // The configuration-type choice of New and Save: 0 user, 1 background;
    // nullopt when cancelled.
    virtual std::optional<int> ChooseConfigurationType() = 0;

    // File dialogs for *.inf files; a path in the platform's encoding, or
    // nullopt when cancelled.
    virtual std::optional<std::string> ChooseSaveFileName() = 0;
    virtual std::optional<std::string> ChooseOpenFileName() = 0;

    // Runs the configuration sheet on the working configuration in the
    // current configuration mode, until it closes.
    virtual void RunConfigSheet() = 0;
};

}  // namespace kvr
