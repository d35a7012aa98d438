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

constexpr int kModbusRtu = 0;
constexpr int kCustomProtocol = 1;

template <typename Widget>
Widget* Named(Widget* widget, int controlId) {
    widget->setObjectName(ControlName(controlId));
    return widget;
}

}  // namespace

BackgroundPage::BackgroundPage(AppState& state, QWidget* parent)
    : SheetPage(state, QStringLiteral("后台参数"), parent) {
    // Each pair of radios lives in its own group box, which makes the pair
    // exclusive on its own.
    auto* methodGroup = new QGroupBox(QStringLiteral("用户配置方式"), this);
    pcSoftware_ = Named(new QRadioButton(QStringLiteral("使用PC配置软件设置"), methodGroup), 1184);
    serialPort_ = Named(new QRadioButton(QStringLiteral("使用串口（UART）设置"), methodGroup), 1185);
    auto* methodLayout = new QVBoxLayout(methodGroup);
    methodLayout->addWidget(pcSoftware_);
    methodLayout->addWidget(serialPort_);
    methodLayout->addWidget(new QLabel(
        QStringLiteral("【注意：选择“使用串口（UART）设置”功能后必须向串口发送正确的初始化报"), methodGroup));
    methodLayout->addWidget(new QLabel(QStringLiteral("文才能启动以太网接口！】"), methodGroup));

    auto* modeGroup = new QGroupBox(QStringLiteral("工作模式"), this);
    modbusRtu_ = Named(new QRadioButton(QStringLiteral("Modbus_RTU模式"), modeGroup), 1186);
    custom_ = Named(new QRadioButton(QStringLiteral("自定义协议模式"), modeGroup), 1012);
    value1_ = Named(new FocusCheckedEdit(modeGroup), 1014);
    value2_ = Named(new FocusCheckedEdit(modeGroup), 1015);
    value3_ = Named(new FocusCheckedEdit(modeGroup), 1192);
    ignoreUnitId_ = Named(new QCheckBox(QStringLiteral("忽略单元标识符"), modeGroup), 1191);
    label1_ = Named(new QLabel(modeGroup), 1187);
    label2_ = Named(new QLabel(modeGroup), 1188);
    label3_ = Named(new QLabel(modeGroup), 1189);
    unit2_ = Named(new QLabel(modeGroup), 1190);
    hint1_ = Named(new QLabel(modeGroup), 1193);
    hint2_ = Named(new QLabel(modeGroup), 1194);
    hint3_ = Named(new QLabel(modeGroup), 1195);
    unitNote_ = Named(new QLabel(modeGroup), 1198);

    auto* radios = new QHBoxLayout;
    radios->addWidget(modbusRtu_);
    radios->addWidget(custom_);
    radios->addStretch(1);
    auto* grid = new QGridLayout;
    grid->addWidget(label1_, 0, 0);
    grid->addWidget(value1_, 0, 1);
    grid->addWidget(label3_, 0, 2);
    grid->addWidget(value3_, 0, 3);
    grid->addWidget(hint1_, 1, 1);
    grid->addWidget(hint3_, 1, 3);
    grid->addWidget(label2_, 2, 0);
    grid->addWidget(value2_, 2, 1);
    grid->addWidget(unit2_, 2, 2);
    grid->addWidget(ignoreUnitId_, 2, 3);
    grid->addWidget(unitNote_, 3, 0);
    grid->addWidget(hint2_, 3, 1);
    grid->setColumnStretch(4, 1);
    auto* modeLayout = new QVBoxLayout(modeGroup);
    modeLayout->addLayout(radios);
    modeLayout->addLayout(grid);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(methodGroup);
    layout->addWidget(modeGroup);
    layout->addStretch(1);

    connect(pcSoftware_, &QRadioButton::clicked, this, [this] { OnConfigMethodClicked(0); });
    connect(serialPort_, &QRadioButton::clicked, this, [this] { OnConfigMethodClicked(1); });
    connect(modbusRtu_, &QRadioButton::clicked, this, &BackgroundPage::OnModbusRtuClicked);
    connect(custom_, &QRadioButton::clicked, this, &BackgroundPage::OnCustomProtocolClicked);
    connect(ignoreUnitId_, &QCheckBox::clicked, this, &BackgroundPage::OnIgnoreUnitIdClicked);
    connect(value1_, &FocusCheckedEdit::focusLeft, this,
            [this] { OnKillfocusValue(BackgroundValue::kFirst); });
    connect(value2_, &FocusCheckedEdit::focusLeft, this,
            [this] { OnKillfocusValue(BackgroundValue::kSecond); });
    connect(value3_, &FocusCheckedEdit::focusLeft, this,
            [this] { OnKillfocusValue(BackgroundValue::kThird); });
}

FocusCheckedEdit* BackgroundPage::EditOf(BackgroundValue value) const {
    switch (value) {
        case BackgroundValue::kFirst: return value1_;
        case BackgroundValue::kSecond: return value2_;
        case BackgroundValue::kThird: break;
    }
    return value3_;
}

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
    label1_->setText(Tr(rtu ? text::kResponseTimeoutLabel : text::kInputBytesLabel));
    hint1_->setText(rtu ? QStringLiteral("(10 - 60000)") : QStringLiteral("(0 - 256)"));
    label3_->setText(rtu ? QStringLiteral("ms") : Tr(text::kOutputBytesLabel));
    value3_->setVisible(!rtu);
    hint3_->setVisible(!rtu);
    hint3_->setText(QStringLiteral("(0 - 256)"));
    label2_->setText(Tr(rtu ? text::kFrameIntervalLabel : text::kUnitIdentifierLabel));
    hint2_->setText(rtu ? QStringLiteral("(0 - 60000)") : QStringLiteral("(1 - 247)"));
    unit2_->setText(rtu ? QStringLiteral("ms") : QString());
    ignoreUnitId_->setVisible(!rtu);
    unitNote_->setText(Tr(text::kRtuUnitNote));
}

void BackgroundPage::ApplyUnitIdMode(int unitIdMode) {
    if (unitIdMode == 0) {
        ignoreUnitId_->setChecked(true);
        if (custom_->isChecked()) value2_->setEnabled(false);
    } else {
        ignoreUnitId_->setChecked(false);
        value2_->setEnabled(true);
    }
}

void BackgroundPage::CheckWorkModeRadio(int workMode) {
    (workMode == kModbusRtu ? modbusRtu_ : custom_)->setChecked(true);
    ApplyLayout(workMode);
}

void BackgroundPage::CheckMethodRadio(int method) {
    (method == 0 ? pcSoftware_ : serialPort_)->setChecked(true);
}

void BackgroundPage::Prepare() {
    if (!state_.configuration) return;
    CParameter& parameter = state_.configuration->m_parameter;
    RepairBackgroundParameters(parameter);
    configMethod_ = parameter.m_nConfigMethod;
    workMode_ = parameter.m_nWorkMode;
    unitIdMode_ = parameter.m_nUnitIdMode;

    CheckMethodRadio(configMethod_);
    CheckWorkModeRadio(workMode_);
    value1_->setText(FromGbk(parameter.m_strValue1));
    value2_->setText(FromGbk(parameter.m_strValue2));
    // The third value is loaded in RTU mode too, into its hidden edit, so
    // that leaving the page stores it back as it was instead of emptying it.
    value3_->setText(FromGbk(parameter.m_strValue3));
    if (workMode_ == kModbusRtu) value2_->setEnabled(true);
    ApplyUnitIdMode(unitIdMode_);
}

bool BackgroundPage::Load() {
    CheckMethodRadio(serialPort_->isChecked() ? 1 : 0);
    CheckWorkModeRadio(custom_->isChecked() ? kCustomProtocol : kModbusRtu);
    if (state_.configuration) ApplyUnitIdMode(state_.configuration->m_parameter.m_nUnitIdMode);
    return true;
}

void BackgroundPage::OnConfigMethodClicked(int method) {
    CheckMethodRadio(method);
    configMethod_ = method;
    if (!state_.configuration) return;
    int& stored = state_.configuration->m_parameter.m_nConfigMethod;
    if (stored != method) state_.configChanged = true;
    stored = method;
}

void BackgroundPage::SetWorkMode(int workMode) {
    workMode_ = workMode;
    if (!state_.configuration) return;
    int& stored = state_.configuration->m_parameter.m_nWorkMode;
    if (stored != workMode) state_.configChanged = true;
    stored = workMode;
}

void BackgroundPage::OnModbusRtuClicked() {
    CheckWorkModeRadio(kModbusRtu);
    value1_->setText(QStringLiteral("300"));
    value2_->setText(QStringLiteral("0"));
    value2_->setEnabled(true);
    SetWorkMode(kModbusRtu);
}

void BackgroundPage::OnCustomProtocolClicked() {
    CheckWorkModeRadio(kCustomProtocol);
    value1_->setText(QStringLiteral("256"));
    value2_->setText(QStringLiteral("1"));
    value3_->setText(QStringLiteral("256"));
    ignoreUnitId_->setChecked(true);
    value2_->setEnabled(false);
    SetWorkMode(kCustomProtocol);
}

void BackgroundPage::OnIgnoreUnitIdClicked() {
    const bool ignore = ignoreUnitId_->isChecked();
    unitIdMode_ = ignore ? 0 : 1;
    value2_->setEnabled(!ignore);
    if (!state_.configuration) return;
    int& stored = state_.configuration->m_parameter.m_nUnitIdMode;
    if (stored != unitIdMode_) state_.configChanged = true;
    stored = unitIdMode_;
}

void BackgroundPage::OnKillfocusValue(BackgroundValue value) {
    if (!state_.configuration) return;
    std::string& stored = StoredValue(state_.configuration->m_parameter, value);
    const std::string previous = stored;
    FocusCheckedEdit* edit = EditOf(value);
    const std::string typed = ToGbk(edit->text());
    if (const auto replacement = BackgroundValueReplacement(workMode_, value, typed)) {
        edit->setText(QString::fromLatin1(replacement->data(),
                                          static_cast<qsizetype>(replacement->size())));
    }
    stored = ToGbk(edit->text());
    if (stored != previous) state_.configChanged = true;
}

bool BackgroundPage::Store() {
    if (!state_.configuration) return true;
    CParameter& parameter = state_.configuration->m_parameter;
    const std::string previous1 = parameter.m_strValue1;
    const std::string previous2 = parameter.m_strValue2;
    const std::string previous3 = parameter.m_strValue3;
    const int previousMethod = parameter.m_nConfigMethod;
    const int previousWorkMode = parameter.m_nWorkMode;
    const int previousUnitIdMode = parameter.m_nUnitIdMode;

    // All three edits as they stand, a hidden one included.
    parameter.m_strValue1 = ToGbk(value1_->text());
    parameter.m_strValue2 = ToGbk(value2_->text());
    parameter.m_strValue3 = ToGbk(value3_->text());
    parameter.m_nUnitIdMode = ignoreUnitId_->isChecked() ? 0 : 1;
    parameter.m_nConfigMethod = configMethod_;
    parameter.m_nWorkMode = workMode_;

    bool changed = parameter.m_strValue1 != previous1 || parameter.m_strValue2 != previous2 ||
                   parameter.m_nConfigMethod != previousMethod ||
                   parameter.m_nWorkMode != previousWorkMode;
    if (workMode_ == kCustomProtocol) {
        changed = changed || parameter.m_strValue3 != previous3 ||
                  parameter.m_nUnitIdMode != previousUnitIdMode;
    }
    if (changed) state_.configChanged = true;
    return true;
}

}  // namespace kvr
