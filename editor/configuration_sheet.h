#pragma once
// ConfigurationSheet: the modal configuration sheet of one editing run. Its tabs
// follow the configuration mode: Ethernet, passwords and IP report in user
// configuration, plus the background parameters in background configuration.
// The sheet owns its exits: OK stores the current page and then ends the
// editing run with the save-or-download choice, closing only when that
// succeeded; Cancel, the close box and Escape end it with the changed
// prompt, closing unless a save the user asked for wrote nothing. Enter
// presses OK, except on the Ethernet page. The sheet is modal to the main
// window only.

#include <QDialog>
#include <QSize>
#include <functional>
#include <optional>
#include <vector>

#include "flow/app_state.h"
#include "flow/edit_session.h"
#include "flow/gateway_target.h"
#include "flow/user_interface.h"

class QPushButton;
class QTabWidget;

namespace kvr {

class SheetPage;

class ConfigurationSheet : public QDialog {
    Q_OBJECT
public:
    // Builds the sheet for |session|'s mode, captioned for where it came
    // from, and shows the Ethernet page. |downloadTarget| is where "下载"
    // writes (none: not offered).
    ConfigurationSheet(AppState& state, EditSession& session,
                       std::optional<GatewayTarget> downloadTarget, UserInterface& ui,
                       QWidget* parent = nullptr);

    QTabWidget* tabs() const { return tabs_; }
    // The session the sheet edits.
    const EditSession& session() const { return session_; }
    int pageCount() const { return static_cast<int>(pages_.size()); }
    SheetPage* page(int index) const { return pages_.at(static_cast<std::size_t>(index)); }
    SheetPage* currentPage() const { return page(current_); }
    // The size the layout computed, before the sheet was made 50 pixels wider.
    QSize computedSize() const { return computedSize_; }
    QPushButton* okButton() const { return okButton_; }
    QPushButton* cancelButton() const { return cancelButton_; }
    QPushButton* helpButton() const { return helpButton_; }

    // What the Help button does (opens the manual unless replaced).
    void SetHelpAction(std::function<void()> action) { helpAction_ = std::move(action); }

    void OnOk();
    void OnHelp();
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void OnTabChanged(int index);
    void ShowTab(int index);

    AppState& state_;
    EditSession& session_;
    std::optional<GatewayTarget> downloadTarget_;
    UserInterface& ui_;
    QTabWidget* tabs_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QPushButton* helpButton_ = nullptr;
    std::vector<SheetPage*> pages_;  // owned by the tab widget
    int current_ = 0;
    bool switching_ = false;
    bool finished_ = false;
    QSize computedSize_;
    std::function<void()> helpAction_;
};

}  // namespace kvr
