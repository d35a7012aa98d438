#pragma once
// The narrow interface through which the flows ask the user something and
// tell the user something. The Qt dialogs implement it for the program;
// tests implement it with scripted answers.

#include <atomic>
#include <functional>
#include <optional>
#include <string>

#include "flow/configuration_changes.h"
#include "flow/configuration_mode.h"
#include "flow/edit_session.h"
#include "flow/gateway_target.h"
#include "flow/operation_outcome.h"
#include "res/text_table.h"

namespace kvr {

// The end-of-editing choice after OK in the sheet.
enum class SaveOrDownload {
    kSave,             // "保存": save the configuration to a file
    kDownload,         // "下载": write it to the gateway
    kDownloadAndSave,  // "下载并保存": save it, then write it
};

// What a network step does, for the line the window shows while it waits:
// |text| is a text id whose "%1" stands for |address|.
// |cancellable| steps are TCP exchanges that end early when the user cancels
// them (through the cancel in AppState's exchange time-outs).
struct StepNote {
    TextId text = kNoMessage;
    std::string address;
    bool cancellable = true;
};

// The answer to the preview of a write.
struct ChangesAnswer {
    bool write = false;            // "写入" (or "仍然写入" when nothing differs)
    bool previewNextTime = true;   // the dialog's box "写入前显示更改" stayed checked
};

class UserInterface {
public:
    virtual ~UserInterface() = default;

    // A modal message box captioned "KVR-508" with the text of |id|.
    virtual void ShowMessage(TextId id) = 0;
    // The same with |argument| (GBK) in place of the text's "%1".
    virtual void ShowMessage(TextId id, const std::string& argument) = 0;

    // The broadcast search's progress window while |search| runs: |search|
    // gets a progress callback (0..100) and a flag it stops on soon after it
    // is set (the user's Escape); it runs off the window's thread.
    using SearchRun =
        std::function<void(const std::function<void(int)>& onProgress, const std::atomic<bool>& stop)>;
    virtual void RunSearch(const SearchRun& search) = 0;

    // The address prompt of the search at one address: the dotted address,
    // or nullopt when cancelled.
    virtual std::optional<std::string> AskSearchAddress() = 0;

    // Runs a blocking network step. A window keeps painting while it runs (the
    // step runs on a worker thread); the call returns when the step is done.
    // A window offers to cancel a long one: the step's exchange then fails
    // without a message.
    virtual void RunBlocking(const std::function<void()>& step) = 0;
    // The same, saying what the step does while it runs.
    virtual void RunBlocking(const std::function<void()>& step, const StepNote& note) {
        (void)note;
        RunBlocking(step);
    }

    // The password prompt for |mode| of |gateway|. Every confirmation calls
    // |attempt| with the typed password as typed (UTF-8, at most 20 bytes
    // once in GBK); |attempt| returns true when the prompt is to close.
    // Returns false when the user cancelled.
    virtual bool RunPasswordPrompt(const GatewayTarget& gateway, ConfigurationMode mode,
                                   const std::function<bool(const std::string&)>& attempt) = 0;

    // "是否复位远程设备?": true for OK, false for Cancel (the default).
    virtual bool ConfirmRemoteReset() = 0;

    // The save-or-download choice; nullopt when cancelled. The download
    // choices are offered only with a |downloadTarget|, which the dialog names.
    virtual std::optional<SaveOrDownload> ChooseSaveOrDownload(
        const std::optional<GatewayTarget>& downloadTarget) = 0;

    // The preview of a write, titled "这些设置将被更改": the differences
    // between the gateway's configuration and the one about to be written.
    // When |changes| is empty it says that nothing would change and offers
    // "仍然写入". The default answer writes nothing.
    virtual ChangesAnswer ConfirmChanges(const ConfigurationChanges& changes) = 0;

    // The preview's read failed (|reason|: the text of its failure, or
    // kNoMessage): true when the user writes anyway, false to cancel (the
    // default).
    virtual bool ConfirmWriteWithoutPreview(TextId reason) = 0;

    // "配置已更改，是否保存配置？": true for yes.
    virtual bool AskSaveChangedConfiguration() = 0;

    // The configuration-type choice of New and Save; nullopt when cancelled.
    virtual std::optional<ConfigurationMode> ChooseConfigurationType() = 0;

    // File dialogs for *.inf files; a path in the platform's encoding, or
    // nullopt when cancelled.
    virtual std::optional<std::string> ChooseSaveFileName() = 0;
    virtual std::optional<std::string> ChooseOpenFileName() = 0;

    // Runs the configuration sheet on |session| until it closes; its OK and
    // Cancel end the editing run through flow/end_of_editing with
    // |downloadTarget|, the gateway "下载" writes to (none: not offered).
    virtual void RunConfigSheet(EditSession& session,
                                const std::optional<GatewayTarget>& downloadTarget) = 0;
};

// Shows the message of a failed |outcome|, when it has one.
inline void ShowOutcomeMessage(UserInterface& ui, const OperationOutcome& outcome) {
    if (outcome.message != kNoMessage) ui.ShowMessage(outcome.message);
}

}  // namespace kvr
