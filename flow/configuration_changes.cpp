/*
 * Compares two configurations by passing each through the write's block and reading it back, then
 * rendering every field as display text into an array indexed by Field, and listing the fields
 * whose texts differ. The Field enum, kFieldNames and FieldValues share one order and one count,
 * so a field added to one must go in at the same position in the others. The formatting helpers
 * turn numeric choices into interface texts and fall back to the bare number for values they do
 * not know. The Change*Text functions render a change as table cells, keeping password values
 * hidden.
 */
#include "flow/configuration_changes.h"

#include <array>
#include <cstddef>

#include "protocol/config_block.h"
#include "res/gbk.h"
#include "res/text_ids.h"

namespace kvr {
namespace {

// The fields in the order the sheet's pages show them.
enum Field : std::size_t {
    // The enum order is the order of kFieldNames and the order in which changes are listed;
    // kFieldCount sizes both arrays.
    kName, kMethod, kIp, kMask, kGateway, kDns1, kDns2,
    kUserPassword, kAdminPassword,
    kReportEnable, kReportTarget, kReportPort, kReportPeriod,
    kConfigMethod, kWorkMode, kResponseTimeout, kFrameInterval, kInputBytes, kOutputBytes, kUnitId,
    kFieldCount
};

// masked stays false except on the two password entries.
struct FieldName {
    std::string_view key;
    TextId page;
    TextId label;
    bool masked = false;
};

// Sized by kFieldCount, the array rejects extra initializers at compile time; missing ones would
// be value-initialized instead.
constexpr std::array<FieldName, kFieldCount> kFieldNames = {{
    {"ethernet.name", text::kEthernetPageTitle, text::kEthernetNameLabel},
    {"ethernet.method", text::kEthernetPageTitle, text::kEthernetMethodLabel},
    {"ethernet.ip", text::kEthernetPageTitle, text::kEthernetIpLabel},
    {"ethernet.mask", text::kEthernetPageTitle, text::kEthernetMaskLabel},
    {"ethernet.gateway", text::kEthernetPageTitle, text::kEthernetGatewayLabel},
    {"ethernet.dns1", text::kEthernetPageTitle, text::kEthernetDns1Label},
    {"ethernet.dns2", text::kEthernetPageTitle, text::kEthernetDns2Label},
    {"passwords.user", text::kPasswordPageTitle, text::kUserPasswordLabel, true},
    {"passwords.admin", text::kPasswordPageTitle, text::kAdminPasswordLabel, true},
    {"report.enabled", text::kReportPageTitle, text::kReportEnableBox},
    {"report.target", text::kReportPageTitle, text::kReportTargetLabel},
    {"report.port", text::kReportPageTitle, text::kReportPortLabel},
    {"report.period", text::kReportPageTitle, text::kReportPeriodLabel},
    {"background.config_method", text::kBackgroundPageTitle, text::kConfigMethodGroup},
    {"background.work_mode", text::kBackgroundPageTitle, text::kWorkModeGroup},
    {"background.response_timeout", text::kBackgroundPageTitle, text::kResponseTimeoutLabel},
    {"background.frame_interval", text::kBackgroundPageTitle, text::kFrameIntervalLabel},
    {"background.input_bytes", text::kBackgroundPageTitle, text::kInputBytesLabel},
    {"background.output_bytes", text::kBackgroundPageTitle, text::kOutputBytesLabel},
    {"background.unit_id", text::kBackgroundPageTitle, text::kUnitIdentifierLabel},
}};

// One configuration's fields: the value each shows, nullopt where the field
// is not in use. A password's value is its GBK bytes, compared and never
// shown.
using FieldValues = std::array<std::optional<std::string>, kFieldCount>;

// These are the values of m_nWorkMode that select which parameter fields are in use.
constexpr int kModbusRtu = 0;
constexpr int kCustomProtocol = 1;

std::string Utf8(TextId id) { return std::string(TextUtf8(id)); }

std::string WithUnit(const std::string& value, TextId unit) { return value + " " + Utf8(unit); }

// An unknown method shows as its number: 5 gives "5".
std::string MethodText(int method) {
    switch (method) {
        case 0: return Utf8(text::kStaticConfiguration);
        case 1: return Utf8(text::kEthernetDhcpItem);
        case 2: return Utf8(text::kBootpMethod);
        default: return std::to_string(method);
    }
}

std::string BoxText(bool checked) { return Utf8(checked ? text::kBoxChecked : text::kBoxNotChecked); }

// Values other than 0 and 1 show as the number: 2 gives "2".
std::string ChoiceText(int value, TextId first, TextId second) {
    if (value == 0) return Utf8(first);
    if (value == 1) return Utf8(second);
    return std::to_string(value);
}

// Fields left unset stay nullopt: the name, the admin password and the background parameters are
// set only in background mode, and the report details only when reporting is on.
FieldValues ValuesOf(const CConfiguration& c, ConfigurationMode mode) {
    const bool background = mode == ConfigurationMode::kBackground;
    FieldValues values;
    const CEthernet& ethernet = c.m_ethernet;
    if (background) values[kName] = GbkToUtf8(ethernet.m_strName);
    values[kMethod] = MethodText(ethernet.m_nIPMode);
    values[kIp] = GbkToUtf8(ethernet.m_strIP);
    values[kMask] = GbkToUtf8(ethernet.m_strMask);
    values[kGateway] = GbkToUtf8(ethernet.m_strGateway);
    values[kDns1] = GbkToUtf8(ethernet.m_strDNS1);
    values[kDns2] = GbkToUtf8(ethernet.m_strDNS2);

    // The user password stays as raw GBK bytes without conversion, because it is only compared and
    // never shown.
    values[kUserPassword] = c.m_advance.m_strUserPassword;
    if (background) values[kAdminPassword] = c.m_advance.m_strAdminPassword;

    const IPReport& report = c.m_ipReport;
    const bool reporting = report.m_nEnable == 1;
    values[kReportEnable] = BoxText(reporting);
    if (reporting) {
        values[kReportTarget] = GbkToUtf8(report.m_strIP);
        values[kReportPort] = std::to_string(report.m_nPort);
        values[kReportPeriod] = WithUnit(std::to_string(report.m_nPeriod), text::kSecondsUnit);
    }

    // In user mode every background field stays nullopt on both sides, so none of them can show as
    // a change.
    if (!background) return values;
    const CParameter& parameter = c.m_parameter;
    values[kConfigMethod] =
        ChoiceText(parameter.m_nConfigMethod, text::kPcSoftwareRadio, text::kSerialPortRadio);
    values[kWorkMode] =
        ChoiceText(parameter.m_nWorkMode, text::kModbusRtuRadio, text::kCustomProtocolRadio);
    // A work mode other than 0 or 1 leaves all five parameter fields nullopt.
    if (parameter.m_nWorkMode == kModbusRtu) {
        values[kResponseTimeout] =
            WithUnit(GbkToUtf8(parameter.m_strValue1), text::kMillisecondsUnit);
        values[kFrameInterval] = WithUnit(GbkToUtf8(parameter.m_strValue2), text::kMillisecondsUnit);
    } else if (parameter.m_nWorkMode == kCustomProtocol) {
        values[kInputBytes] = GbkToUtf8(parameter.m_strValue1);
        values[kOutputBytes] = GbkToUtf8(parameter.m_strValue3);
        // The page's box "忽略单元标识符" stands in for the identifier when it
        // is checked.
        values[kUnitId] = parameter.m_nUnitIdMode == 0 ? Utf8(text::kIgnoreUnitIdBox)
                                                       : GbkToUtf8(parameter.m_strValue2);
    }
    return values;
}

// A label as a list shows it: without the colon the page puts after it.
std::string WithoutTrailingColon(std::string label) {
    // Both the ASCII colon and the full-width colon (three bytes in UTF-8) are stripped, and then
    // trailing spaces: "Port :" gives "Port".
    for (const std::string_view colon : {std::string_view(":"), std::string_view("：")}) {
        if (label.size() >= colon.size() &&
            label.compare(label.size() - colon.size(), colon.size(), colon) == 0) {
            label.resize(label.size() - colon.size());
        }
    }
    while (!label.empty() && label.back() == ' ') label.pop_back();
    return label;
}

}  // namespace

void ConfigurationAsWritten(const CConfiguration& configuration, ConfigurationMode mode,
                            CConfiguration& written) {
    const int wireMode = ToModelMode(mode);
    const std::vector<std::uint8_t> block = proto::BuildWriteRequest(configuration, wireMode);
    // The block decides what survives; a field the block does not carry keeps its default in
    // |written|.
    proto::FillConfigurationFromBlock(block, wireMode, written);
}

ConfigurationChanges CompareConfigurations(const CConfiguration& now,
                                           const CConfiguration& toWrite,
                                           ConfigurationMode mode) {
    // Both targets start fresh, so fields the block leaves out hold the same defaults on both
    // sides and compare equal.
    CConfiguration nowWritten;
    CConfiguration toWriteWritten;
    ConfigurationAsWritten(now, mode, nowWritten);
    ConfigurationAsWritten(toWrite, mode, toWriteWritten);
    const FieldValues before = ValuesOf(nowWritten, mode);
    const FieldValues after = ValuesOf(toWriteWritten, mode);

    ConfigurationChanges changes;
    for (std::size_t field = 0; field < kFieldCount; ++field) {
        // Two nullopts are equal, while nullopt against a value differs, so switching reporting on
        // lists the target, port and period as changes from not in use.
        if (before[field] == after[field]) continue;
        const FieldName& name = kFieldNames[field];
        ConfigurationChange& change = changes.emplace_back();
        change.key = name.key;
        change.page = name.page;
        change.label = name.label;
        change.masked = name.masked;
        // For a password, now and toWrite stay nullopt, so its bytes are never copied into the
        // change.
        if (!name.masked) {
            change.now = before[field];
            change.toWrite = after[field];
        }
    }
    return changes;
}

std::string ChangePageText(const ConfigurationChange& change) { return Utf8(change.page); }

std::string ChangeLabelText(const ConfigurationChange& change) {
    return WithoutTrailingColon(Utf8(change.label));
}

std::string ChangeNowText(const ConfigurationChange& change) {
    // The current column of a password is left empty.
    if (change.masked) return {};
    return change.now ? *change.now : Utf8(text::kNotInUse);
}

std::string ChangeToWriteText(const ConfigurationChange& change) {
    // A password's to-be-written column always says it changed, never what to.
    if (change.masked) return Utf8(text::kPasswordChanged);
    return change.toWrite ? *change.toWrite : Utf8(text::kNotInUse);
}

}  // namespace kvr
