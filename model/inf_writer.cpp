#include "model/inf_writer.h"

#include "model/gateway_record_text.h"
#include "res/text_ids.h"
#include "res/text_table.h"

namespace kvr {
namespace {

constexpr char kDefaultNetworkName[] = "Modbus_TCP";

// The file's labels and coded values are the Chinese texts in every
// interface language; only the password labels follow the interface.
std::string FileText(TextId id) { return Text(id, Language::kChinese); }

// Collects the lines with '\n' ends; the text-mode translation to CR LF is
// done once at the end.
class LineWriter {
public:
    // A text-table label followed by two TABs, then |value| and a line end.
    void Entry(TextId label, const std::string& value) {
        out_ += FileText(label) + "\t\t" + value + "\n";
    }
    // A text-table label followed by two TABs, then |value| (already ending
    // its line) or nothing at all for an unknown code.
    void Coded(TextId label, const std::string& valueLine) {
        out_ += FileText(label) + "\t\t" + valueLine;
    }
    void Raw(const std::string& text) { out_ += text; }

    std::string TextMode() const {
        std::string bytes;
        bytes.reserve(out_.size() + 64);
        for (const char c : out_) {
            if (c == '\n') bytes += '\r';
            bytes += c;
        }
        return bytes;
    }

private:
    std::string out_;
};

// A coded value and its line end, or nothing for an unknown code.
std::string CodedLine(int code, const std::string& zero, const std::string& one) {
    if (code == 0) return zero + "\n";
    if (code == 1) return one + "\n";
    return {};
}

std::string IpModeLine(int ipMode) {
    if (ipMode == 1) return "DHCP\n";
    if (ipMode == 2) return "BOOTP\n";
    return FileText(text::kInfStaticValue);  // "静态配置" with its line end
}

void WriteBackgroundParameters(LineWriter& out, const CParameter& parameter) {
    out.Coded(text::kInfConfigMethodLabel,
              CodedLine(parameter.m_nConfigMethod, FileText(text::kInfPcSoftwareValue),
                        FileText(text::kInfUartValue)));
    out.Coded(text::kInfWorkModeLabel,
              CodedLine(parameter.m_nWorkMode, FileText(text::kInfRtuModeValue),
                        FileText(text::kInfCustomModeValue)));
    if (parameter.m_nWorkMode == 0) {
        out.Entry(text::kInfResponseTimeoutLabel, parameter.m_strValue1);
        out.Entry(text::kInfFrameIntervalLabel, parameter.m_strValue2);
    } else if (parameter.m_nWorkMode == 1) {
        out.Entry(text::kInfInputBytesLabel, parameter.m_strValue1);
        out.Entry(text::kInfOutputBytesLabel, parameter.m_strValue3);
        out.Coded(text::kInfIgnoreUnitIdLabel, CodedLine(parameter.m_nUnitIdMode, "yes", "no"));
        if (parameter.m_nUnitIdMode == 1) out.Entry(text::kInfUnitIdLabel, parameter.m_strValue2);
    }
}

}  // namespace

std::string WriteInf(const CConfiguration& configuration, const InfHeader& header,
                     const FileLabels& labels) {
    const bool background = header.mode == kBackgroundMode;
    const CEthernet& ethernet = configuration.m_ethernet;
    LineWriter out;

    out.Coded(text::kInfFlagLabel, CodedLine(header.mode, FileText(text::kInfUserModeValue),
                                             FileText(text::kInfBackgroundModeValue)));
    if (background) {
        // Every file names the model this utility configures, whatever code
        // the configuration carries.
        out.Entry(text::kInfProductNameLabel,
                  std::string(FindGatewayModel(kModelCodeKvr640Slim)->name));
    }
    out.Entry(text::kInfModelCodeLabel, std::to_string(configuration.m_nModelCode));
    out.Entry(text::kInfFirmwareLabel, header.firmware);
    out.Entry(text::kInfFileVersionLabel, configuration.m_versions.fileVersion);
    out.Raw("\n");

    out.Raw(FileText(text::kInfNetworkNameLabel) + header.networkName + "\n");
    out.Raw(FileText(text::kInfIpModeLabel) + IpModeLine(ethernet.m_nIPMode));
    out.Raw(FileText(text::kInfIpLabel) + ethernet.m_strIP + "\n");
    out.Raw(FileText(text::kInfMaskLabel) + ethernet.m_strMask + "\n");
    out.Raw(FileText(text::kInfGatewayLabel) + ethernet.m_strGateway + "\n");
    out.Raw("DNS1\t\t" + ethernet.m_strDNS1 + "\n");
    out.Raw("DNS2\t\t" + ethernet.m_strDNS2 + "\n");
    out.Raw("\n");

    out.Raw(labels.userPassword + "\t" + configuration.m_advance.m_strUserPassword + "\n");
    if (background) {
        out.Raw(labels.adminPassword + "\t" + configuration.m_advance.m_strAdminPassword + "\n");
    }
    out.Raw("\n");

    const IPReport& report = configuration.m_ipReport;
    out.Coded(text::kInfReportSwitchLabel, CodedLine(report.m_nEnable, "closed", "open"));
    if (report.m_nEnable == 1) {
        out.Entry(text::kInfReportIpLabel, report.m_strIP);
        out.Entry(text::kInfReportPortLabel, std::to_string(report.m_nPort));
        out.Entry(text::kInfReportPeriodLabel, std::to_string(report.m_nPeriod));
    }
    out.Raw("\n");

    if (background) WriteBackgroundParameters(out, configuration.m_parameter);
    return out.TextMode();
}

std::string InfFirmware(const GatewayRecord* selected, const CConfiguration& configuration) {
    if (selected != nullptr) return FirmwareText(*selected);
    return configuration.m_versions.firmware;
}

std::string InfNetworkName(const GatewayRecord* source, const CConfiguration& configuration) {
    if (source != nullptr) return NameText(*source);
    if (!configuration.m_ethernet.m_strName.empty()) return configuration.m_ethernet.m_strName;
    return kDefaultNetworkName;
}

}  // namespace kvr
