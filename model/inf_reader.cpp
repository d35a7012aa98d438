#include "model/inf_reader.h"

#include <optional>
#include <string>
#include <utility>

#include "model/dotted_address.h"
#include "model/inf_token_stream.h"
#include "res/text_ids.h"
#include "res/text_table.h"

namespace kvr {
namespace {

constexpr std::size_t kMaxNameOrPasswordBytes = 20;
constexpr char kDefaultNetworkName[] = "Modbus_TCP";

// A text-table label as the reader compares it: the file's labels are the
// Chinese texts in every interface language, and the table's TABs and line
// end belong to the writer.
std::string Label(TextId id) {
    std::string label = Text(id, Language::kChinese);
    while (!label.empty() && (label.back() == '\t' || label.back() == '\n')) label.pop_back();
    return label;
}

// The labels and coded values, looked up once per read.
struct Vocabulary {
    std::string flag = Label(text::kInfFlagLabel);
    std::string productName = Label(text::kInfProductNameLabel);
    std::string modelCode = Label(text::kInfModelCodeLabel);
    std::string firmware = Label(text::kInfFirmwareLabel);
    std::string fileVersion = Label(text::kInfFileVersionLabel);
    std::string networkName = Label(text::kInfNetworkNameLabel);
    std::string ipMode = Label(text::kInfIpModeLabel);
    std::string staticValue = Label(text::kInfStaticValue);
    std::string ip = Label(text::kInfIpLabel);
    std::string mask = Label(text::kInfMaskLabel);
    std::string gateway = Label(text::kInfGatewayLabel);
    std::string dns1 = "DNS1";
    std::string dns2 = "DNS2";
    std::string reportSwitch = Label(text::kInfReportSwitchLabel);
    std::string reportIp = Label(text::kInfReportIpLabel);
    std::string reportPort = Label(text::kInfReportPortLabel);
    std::string reportPeriod = Label(text::kInfReportPeriodLabel);
    std::string configMethod = Label(text::kInfConfigMethodLabel);
    std::string workMode = Label(text::kInfWorkModeLabel);
    std::string responseTimeout = Label(text::kInfResponseTimeoutLabel);
    std::string frameInterval = Label(text::kInfFrameIntervalLabel);
    std::string inputBytes = Label(text::kInfInputBytesLabel);
    std::string outputBytes = Label(text::kInfOutputBytesLabel);
    std::string ignoreUnitId = Label(text::kInfIgnoreUnitIdLabel);
    std::string unitId = Label(text::kInfUnitIdLabel);
    std::string userModeValue = Label(text::kInfUserModeValue);
    std::string backgroundModeValue = Label(text::kInfBackgroundModeValue);
    std::string pcSoftware = Label(text::kInfPcSoftwareValue);
    std::string uart = Label(text::kInfUartValue);
    std::string rtuMode = Label(text::kInfRtuModeValue);
    std::string customMode = Label(text::kInfCustomModeValue);
    // The password labels: the writer puts those of its interface language.
    FileLabels chineseLabels = ChineseFileLabels();
    FileLabels englishLabels = EnglishFileLabels();

    bool IsUserPasswordLabel(const std::string& token) const {
        return token == chineseLabels.userPassword || token == englishLabels.userPassword;
    }
    bool IsAdminPasswordLabel(const std::string& token) const {
        return token == chineseLabels.adminPassword || token == englishLabels.adminPassword;
    }
};

class Reader {
public:
    Reader(std::string_view bytes, CConfiguration& configuration)
        : in_(bytes), config_(configuration) {}

    // The entries in the order the writer puts them; each step reads its
    // label and value, and a step that misses its label leaves the fields to
    // their defaults.
    int Run() {
        const int mode = ReadMode();                              // user or background flag
        if (mode == kBackgroundMode) SkipProductName();           // product name (not kept)
        ReadModelCode();                                          // model code
        ReadVersions();                                           // firmware and file version
        ReadNameAndIpMode();                                      // network name, IP method
        ReadAddresses();                                          // address, mask, gateway, DNS
        ReadPasswordsAndSwitch();                                 // passwords, report switch
        if (config_.m_ipReport.m_nEnable == 1) {
            ReadReportTarget();                                   // report address and port
            ReadReportPeriod();                                   // report period
        }
        if (mode == kBackgroundMode) ReadBackgroundParameters();  // work mode and its values
        return mode;
    }

private:
    std::string Next() {
        if (!held_) return in_.ReadToken();
        std::string token = std::move(*held_);
        held_.reset();
        return token;
    }
    bool NextIs(const std::string& label) { return Next() == label; }

    // A value that may be empty in the file. An empty value leaves its label
    // and TABs alone on the line, so the token read as the value is then the
    // label of the next entry: the value is empty, and that label stays for
    // the next step, which would otherwise lose its own value. (No address or
    // number equals a label, so a written value is never mistaken for one.)
    std::string ValueBefore(const std::string& nextLabel) {
        return ValueBeforeLabel([&](const std::string& token) { return token == nextLabel; });
    }
    template <typename IsNextLabel>
    std::string ValueBeforeLabel(IsNextLabel isNextLabel) {
        std::string value = Next();
        if (!isNextLabel(value)) return value;
        held_ = std::move(value);
        return {};
    }

    // A value under the dotted-address rule: kept as written when it parses.
    static std::string AddressOrEmpty(const std::string& value) {
        return IsDottedAddress(value) ? value : std::string();
    }
    static std::string WithinLimit(const std::string& value) {
        return value.size() > kMaxNameOrPasswordBytes ? std::string() : value;
    }

    int ReadMode() {
        if (!NextIs(words_.flag)) return kUserMode;
        return Next() == words_.backgroundModeValue ? kBackgroundMode : kUserMode;
    }

    void SkipProductName() {
        if (NextIs(words_.productName)) Next();
    }

    void ReadModelCode() {
        config_.m_nModelCode =
            NextIs(words_.modelCode) ? in_.ReadNumber() : static_cast<int>(kModelCodeKvr640Slim);
    }

    void ReadVersions() {
        FileVersions& versions = config_.m_versions;
        if (!NextIs(words_.firmware)) {
            versions.firmware.clear();
            return;  // the file version keeps its default
        }
        const std::string firmware = Next();
        if (firmware == words_.fileVersion) {
            versions.firmware.clear();
        } else {
            versions.firmware = firmware;
            if (!NextIs(words_.fileVersion)) {
                versions.fileVersion.clear();
                return;
            }
        }
        versions.fileVersion = ValueBefore(words_.networkName);
    }

    void ReadNameAndIpMode() {
        CEthernet& ethernet = config_.m_ethernet;
        bool ipModeLabelSeen = false;
        if (NextIs(words_.networkName)) {
            const std::string name = Next();
            if (name == words_.ipMode) {
                ethernet.m_strName.clear();
                ipModeLabelSeen = true;
            } else {
                ethernet.m_strName =
                    name.size() > kMaxNameOrPasswordBytes ? kDefaultNetworkName : name;
            }
        } else {
            ethernet.m_strName = kDefaultNetworkName;
        }
        if (!ipModeLabelSeen && !NextIs(words_.ipMode)) {
            ethernet.m_nIPMode = 1;
            return;
        }
        const std::string method = Next();
        ethernet.m_nIPMode = method == words_.staticValue ? 0 : 1;  // DHCP, BOOTP and others: 1
    }

    void ReadAddresses() {
        CEthernet& ethernet = config_.m_ethernet;
        ReadAddress(words_.ip, ethernet.m_strIP, "192.168.0.11", words_.mask);
        ReadAddress(words_.mask, ethernet.m_strMask, "255.255.255.0", words_.gateway);
        ReadAddress(words_.gateway, ethernet.m_strGateway, "192.168.0.1", words_.dns1);
        ReadAddress(words_.dns1, ethernet.m_strDNS1, "0.0.0.0", words_.dns2);
        // DNS2 is followed by the user-password label of either language.
        ethernet.m_strDNS2 =
            NextIs(words_.dns2)
                ? AddressOrEmpty(ValueBeforeLabel(
                      [this](const std::string& token) { return words_.IsUserPasswordLabel(token); }))
                : "0.0.0.0";
    }

    void ReadAddress(const std::string& label, std::string& field, const char* fallback,
                     const std::string& nextLabel) {
        field = NextIs(label) ? AddressOrEmpty(ValueBefore(nextLabel)) : fallback;
    }

    void ReadSwitch() {
        const std::string value = Next();
        if (value == "open") config_.m_ipReport.m_nEnable = 1;
        else config_.m_ipReport.m_nEnable = 0;  // "closed" and anything else
    }

    // After the administrator-password label: its value, then the switch.
    void ReadAdminPasswordAndSwitch() {
        CAdvance& advance = config_.m_advance;
        const std::string value = Next();
        if (value == words_.reportSwitch) {
            advance.m_strAdminPassword.clear();
            ReadSwitch();
            return;
        }
        advance.m_strAdminPassword = WithinLimit(value);
        if (NextIs(words_.reportSwitch)) ReadSwitch();
    }

    void ReadPasswordsAndSwitch() {
        CAdvance& advance = config_.m_advance;
        config_.m_ipReport.m_nEnable = 0;
        advance.m_strUserPassword.clear();
        advance.m_strAdminPassword.clear();
        if (!words_.IsUserPasswordLabel(Next())) return;

        const std::string value = Next();
        if (words_.IsAdminPasswordLabel(value)) {
            ReadAdminPasswordAndSwitch();
        } else if (value == words_.reportSwitch) {
            ReadSwitch();
        } else {
            advance.m_strUserPassword = WithinLimit(value);
            const std::string next = Next();
            if (words_.IsAdminPasswordLabel(next)) ReadAdminPasswordAndSwitch();
            else if (next == words_.reportSwitch) ReadSwitch();
        }
    }

    void ReadReportTarget() {
        IPReport& report = config_.m_ipReport;
        report.m_strIP.clear();
        report.m_nPort = kDefaultReportPort;
        if (!NextIs(words_.reportIp)) return;
        int port = kDefaultReportPort;
        const std::string value = Next();
        if (value == words_.reportPort) {
            port = in_.ReadNumber();
        } else {
            report.m_strIP = AddressOrEmpty(value);
            if (NextIs(words_.reportPort)) port = in_.ReadNumber();
        }
        report.m_nPort = port >= 1 && port <= 65535 ? port : kDefaultReportPort;
    }

    void ReadReportPeriod() {
        int period = kDefaultReportPeriod;
        if (NextIs(words_.reportPeriod)) {
            const int value = in_.ReadNumber();
            if (value >= 1 && value <= 7200) period = value;
        }
        config_.m_ipReport.m_nPeriod = period;
    }

    void ReadBackgroundParameters() {
        CParameter& parameter = config_.m_parameter;
        parameter.m_nConfigMethod = 0;
        if (NextIs(words_.configMethod) && Next() == words_.uart) parameter.m_nConfigMethod = 1;
        parameter.m_nWorkMode = 0;
        if (NextIs(words_.workMode) && Next() == words_.customMode) parameter.m_nWorkMode = 1;

        if (parameter.m_nWorkMode == 0) {
            parameter.m_strValue1 =
                NextIs(words_.responseTimeout) ? ValueBefore(words_.frameInterval) : "300";
            parameter.m_strValue2 = NextIs(words_.frameInterval) ? Next() : "0";
            return;
        }
        parameter.m_strValue1 = NextIs(words_.inputBytes) ? ValueBefore(words_.outputBytes) : "256";
        parameter.m_strValue3 = NextIs(words_.outputBytes) ? ValueBefore(words_.ignoreUnitId) : "256";
        parameter.m_nUnitIdMode = 0;
        if (NextIs(words_.ignoreUnitId) && Next() == "no") {
            parameter.m_nUnitIdMode = 1;
            parameter.m_strValue2 = NextIs(words_.unitId) ? Next() : "1";
        }
    }

    static constexpr int kDefaultReportPort = 16800;
    static constexpr int kDefaultReportPeriod = 10;

    InfTokenStream in_;
    std::optional<std::string> held_;  // a label that ValueBefore read early
    CConfiguration& config_;
    const Vocabulary words_;
};

}  // namespace

int ReadInf(std::string_view bytes, CConfiguration& configuration) {
    return Reader(bytes, configuration).Run();
}

bool HasConfigurationTypeLine(std::string_view bytes) {
    InfTokenStream in(bytes);
    if (in.ReadToken() != Label(text::kInfFlagLabel)) return false;
    const std::string value = in.ReadToken();
    return value == Label(text::kInfUserModeValue) || value == Label(text::kInfBackgroundModeValue);
}

}  // namespace kvr
