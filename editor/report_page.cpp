/*
 * ReportPage builds one group holding an enable box, a target address, a port and a period, and
 * writes every change straight into the session's configuration instead of waiting for Store. Load
 * shows the stored report and turns a port or period of zero or less into the defaults, both on
 * screen and in the configuration. The port and period are checked only when their edit loses the
 * focus. The target is copied on each address change except while Load sets it, which the loading_
 * flag guards. The enable box enables or greys the three fields together.
 */
#include "editor/report_page.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "flow/page_values.h"
#include "widgets/ip_address_edit.h"
#include "widgets/qt_text.h"
#include "widgets/focus_checked_edit.h"
#include "res/text_ids.h"

namespace kvr {

namespace {

// CheckPort's replacement text "16800" spells the same value as this default.
constexpr int kDefaultPort = 16800;
constexpr int kDefaultPeriod = 10;

}  // namespace

ReportPage::ReportPage(EditSession& session, QWidget* parent)
    : SheetPage(session, Tr(text::kReportPageTitle), parent) {
    auto* group = new QGroupBox(Tr(text::kReportSettingsGroup), this);
    enable_ = new QCheckBox(Tr(text::kReportEnableBox), group);
    target_ = new IpAddressEdit(group);
    port_ = new FocusCheckedEdit(group);
    period_ = new FocusCheckedEdit(group);
    port_->setMaximumWidth(80);
    period_->setMaximumWidth(80);

    // The hints are the page's own texts and name narrower ranges than the
    // ones accepted: 1 to 65535 for the port, 1 to 60000 seconds for the
    // period.
    auto* grid = new QGridLayout(group);
    // The enable box spans the four columns of row 0, above the label, address, separator and
    // port.
    grid->addWidget(enable_, 0, 0, 1, 4);
    grid->addWidget(new QLabel(Tr(text::kReportTargetLabel), group), 1, 0);
    grid->addWidget(target_, 1, 1);
    grid->addWidget(new QLabel(Tr(text::kReportPortSeparator), group), 1, 2);
    grid->addWidget(port_, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("(1 - 60000)"), group), 2, 3);
    grid->addWidget(new QLabel(Tr(text::kReportPeriodLabel), group), 3, 0);
    auto* periodRow = new QHBoxLayout;
    periodRow->addWidget(period_);
    periodRow->addWidget(new QLabel(Tr(text::kSecondsUnit), group));
    periodRow->addStretch(1);
    grid->addLayout(periodRow, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("(1 - 7200)"), group), 4, 1);
    // The empty fifth column takes all spare width, so columns 0 to 3 stay packed at the left.
    grid->setColumnStretch(4, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addStretch(1);

    // clicked comes only from the user, not from setChecked, so Load's setChecked does not run
    // OnEnableClicked.
    connect(enable_, &QCheckBox::clicked, this, &ReportPage::OnEnableClicked);
    connect(port_, &FocusCheckedEdit::focusLeft, this, &ReportPage::CheckPort);
    connect(period_, &FocusCheckedEdit::focusLeft, this, &ReportPage::CheckPeriod);
    connect(target_, &IpAddressEdit::addressChanged, this, &ReportPage::OnTargetChanged);
}

void ReportPage::EnableFields(bool enabled) {
    target_->setEnabled(enabled);
    port_->setEnabled(enabled);
    period_->setEnabled(enabled);
}

bool ReportPage::Load() {
    // Without a configuration the fields keep whatever they show, and the page is still accepted.
    if (!configuration_) return true;
    IPReport& report = configuration_->m_ipReport;
    // Any value other than 1 counts as off.
    const bool enabled = report.m_nEnable == 1;
    enable_->setChecked(enabled);
    EnableFields(enabled);
    loading_ = true;  // loading the target is not a change made by the user
    target_->setText(FromGbk(report.m_strIP));
    loading_ = false;
    // For example, a stored port of 0 shows 16800 and is repaired to 16800 in the configuration;
    // Activate keeps such a repair from counting as an edit while nothing else was edited.
    if (report.m_nPort > 0) {
        port_->setText(QString::number(report.m_nPort));
    } else {
        port_->setText(QString::number(kDefaultPort));
        report.m_nPort = kDefaultPort;
    }
    if (report.m_nPeriod > 0) {
        period_->setText(QString::number(report.m_nPeriod));
    } else {
        period_->setText(QString::number(kDefaultPeriod));
        report.m_nPeriod = kDefaultPeriod;
    }
    return true;
}

void ReportPage::OnEnableClicked() {
    const bool enabled = enable_->isChecked();
    if (configuration_) configuration_->m_ipReport.m_nEnable = enabled ? 1 : 0;
    EnableFields(enabled);
}

int ReportPage::ReadInRange(FocusCheckedEdit& edit, int low, int high,
                                  const char* replacement) {
    int value = AtoiValue(edit.text().toStdString());
    // For example, a port of 70000 puts "16800" into the edit and returns 16800.
    if (value < low || value > high) {
        edit.setText(QString::fromLatin1(replacement));
        // The value is read again from the edit, so the returned value is always the number the
        // edit shows.
        value = AtoiValue(edit.text().toStdString());
    }
    return value;
}

void ReportPage::CheckPort() {
    const int port = ReadInRange(*port_, 1, 65535, "16800");
    if (configuration_) configuration_->m_ipReport.m_nPort = port;
}

void ReportPage::CheckPeriod() {
    // A period of 60001 becomes "10"; the bounds here are the ones enforced, not the hint texts.
    const int period = ReadInRange(*period_, 1, 60000, "10");
    if (configuration_) configuration_->m_ipReport.m_nPeriod = period;
}

void ReportPage::OnTargetChanged() {
    // Without this guard, Load's setText would count as a user change of the target.
    if (loading_ || !configuration_) return;
    configuration_->m_ipReport.m_strIP = ToGbk(target_->text());
}

}  // namespace kvr
