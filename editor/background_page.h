#pragma once
// BackgroundPage: the background parameters, shown only in background
// configuration: how the module's IP address is set, the work mode (Modbus RTU
// or custom protocol) and that work mode's numeric values. The labels, hints
// and fields follow the checked work mode; choosing a work mode puts that
// mode's defaults into the fields.

#include <array>

#include "flow/page_values.h"
#include "editor/sheet_page.h"

class QCheckBox;
class QLabel;
class QRadioButton;

namespace kvr {

class FocusCheckedEdit;

class BackgroundPage : public SheetPage {
    Q_OBJECT
public:
    explicit BackgroundPage(AppState& state, QWidget* parent = nullptr);

    bool Store() override;

    void OnConfigMethodClicked(int method);
    void OnModbusRtuClicked();
    void OnCustomProtocolClicked();
    void OnIgnoreUnitIdClicked();
    void OnKillfocusValue(BackgroundValue value);

protected:
    void Prepare() override;
    bool Load() override;

private:
    void ApplyLayout(int workMode);
    void ApplyUnitIdMode(int unitIdMode);
    void CheckWorkModeRadio(int workMode);
    void CheckMethodRadio(int method);
    void SetWorkMode(int workMode);
    FocusCheckedEdit* EditOf(BackgroundValue value) const;
    static std::string& StoredValue(CParameter& parameter, BackgroundValue value);

    QRadioButton* pcSoftware_ = nullptr;   // 1184
    QRadioButton* serialPort_ = nullptr;   // 1185
    QRadioButton* modbusRtu_ = nullptr;    // 1186
    QRadioButton* custom_ = nullptr;       // 1012
    FocusCheckedEdit* value1_ = nullptr;      // 1014
    FocusCheckedEdit* value2_ = nullptr;      // 1015
    FocusCheckedEdit* value3_ = nullptr;      // 1192
    QCheckBox* ignoreUnitId_ = nullptr;    // 1191
    QLabel* label1_ = nullptr;             // 1187
    QLabel* label2_ = nullptr;             // 1188
    QLabel* label3_ = nullptr;             // 1189
    QLabel* unit2_ = nullptr;              // 1190
    QLabel* hint1_ = nullptr;              // 1193
    QLabel* hint2_ = nullptr;              // 1194
    QLabel* hint3_ = nullptr;              // 1195
    QLabel* unitNote_ = nullptr;           // 1198

    // As last chosen on the page.
    int configMethod_ = 0;
    int workMode_ = 0;
    int unitIdMode_ = 0;
};

}  // namespace kvr
