// Main-window command 1024 "IP地址报告": every click opens another,
// independent report window.
#include "app/main_window.h"
#include "report/ip_addr_report.h"

namespace kvr {

void CVR_508Dlg::OnIpReport() {
    // Owned by the main window; freed when closed, after its listener thread
    // has ended.
    auto* window = new ipAddrReport(this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
}

}  // namespace kvr
