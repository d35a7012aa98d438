/*
 * Builds the background settings page: a radio pair for the configuration method, a radio pair for
 * the work mode, and three value edits whose labels, hints and visibility follow the work mode.
 * Prepare repairs the session's parameter and loads it into the widgets. The click handlers update
 * both the page's own copies (configMethod_, workMode_, unitIdMode_) and the stored parameter.
 * Each value edit is checked and stored when focus leaves it. Store writes every widget back.
 * Methods that touch the parameter leave it alone when configuration_ is null.
 */
#include "editor/background_page.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "widgets/qt_text.h"
#include "widgets/focus_checked_edit.h"
#include "res/text_ids.h"

namespace kvr {

namespace {

// These are the m_nWorkMode values; ApplyLayout and CheckWorkModeRadio test only for 0, so any
// value other than 0 is laid out as the custom protocol.
constexpr int kModbusRtu = 0;
constexpr int kCustomProtocol = 1;

}  // namespace

BackgroundPage::BackgroundPage(EditSession& session, QWidget* parent)
    : SheetPage(session, Tr(text::kBackgroundPageTitle), parent) {
    // Each pair of radios lives in its own group box, which makes the pair
    // exclusive on its own.
    auto* methodGroup = new QGroupBox(Tr(text::kConfigMethodGroup), this);
    pcSoftwareRadio_ = new QRadioButton(Tr(text::kPcSoftwareRadio), methodGroup);
    serialPortRadio_ = new QRadioButton(Tr(text::kSerialPortRadio), methodGroup);
    auto* methodLayout = new QVBoxLayout(methodGroup);
    methodLayout->addWidget(pcSoftwareRadio_);
    methodLayout->addWidget(serialPortRadio_);
    methodLayout->addWidget(new QLabel(Tr(text::kSerialPortNoteFirst), methodGroup));
    methodLayout->addWidget(new QLabel(Tr(text::kSerialPortNoteSecond), methodGroup));

    auto* modeGroup = new QGroupBox(Tr(text::kWorkModeGroup), this);
    modbusRtuRadio_ = new QRadioButton(Tr(text::kModbusRtuRadio), modeGroup);
    customProtocolRadio_ = new QRadioButton(Tr(text::kCustomProtocolRadio), modeGroup);
    // Each edit's focusLeft signal runs CheckValue for its own value, connected below.
    firstValueEdit_ = new FocusCheckedEdit(modeGroup);
    secondValueEdit_ = new FocusCheckedEdit(modeGroup);
    thirdValueEdit_ = new FocusCheckedEdit(modeGroup);
    ignoreUnitIdBox_ = new QCheckBox(Tr(text::kIgnoreUnitIdBox), modeGroup);
    firstValueLabel_ = new QLabel(modeGroup);
    secondValueLabel_ = new QLabel(modeGroup);
    thirdValueLabel_ = new QLabel(modeGroup);
    secondValueUnit_ = new QLabel(modeGroup);
    firstValueHint_ = new QLabel(modeGroup);
    secondValueHint_ = new QLabel(modeGroup);
    thirdValueHint_ = new QLabel(modeGroup);
    unitNote_ = new QLabel(modeGroup);

    auto* radios = new QHBoxLayout;
    radios->addWidget(modbusRtuRadio_);
    radios->addWidget(customProtocolRadio_);
    radios->addStretch(1);
    auto* grid = new QGridLayout;
    grid->addWidget(firstValueLabel_, 0, 0);
    grid->addWidget(firstValueEdit_, 0, 1);
    // In RTU mode this label shows the milliseconds unit beside the first value, while the third
    // edit and its hint are hidden.
    grid->addWidget(thirdValueLabel_, 0, 2);
    grid->addWidget(thirdValueEdit_, 0, 3);
    grid->addWidget(firstValueHint_, 1, 1);
    grid->addWidget(thirdValueHint_, 1, 3);
    grid->addWidget(secondValueLabel_, 2, 0);
    grid->addWidget(secondValueEdit_, 2, 1);
    grid->addWidget(secondValueUnit_, 2, 2);
    grid->addWidget(ignoreUnitIdBox_, 2, 3);
    grid->addWidget(unitNote_, 3, 0);
    grid->addWidget(secondValueHint_, 3, 1);
    grid->setColumnStretch(4, 1);
    auto* modeLayout = new QVBoxLayout(modeGroup);
    modeLayout->addLayout(radios);
    modeLayout->addLayout(grid);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(methodGroup);
    layout->addWidget(modeGroup);
    layout->addStretch(1);

    // The indices 0 and 1 are the values kept in m_nConfigMethod.
    connect(pcSoftwareRadio_, &QRadioButton::clicked, this, [this] { OnConfigMethodClicked(0); });
    connect(serialPortRadio_, &QRadioButton::clicked, this, [this] { OnConfigMethodClicked(1); });
    connect(modbusRtuRadio_, &QRadioButton::clicked, this, &BackgroundPage::OnModbusRtuClicked);
    connect(customProtocolRadio_, &QRadioButton::clicked, this,
            &BackgroundPage::OnCustomProtocolClicked);
    connect(ignoreUnitIdBox_, &QCheckBox::clicked, this, &BackgroundPage::OnIgnoreUnitIdClicked);
    connect(firstValueEdit_, &FocusCheckedEdit::focusLeft, this,
            [this] { CheckValue(BackgroundValue::kFirst); });
    connect(secondValueEdit_, &FocusCheckedEdit::focusLeft, this,
            [this] { CheckValue(BackgroundValue::kSecond); });
    connect(thirdValueEdit_, &FocusCheckedEdit::focusLeft, this,
            [this] { CheckValue(BackgroundValue::kThird); });
}

// kThird falls through to the return after the switch, so every value maps to an edit; valueLabel,
// valueHint and StoredValue use the same mapping.
FocusCheckedEdit* BackgroundPage::valueEdit(BackgroundValue value) const {
    switch (value) {
        case BackgroundValue::kFirst: return firstValueEdit_;
        case BackgroundValue::kSecond: return secondValueEdit_;
        case BackgroundValue::kThird: break;
    }
    return thirdValueEdit_;
}

QLabel* BackgroundPage::valueLabel(BackgroundValue value) const {
    switch (value) {
        case BackgroundValue::kFirst: return firstValueLabel_;
        case BackgroundValue::kSecond: return secondValueLabel_;
        case BackgroundValue::kThird: break;
    }
    return thirdValueLabel_;
}

QLabel* BackgroundPage::valueHint(BackgroundValue value) const {
    switch (value) {
        case BackgroundValue::kFirst: return firstValueHint_;
        case BackgroundValue::kSecond: return secondValueHint_;
        case BackgroundValue::kThird: break;
    }
    return thirdValueHint_;
}

// Because this uses the same mapping as valueEdit, CheckValue always pairs an edit with its own
// parameter string.
std::string& BackgroundPage::StoredValue(CParameter& parameter, BackgroundValue value) {
    switch (value) {
        case BackgroundValue::kFirst: return parameter.m_strValue1;
        case BackgroundValue::kSecond: return parameter.m_strValue2;
        case BackgroundValue::kThird: break;
    }
    return parameter.m_strValue3;
}

void BackgroundPage::ApplyLayout(int workMode) {
    const bool rtu = workMode == kModbusRtu;
    // RTU mode shows response timeout (10 to 60000), frame interval (0 to 60000, in ms) and hides
    // the third edit. Custom mode shows input bytes (0 to 256), unit identifier (1 to 247) and
    // output bytes (0 to 256).
    firstValueLabel_->setText(Tr(rtu ? text::kResponseTimeoutLabel : text::kInputBytesLabel));
    firstValueHint_->setText(rtu ? QStringLiteral("(10 - 60000)") : QStringLiteral("(0 - 256)"));
    thirdValueLabel_->setText(Tr(rtu ? text::kMillisecondsUnit : text::kOutputBytesLabel));
    thirdValueEdit_->setVisible(!rtu);
    thirdValueHint_->setVisible(!rtu);
    thirdValueHint_->setText(QStringLiteral("(0 - 256)"));
    secondValueLabel_->setText(Tr(rtu ? text::kFrameIntervalLabel : text::kUnitIdentifierLabel));
    secondValueHint_->setText(rtu ? QStringLiteral("(0 - 60000)") : QStringLiteral("(1 - 247)"));
    secondValueUnit_->setText(rtu ? Tr(text::kMillisecondsUnit) : QString());
    ignoreUnitIdBox_->setVisible(!rtu);
    unitNote_->setText(Tr(text::kRtuUnitNote));
}

// Mode 0 means ignore: the box is checked, and the unit identifier edit is disabled only when the
// custom radio is checked, while in RTU mode its state is left as it is. Any other value unchecks
// the box and enables the edit.
void BackgroundPage::ApplyUnitIdMode(int unitIdMode) {
    if (unitIdMode == 0) {
        ignoreUnitIdBox_->setChecked(true);
        if (customProtocolRadio_->isChecked()) secondValueEdit_->setEnabled(false);
    } else {
        ignoreUnitIdBox_->setChecked(false);
        secondValueEdit_->setEnabled(true);
    }
}

void BackgroundPage::CheckWorkModeRadio(int workMode) {
    (workMode == kModbusRtu ? modbusRtuRadio_ : customProtocolRadio_)->setChecked(true);
    // The layout is reapplied here, so the labels and hints always match the radio just checked.
    ApplyLayout(workMode);
}

void BackgroundPage::CheckMethodRadio(int method) {
    (method == 0 ? pcSoftwareRadio_ : serialPortRadio_)->setChecked(true);
}

void BackgroundPage::Prepare() {
    if (!configuration_) return;
    CParameter& parameter = configuration_->m_parameter;
    // The repair runs before the fields are read, so the widgets show the repaired values.
    RepairBackgroundParameters(parameter);
    configMethod_ = parameter.m_nConfigMethod;
    workMode_ = parameter.m_nWorkMode;
    unitIdMode_ = parameter.m_nUnitIdMode;

    CheckMethodRadio(configMethod_);
    CheckWorkModeRadio(workMode_);
    firstValueEdit_->setText(FromGbk(parameter.m_strValue1));
    secondValueEdit_->setText(FromGbk(parameter.m_strValue2));
    // The third value is loaded in RTU mode too, into its hidden edit, so
    // that leaving the page stores it back as it was instead of emptying it.
    thirdValueEdit_->setText(FromGbk(parameter.m_strValue3));
    // In RTU mode the second edit holds the frame interval and must stay enabled; ApplyUnitIdMode
    // never disables it outside custom mode.
    if (workMode_ == kModbusRtu) secondValueEdit_->setEnabled(true);
    ApplyUnitIdMode(unitIdMode_);
}

bool BackgroundPage::Load() {
    // The radios are re-checked from their own state, which redraws the layout, and the unit id
    // mode is taken from the stored parameter rather than from unitIdMode_.
    CheckMethodRadio(serialPortRadio_->isChecked() ? 1 : 0);
    CheckWorkModeRadio(customProtocolRadio_->isChecked() ? kCustomProtocol : kModbusRtu);
    if (configuration_) ApplyUnitIdMode(configuration_->m_parameter.m_nUnitIdMode);
    return true;
}

void BackgroundPage::OnConfigMethodClicked(int method) {
    CheckMethodRadio(method);
    configMethod_ = method;
    if (!configuration_) return;
    // The stored parameter changes immediately, not only when Store runs.
    int& stored = configuration_->m_parameter.m_nConfigMethod;
    stored = method;
}

void BackgroundPage::SetWorkMode(int workMode) {
    workMode_ = workMode;
    if (!configuration_) return;
    int& stored = configuration_->m_parameter.m_nWorkMode;
    stored = workMode;
}

void BackgroundPage::OnModbusRtuClicked() {
    CheckWorkModeRadio(kModbusRtu);
    // Switching to RTU puts the defaults 300 and 0 into the edits, but not into the parameter;
    // that happens on a focus check or on Store. The hidden third edit keeps its text.
    firstValueEdit_->setText(QStringLiteral("300"));
    secondValueEdit_->setText(QStringLiteral("0"));
    secondValueEdit_->setEnabled(true);
    SetWorkMode(kModbusRtu);
}

void BackgroundPage::OnCustomProtocolClicked() {
    // The custom defaults are 256, 1 and 256 with the unit id ignored; the box is checked here,
    // while unitIdMode_ and m_nUnitIdMode stay as they were until Store reads the box.
    CheckWorkModeRadio(kCustomProtocol);
    firstValueEdit_->setText(QStringLiteral("256"));
    secondValueEdit_->setText(QStringLiteral("1"));
    thirdValueEdit_->setText(QStringLiteral("256"));
    ignoreUnitIdBox_->setChecked(true);
    secondValueEdit_->setEnabled(false);
    SetWorkMode(kCustomProtocol);
}

void BackgroundPage::OnIgnoreUnitIdClicked() {
    const bool ignore = ignoreUnitIdBox_->isChecked();
    // Checked means ignore, stored as 0; unchecked is stored as 1.
    unitIdMode_ = ignore ? 0 : 1;
    secondValueEdit_->setEnabled(!ignore);
    if (!configuration_) return;
    int& stored = configuration_->m_parameter.m_nUnitIdMode;
    stored = unitIdMode_;
}

void BackgroundPage::CheckValue(BackgroundValue value) {
    if (!configuration_) return;
    std::string& stored = StoredValue(configuration_->m_parameter, value);
    FocusCheckedEdit* edit = valueEdit(value);
    const std::string typed = ToGbk(edit->text());
    // When BackgroundValueReplacement gives a text, the edit shows it, read byte for byte as
    // Latin-1; otherwise the typed text stays as it is.
    if (const auto replacement = BackgroundValueReplacement(workMode_, value, typed)) {
        edit->setText(QString::fromLatin1(replacement->data(),
                                          static_cast<qsizetype>(replacement->size())));
    }
    // The edit is read again, so the stored value is the replacement when there was one.
    stored = ToGbk(edit->text());
}

bool BackgroundPage::Store() {
    if (!configuration_) return true;
    CParameter& parameter = configuration_->m_parameter;

    // All three edits as they stand, a hidden one included.
    parameter.m_strValue1 = ToGbk(firstValueEdit_->text());
    parameter.m_strValue2 = ToGbk(secondValueEdit_->text());
    parameter.m_strValue3 = ToGbk(thirdValueEdit_->text());
    // This is taken from the box rather than unitIdMode_, so a box checked by
    // OnCustomProtocolClicked is stored as 0.
    parameter.m_nUnitIdMode = ignoreUnitIdBox_->isChecked() ? 0 : 1;
    // The method and work mode come from the page's copies, which the click handlers and Prepare
    // keep in step with the radios.
    parameter.m_nConfigMethod = configMethod_;
    parameter.m_nWorkMode = workMode_;
    return true;
}

}  // namespace kvr
