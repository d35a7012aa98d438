#include "app/diagnostic_log.h"

#include <QAction>
#include <QFileDialog>
#include <QMenu>

#include "app/qt_user_interface.h"
#include "flow/app_state.h"
#include "protocol/frame_trace.h"
#include "res/text_ids.h"
#include "widgets/file_type_names.h"
#include "widgets/message_box.h"
#include "widgets/qt_text.h"

namespace kvr {
namespace {

// The file the user chooses for the log; empty when the dialog is cancelled.
// Lines are appended to a file that exists: no question about replacing it.
QString ChooseLogFile(QWidget* parent) {
    QFileDialog dialog(parent, Tr(text::kDiagnosticLogFileTitle));
    dialog.setObjectName(QStringLiteral("DiagnosticLogDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setIconProvider(new FileTypeNames(&dialog));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.setNameFilters({Tr(text::kDiagnosticLogFilter), Tr(text::kAllFilesFilter)});
    dialog.setDefaultSuffix(QStringLiteral("log"));
    if (QtUserInterface::ExecWindowModal(dialog) != QDialog::Accepted) return {};
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? QString() : files.front();
}

}  // namespace

QAction* AddDiagnosticLogAction(QMenu& menu, AppState& state, QWidget* parent) {
    QAction* action = menu.addAction(Tr(text::kDiagnosticLogMenu));
    action->setObjectName(QStringLiteral("diagnosticLogAction"));
    action->setCheckable(true);
    action->setChecked(state.frameTrace != nullptr);
    // Menus take no input while an exchange runs (the window holds user
    // input back, then shows the modal wait window), so the trace is never
    // replaced under one.
    QObject::connect(action, &QAction::triggered, &menu, [action, &state, parent](bool on) {
        if (!on) {
            state.SetFrameTrace(nullptr);
            return;
        }
        const QString file = ChooseLogFile(parent);
        std::string problem;
        std::unique_ptr<proto::FrameTrace> trace;
        if (!file.isEmpty()) {
            trace = proto::FrameTrace::Open(file.toStdString(), problem);
            if (!trace) {
                ShowKvrMessage(parent, Tr(text::kDiagnosticLogNotWritable)
                                           .arg(file, QString::fromStdString(problem)));
            }
        }
        action->setChecked(trace != nullptr);
        state.SetFrameTrace(std::move(trace));
    });
    return action;
}

}  // namespace kvr
