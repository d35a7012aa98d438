// The main window's "IP地址报告" command: every click opens another,
// independent report window.
#include "app/main_window.h"
#include "app/user_settings.h"
#include "report/report_window.h"

namespace kvr {

void MainWindow::OnIpReport() {
    // Owned by the main window; freed when closed, after its listener thread
    // has ended. It starts with the port and column widths remembered from
    // the last one, and hands them back when it starts listening and closes.
    const ReportWindowSettings remembered{
        settings::LoadListenerPort(), settings::LoadColumnWidths(settings::List::kReportList)};
    auto* window = new ReportWindow(remembered, this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    connect(window, &ReportWindow::settingsChanged, this,
            [](const ReportWindowSettings& now) {
                settings::SaveListenerPort(now.listenerPort);
                settings::SaveColumnWidths(settings::List::kReportList, now.columnWidths);
            });
    window->show();
}

}  // namespace kvr
