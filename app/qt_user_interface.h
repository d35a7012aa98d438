#pragma once
// The program's side of the UserInterface seam: Qt dialogs and message boxes.
// Each dialog's file defines the member that runs it; this file's .cpp has
// the message box, the blocking-step wait and the configuration sheet's run.

#include <QDialog>
#include <QPointer>
#include <QString>
#include <functional>
#include <QWidget>
#include <chrono>

#include "flow/app_state.h"
#include "flow/user_interface.h"
#include "protocol/exchange_cancel.h"

namespace kvr {

class QtUserInterface : public UserInterface {
public:
    // Offers the window's cancel to every exchange of |state|.
    explicit QtUserInterface(AppState& state);
    ~QtUserInterface() override;
    QtUserInterface(const QtUserInterface&) = delete;
    QtUserInterface& operator=(const QtUserInterface&) = delete;

    // Dialogs are centred over and owned by this window (the main window).
    void SetParentWindow(QWidget* window) { parent_ = window; }
    QWidget* ParentWindow() const { return parent_; }

    void ShowMessage(TextId id) override;
    void ShowMessage(TextId id, const std::string& argument) override;
    void RunSearch(const SearchRun& search) override;
    std::optional<std::string> AskSearchAddress() override;
    void RunBlocking(const std::function<void()>& step) override;
    void RunBlocking(const std::function<void()>& step, const StepNote& note) override;

    // Shows what a running step does (an empty text when none runs); the main
    // window sets it to its busy line.
    void SetBusyIndicator(std::function<void(const QString&)> indicator) {
        busyIndicator_ = std::move(indicator);
    }
    bool RunPasswordPrompt(const GatewayTarget& gateway, ConfigurationMode mode,
                           const std::function<bool(const std::string&)>& attempt) override;
    bool ConfirmRemoteReset() override;
    std::optional<SaveOrDownload> ChooseSaveOrDownload(
        const std::optional<GatewayTarget>& downloadTarget) override;
    ChangesAnswer ConfirmChanges(const ConfigurationChanges& changes) override;
    bool ConfirmWriteWithoutPreview(TextId reason) override;
    bool AskSaveChangedConfiguration() override;
    std::optional<ConfigurationMode> ChooseConfigurationType() override;
    std::optional<std::string> ChooseSaveFileName() override;
    std::optional<std::string> ChooseOpenFileName() override;
    void RunConfigSheet(EditSession& session,
                        const std::optional<GatewayTarget>& downloadTarget) override;

    AppState& state() { return state_; }

    // The window a prompt belongs to: the open dialog (the sheet, another
    // prompt), else the main window.
    QWidget* DialogOwner() const;
    // Runs |dialog| modal to its owner only, so that the report windows stay
    // usable; returns its result.
    static int ExecWindowModal(QDialog& dialog);

    // How long a step runs before the wait window with its Cancel appears.
    void SetCancelOfferDelay(std::chrono::milliseconds delay) { cancelOfferDelay_ = delay; }

private:
    AppState& state_;
    QPointer<QWidget> parent_;
    std::function<void(const QString&)> busyIndicator_;
    proto::ExchangeCancel cancel_;
    std::chrono::milliseconds cancelOfferDelay_{600};
};

}  // namespace kvr
