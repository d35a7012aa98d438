#pragma once
// ReportPage: the gateway's automatic IP address report: whether it is
// on, the target address and port, and the period. Every change lands in the
// working configuration at once; nothing here sets the configuration changed
// flag.

#include "editor/sheet_page.h"

class QCheckBox;

namespace kvr {

class IpAddressEdit;
class FocusCheckedEdit;

class ReportPage : public SheetPage {
    Q_OBJECT
public:
    explicit ReportPage(EditSession& session, QWidget* parent = nullptr);

    QCheckBox* enableBox() const { return enable_; }
    IpAddressEdit* targetEdit() const { return target_; }
    FocusCheckedEdit* portEdit() const { return port_; }
    FocusCheckedEdit* periodEdit() const { return period_; }

    void OnEnableClicked();
    // Run when the port or period edit loses the focus: a value out of range
    // is replaced by the default.
    void CheckPort();
    void CheckPeriod();
    void OnTargetChanged();

protected:
    bool Load() override;

private:
    void EnableFields(bool enabled);
    // Reads |edit| the atoi way; a value outside [low, high] puts
    // |replacement| into the edit and is read again from it.
    static int ReadInRange(FocusCheckedEdit& edit, int low, int high, const char* replacement);

    QCheckBox* enable_ = nullptr;
    IpAddressEdit* target_ = nullptr;
    FocusCheckedEdit* port_ = nullptr;
    FocusCheckedEdit* period_ = nullptr;
    bool loading_ = false;
};

}  // namespace kvr
