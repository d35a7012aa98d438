/*
 * Turns a configuration into label/value pairs for the terminal by letting the *.inf writer render
 * it with the interface language's labels and then splitting that text back into lines. Each line
 * is cut at its first TAB into label and value. Password values are masked, and labels and coded
 * values that the file keeps in Chinese are replaced by their interface-language text through
 * Shown. EntryLines and ConfigurationJson then format the entries for text or JSON output, and
 * FileHeader builds the header the writer needs.
 */
#include "cli/configuration_text.h"

#include "cli/terminal_text.h"
#include "model/file_labels.h"
#include "model/inf_writer.h"
#include "res/gbk.h"
#include "res/text_ids.h"
#include "res/text_table.h"

namespace kvr::cli {

namespace {

// The file's labels and coded values, which the file holds in Chinese in
// every interface language; the terminal shows them in the interface language.
constexpr TextId kFileLabels[] = {
    text::kInfFlagLabel,          text::kInfProductNameLabel,   text::kInfModelCodeLabel,
    text::kInfFirmwareLabel,      text::kInfFileVersionLabel,   text::kInfNetworkNameLabel,
    text::kInfIpModeLabel,        text::kInfIpLabel,            text::kInfMaskLabel,
    text::kInfGatewayLabel,       text::kInfReportSwitchLabel,  text::kInfReportIpLabel,
    text::kInfReportPortLabel,    text::kInfReportPeriodLabel,  text::kInfConfigMethodLabel,
    text::kInfWorkModeLabel,      text::kInfResponseTimeoutLabel, text::kInfFrameIntervalLabel,
    text::kInfInputBytesLabel,    text::kInfOutputBytesLabel,   text::kInfIgnoreUnitIdLabel,
    text::kInfUnitIdLabel};
// Only these coded values are translated; any other value is shown as the file's own text,
// converted from GBK.
constexpr TextId kFileCodedValues[] = {
    text::kInfStaticValue,  text::kInfUserModeValue, text::kInfBackgroundModeValue,
    text::kInfPcSoftwareValue, text::kInfUartValue,  text::kInfRtuModeValue,
    text::kInfCustomModeValue};

// Table texts may end in the TABs and line ends that lay the file out; stripping them lets a table
// entry compare equal to the bare word cut from a line, e.g. "value\t\n" becomes "value".
std::string WithoutLayout(std::string text) {
    while (!text.empty() && (text.back() == '\t' || text.back() == '\n')) text.pop_back();
    return text;
}

// |gbk| from the file as UTF-8; one of |words| in the interface language.
template <std::size_t N>
std::string Shown(const std::string& gbk, const TextId (&words)[N]) {
    // The first id whose Chinese text, without layout, equals |gbk| wins; the search is linear
    // over the few words given.
    for (const TextId id : words) {
        if (WithoutLayout(Text(id, Language::kChinese)) == gbk) {
            return WithoutLayout(std::string(TextUtf8(id)));
        }
    }
    // No table entry matched: the file's text is passed on, converted from GBK.
    return GbkToUtf8(gbk);
}

}  // namespace

InfHeader FileHeader(const GatewayRecord* gateway, ConfigurationMode mode,
                     const CConfiguration& configuration) {
    return {ToModelMode(mode), InfFirmware(gateway, configuration),
            InfNetworkName(gateway, configuration)};
}

std::vector<ConfigurationEntry> ConfigurationEntries(const CConfiguration& configuration,
                                                     const InfHeader& header) {
    const FileLabels labels = InterfaceFileLabels();
    // Parsing the writer's own output makes the entries follow its order and header rules exactly.
    const std::string file = WriteInf(configuration, header, labels);

    std::vector<ConfigurationEntry> entries;
    std::size_t start = 0;
    // The loop ends once |start| passes the end, including after a last line that has no LF.
    while (start < file.size()) {
        std::size_t end = file.find('\n', start);
        if (end == std::string::npos) end = file.size();
        std::string line = file.substr(start, end - start);
        start = end + 1;
        // A trailing CR is dropped so CRLF line ends give the same entries, and empty lines are
        // skipped.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        // Without a TAB the whole line is the label and the value stays empty.
        const std::size_t tab = line.find('\t');
        ConfigurationEntry entry;
        entry.label = line.substr(0, tab);
        if (tab != std::string::npos) {
            // The value starts after the whole run of TABs, so "Label\t\tvalue" gives "value"; a
            // line that ends in TABs keeps an empty value.
            const std::size_t value = line.find_first_not_of('\t', tab);
            if (value != std::string::npos) entry.value = line.substr(value);
        }
        // Compared before translation, against the same label set WriteInf was given. An empty
        // password stays empty, so the output shows whether one is set without showing it.
        const bool password = entry.label == labels.userPassword || entry.label == labels.adminPassword;
        if (password && !entry.value.empty()) entry.value = kMaskedPassword;
        // A masked value skips the coded-value lookup and is shown as is.
        entries.push_back({Shown(entry.label, kFileLabels),
                           password ? entry.value : Shown(entry.value, kFileCodedValues)});
    }
    return entries;
}

std::vector<std::string> EntryLines(const std::vector<ConfigurationEntry>& entries) {
    std::vector<std::string> lines;
    lines.reserve(entries.size());
    for (const ConfigurationEntry& entry : entries) {
        lines.push_back(TerminalText(entry.label) + "\t" + TerminalText(entry.value));
    }
    return lines;
}

JsonObject ConfigurationJson(ConfigurationMode mode, const std::vector<ConfigurationEntry>& entries) {
    JsonObject list = JsonObject::array();
    for (const ConfigurationEntry& entry : entries) {
        list.push_back({{"label", entry.label}, {"value", entry.value}});
    }
    return {{"mode", ModeName(mode)}, {"entries", std::move(list)}};
}

const char* ModeName(ConfigurationMode mode) {
    // Any mode other than kBackground is named "user".
    return mode == ConfigurationMode::kBackground ? "background" : "user";
}

}  // namespace kvr::cli
