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
    explicit BackgroundPage(EditSession& session, QWidget* parent = nullptr);

    bool Store() override;

    QRadioButton* pcSoftwareRadio() const { return pcSoftwareRadio_; }
    QRadioButton* serialPortRadio() const { return serialPortRadio_; }
    QRadioButton* modbusRtuRadio() const { return modbusRtuRadio_; }
    QRadioButton* customProtocolRadio() const { return customProtocolRadio_; }
    QCheckBox* ignoreUnitIdBox() const { return ignoreUnitIdBox_; }
    // The edit, label and range hint of each value. In Modbus RTU mode the
    // third value is hidden and its label shows the first value's unit.
    FocusCheckedEdit* valueEdit(BackgroundValue value) const;
    QLabel* valueLabel(BackgroundValue value) const;
    QLabel* valueHint(BackgroundValue value) const;
    // The unit after the second value (Modbus RTU mode only).
    QLabel* secondValueUnit() const { return secondValueUnit_; }
    // The note below the unit identifier.
    QLabel* unitNote() const { return unitNote_; }

    void OnConfigMethodClicked(int method);
    void OnModbusRtuClicked();
    void OnCustomProtocolClicked();
    void OnIgnoreUnitIdClicked();
    // Run when a value's edit loses the focus: a value the work mode does not
    // accept is replaced, and the value is stored.
    void CheckValue(BackgroundValue value);

protected:
    void Prepare() override;
    bool Load() override;

private:
    void ApplyLayout(int workMode);
    void ApplyUnitIdMode(int unitIdMode);
    void CheckWorkModeRadio(int workMode);
    void CheckMethodRadio(int method);
    void SetWorkMode(int workMode);
    static std::string& StoredValue(CParameter& parameter, BackgroundValue value);

    QRadioButton* pcSoftwareRadio_ = nullptr;
    QRadioButton* serialPortRadio_ = nullptr;
    QRadioButton* modbusRtuRadio_ = nullptr;
    QRadioButton* customProtocolRadio_ = nullptr;
    FocusCheckedEdit* firstValueEdit_ = nullptr;
    FocusCheckedEdit* secondValueEdit_ = nullptr;
    FocusCheckedEdit* thirdValueEdit_ = nullptr;
    QCheckBox* ignoreUnitIdBox_ = nullptr;
    QLabel* firstValueLabel_ = nullptr;
    QLabel* secondValueLabel_ = nullptr;
    QLabel* thirdValueLabel_ = nullptr;
    QLabel* secondValueUnit_ = nullptr;
    QLabel* firstValueHint_ = nullptr;
    QLabel* secondValueHint_ = nullptr;
    QLabel* thirdValueHint_ = nullptr;
    QLabel* unitNote_ = nullptr;

    // As last chosen on the page.
    int configMethod_ = 0;
    int workMode_ = 0;
    int unitIdMode_ = 0;
};

}  // namespace kvr
