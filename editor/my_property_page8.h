#pragma once
// CMyPropertyPage8: the gateway's automatic IP address report: whether it is
// on, the target address and port, and the period. Every change lands in the
// working configuration at once; nothing here sets the configuration changed
// flag.

#include "editor/property_page.h"

class QCheckBox;

namespace kvr {

class IpAddressEdit;
class KillFocusEdit;

class CMyPropertyPage8 : public CPropertyPage {
    Q_OBJECT
public:
    explicit CMyPropertyPage8(AppState& state, QWidget* parent = nullptr);

    void OnEnableClicked();
    void OnKillfocusPort();
    void OnKillfocusPeriod();
    void OnTargetChanged();

protected:
    bool OnSetActive() override;

private:
    void EnableFields(bool enabled);
    // Reads |edit| the atoi way; a value outside [low, high] puts
    // |replacement| into the edit and is read again from it.
    static int ReadInRange(KillFocusEdit& edit, int low, int high, const char* replacement);

    QCheckBox* enable_ = nullptr;
    IpAddressEdit* target_ = nullptr;
    KillFocusEdit* port_ = nullptr;
    KillFocusEdit* period_ = nullptr;
    bool loading_ = false;
};

}  // namespace kvr
