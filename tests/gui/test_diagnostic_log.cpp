// The window's diagnostic log: the menu entry asks for a file, turns the
// frame trace on for every exchange and off again; a cancelled dialog or a
// file that cannot be written leaves it off, the latter with a message.
#include <gtest/gtest.h>

#include <QAction>
#include <QFileDialog>
#include <QLineEdit>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/main_window.h"
#include "app/qt_user_interface.h"
#include "flow/gateway_operations.h"
#include "gui/support/message_box_catcher.h"
#include "gui/support/when_modal.h"
#include "res/text_ids.h"
#include "sim/simulator.h"
#include "widgets/qt_text.h"

namespace kvr {
namespace {

using testing::ModalWatcher;

// The password sent to the simulated gateway and then searched for in the log, which may show only
// its length and never its characters or their hex bytes.
constexpr const char* kPassword = "Qx7392vK";

// Puts the name into the dialog's own file name field, found by its object name, then accepts, as
// a user typing a path and pressing Save would; the ASSERT returns from this helper only.
void TypeFileName(QFileDialog* dialog, const QString& name) {
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(edit, nullptr);
    edit->setText(name);
    // The cast reaches QFileDialog's accept through QDialog's public virtual slot, so the file
    // dialog's own handling of the typed name still runs.
    static_cast<QDialog*>(dialog)->accept();
}

// Reads the whole log as raw bytes, so exact substrings and byte-for-byte equality can be checked.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

class DiagnosticLog : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder name carries the process id, so separate test processes never share a log;
        // TearDown removes it together with everything written there.
        dir_ = std::filesystem::temp_directory_path() / ("kvr-diagnostic-log-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir_);
        ui.SetParentWindow(&window);
        // Looked up by object name; if it is not found, SetUp stops here instead of every test
        // failing on a null action.
        action = window.findChild<QAction*>(QStringLiteral("diagnosticLogAction"));
        ASSERT_NE(action, nullptr);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::filesystem::path dir_;
    // state comes before ui and window, which are built from it; members are constructed in
    // declaration order, so this order must stay.
    AppState state;
    QtUserInterface ui{state};
    MainWindow window{state, ui};
    QAction* action = nullptr;
    // Last, so that its watches stop before anything they look at goes.
    ModalWatcher modals;
};

TEST_F(DiagnosticLog, OnWritesEveryFrameMaskedAndOffStops) {
    EXPECT_EQ(action->text(), Tr(text::kDiagnosticLogMenu));
    EXPECT_TRUE(action->isCheckable());
    EXPECT_FALSE(action->isChecked());

    const std::filesystem::path log = dir_ / "field.log";
    QString title;
    // The watch answers the file dialog that trigger opens, records its title and types the log
    // path; the title is checked after trigger returns.
    modals.When<QFileDialog>([&](QFileDialog* dialog) {
        title = dialog->windowTitle();
        TypeFileName(dialog, QString::fromStdString(log.string()));
    });
    action->trigger();
    EXPECT_EQ(title, Tr(text::kDiagnosticLogFileTitle));
    EXPECT_TRUE(action->isChecked());
    ASSERT_NE(state.frameTrace, nullptr);
    // The settings point at the trace the state owns, so each Authenticate given these settings
    // writes its frames to the file.
    EXPECT_EQ(state.exchangeSettings.trace, state.frameTrace.get());

    sim::GatewayConfig gateway;
    gateway.userPassword = kPassword;
    sim::SimulatorOptions options;
    options.loopbackOnly = true;
    sim::Simulator simulator({gateway}, options);
    // Stops the test with the simulator's error if its gateway never becomes ready.
    ASSERT_TRUE(simulator.WaitReady()) << simulator.error();
    const Authentication sent = Authenticate("127.0.0.2", ConfigurationMode::kUser, kPassword,
                                             text::kPasswordNotConnected, state.exchangeSettings);
    EXPECT_TRUE(sent.outcome.ok());
    // Read straight after the exchange; both frames are expected to be in the file already.
    const std::string text = ReadFile(log);
    // The password field is shown only as asterisks and its length, 8 bytes for kPassword.
    EXPECT_NE(text.find(" send 127.0.0.2:18801 cmd=0x27 len=28 00 00 00 27 00 00 00 14 password=**(8 bytes)"),
              std::string::npos) << text;
    EXPECT_NE(text.find(" receive 127.0.0.2:18801 cmd=0x27 len=16"), std::string::npos) << text;
    EXPECT_EQ(text.find("Qx7"), std::string::npos) << text;
    EXPECT_EQ(text.find("51 78 37"), std::string::npos) << text;  // "Qx7" in hex

    // A second trigger unchecks the action and removes the trace from both the state and the
    // exchange settings.
    action->trigger();  // off
    EXPECT_FALSE(action->isChecked());
    EXPECT_EQ(state.frameTrace, nullptr);
    EXPECT_EQ(state.exchangeSettings.trace, nullptr);
    Authenticate("127.0.0.2", ConfigurationMode::kUser, kPassword, text::kPasswordNotConnected,
                 state.exchangeSettings);
    // The exchange made with the trace off adds nothing, so the file is unchanged byte for byte.
    EXPECT_EQ(ReadFile(log), text);
}

TEST_F(DiagnosticLog, ACancelledDialogOrAnUnwritableFileLeavesItOff) {
    // A rejected dialog: the action stays unchecked and no trace is created.
    modals.When<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
    action->trigger();
    EXPECT_FALSE(action->isChecked());
    EXPECT_EQ(state.frameTrace, nullptr);

    // Collects the texts of the message boxes opened over the window.
    test::MessageBoxCatcher boxes(&window);
    const QString unwritable = QString::fromStdString((dir_ / "no-such-folder" / "field.log").string());
    modals.When<QFileDialog>([&](QFileDialog* dialog) {
        // The dialog refuses a folder that does not exist; the name is set
        // as the dialog would hand it over.
        dialog->selectFile(unwritable);
        // done ends the dialog with Accepted directly, without the check that accept runs on the
        // typed name.
        static_cast<QDialog*>(dialog)->done(QDialog::Accepted);
    });
    action->trigger();
    EXPECT_FALSE(action->isChecked());
    EXPECT_EQ(state.frameTrace, nullptr);
    ASSERT_EQ(boxes.texts().size(), 1);
    // The translated message contains a % placeholder; only the part before the first % is
    // compared, and the path is looked for separately below.
    EXPECT_TRUE(boxes.texts().front().startsWith(Tr(text::kDiagnosticLogNotWritable).section('%', 0, 0)))
        << boxes.texts().front().toStdString();
    EXPECT_NE(boxes.texts().front().indexOf(unwritable), -1);
}

}  // namespace
}  // namespace kvr
