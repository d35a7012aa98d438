// read: reads the configuration of one or more gateways, and either saves it
// as an *.inf file (the Save road of the window: type, read, file) or prints it.
#include "cli/command_line.h"
#include "cli/command_support.h"
#include "cli/commands.h"
#include "cli/configuration_text.h"
#include "cli/exit_status.h"
#include "cli/gateway_command.h"
#include "cli/gateway_read.h"
#include "flow/configuration_files.h"
#include "res/text_ids.h"

namespace kvr::cli {
namespace {

constexpr const char* kUsage =
    "usage: kvr-508-cli read IP... --mode user|background [options]\n"
    "       kvr-508-cli read --from devices.txt --mode user|background [options]\n";
constexpr const char* kDescription =
    "Reads the user or background configuration of each gateway. Without -o the\n"
    "configuration is printed (passwords masked); with -o it is saved as an *.inf\n"
    "file, the same file the window's Save writes.\n";
constexpr const char* kFooter =
    "One result line per gateway: ADDRESS ok, or ADDRESS failed STEP MESSAGE.\n"
    "Exit status: 0 all read, 1 any gateway failed, 2 bad usage.\n";

// output is optional, so a missing -o (print) is told apart from -o "" (refused in RunRead).
struct ReadOptions {
    std::vector<std::string> addresses;
    std::string mode;
    std::optional<std::string> output;
    GatewayOptions gateway;
};

constexpr const char* kAddressPlaceholder = "{ip}";

std::string OutputPathFor(std::string pattern, const std::string& address) {
    for (std::size_t at = pattern.find(kAddressPlaceholder); at != std::string::npos;
         at = pattern.find(kAddressPlaceholder, at + address.size())) {
        pattern.replace(at, std::string(kAddressPlaceholder).size(), address);
    }
    return pattern;
}

// Runs one gateway's job: read the configuration, then either save it to its own path or turn it
// into printable entries and a JSON member.
GatewayResult ReadOne(const std::string& address, ConfigurationMode mode,
                      const std::optional<std::string>& password,
                      const std::optional<std::string>& outputPattern, proto::AtAddressSearcher& searcher,
                      const proto::ExchangeSettings& settings) {
    // A read that fails without a word is told by the step that asked for it.
    const GatewayRead read =
        ReadGateway(address, mode, password, searcher, settings, outputPattern ? "save" : "read");
    // A failed read is returned unchanged; its step is "save" or "read", as chosen in the call
    // above.
    if (read.failure) return *read.failure;

    const CConfiguration& configuration = *read.configuration;
    // Unlike "inf", the header is built from the gateway's record, found during the read.
    const InfHeader header = FileHeader(&read.record, mode, configuration);
    GatewayResult result;
    result.address = address;
    if (outputPattern) {
        const std::string path = OutputPathFor(*outputPattern, address);
        const OperationOutcome saved =
            SaveConfigurationFile(path, configuration, header, InterfaceFileLabels());
        // A failed save gives a failure at the "save" step; the fallback text is used when the
        // outcome has no message of its own.
        if (!saved.ok()) return FailureOf(address, saved, "save", "the file could not be saved");
        result.ok = true;
        result.message = "saved " + path;
        return result;
    }
    // Without -o the result carries the entries twice: as detail lines for text output and as a
    // "configuration" member for JSON.
    const std::vector<ConfigurationEntry> entries = ConfigurationEntries(configuration, header);
    result.ok = true;
    result.detailLines = EntryLines(entries);
    result.jsonMembers["configuration"] = ConfigurationJson(mode, entries);
    return result;
}

int RunRead(const ReadOptions& options, const proto::ExchangeSettings& settings) {
    // The dereference relies on the required, IsMember-checked --mode option, so ParseMode cannot
    // return nullopt here.
    const ConfigurationMode mode = *ParseMode(options.mode);
    const auto setup = SetUpGatewayCommand("read", options.addresses, options.gateway);
    // An empty setup means the addresses or gateway options were refused; the exit status is then
    // 2.
    if (!setup) return kExitBadUsage;
    const auto& output = options.output;
    if (output && output->empty()) return UsageError("read", "-o needs a file name");
    // Without {ip}, OutputPathFor would give every gateway the same path, so the files would
    // overwrite each other.
    if (output && setup->addresses.size() > 1 && output->find(kAddressPlaceholder) == std::string::npos) {
        return UsageError("read", "with several gateways the -o file name must contain {ip}");
    }

    // One searcher is shared by every job of the batch; the lambda captures it and the options by
    // reference.
    proto::AtAddressSearcher searcher;
    return RunGatewayBatch(setup->addresses, setup->connections, setup->json, [&](const std::string& address) {
        return ReadOne(address, mode, setup->password, output, searcher, settings);
    });
}

}  // namespace

CommandRunner AddReadCommand(CLI::App& program, const CommandContext& context) {
    auto options = std::make_shared<ReadOptions>();
    CLI::App* command = AddCommand(program, "read", "read gateway configurations; print them or save *.inf files",
                                   kUsage, kDescription, kFooter);
    command->add_option("IP", options->addresses, "gateway addresses");
    AddModeOption(*command, options->mode, "user or background")->required();
    command->add_option("-o,--output", options->output,
                        "save to FILE; with several gateways FILE must contain {ip}, replaced by each "
                        "gateway's address")
        ->type_name("FILE");
    AddGatewayOptions(*command, options->gateway, /*withPassword=*/true);
    // |context| is captured by reference, so it has to outlive the runner.
    return [options, &context] { return RunRead(*options, context.exchange); };
}

}  // namespace kvr::cli
