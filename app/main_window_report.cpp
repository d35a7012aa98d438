// The main window's "IP地址报告" command: every click opens another,
// independent report window.
#include "app/main_window.h"
#include "report/report_window.h"

namespace kvr {

void MainWindow::OnIpReport() {
    // Owned by the main window; freed when closed, after its listener thread
    // has ended.
    auto* window = new ReportWindow(this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
}

}  // namespace kvr
