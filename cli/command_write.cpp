// write: writes an *.inf configuration file to one or more gateways in the
// file's mode (the window's Open, then "下载"), optionally followed by the
// remote reset.
#include "cli/command_line.h"
#include "cli/command_support.h"
#include "cli/commands.h"
#include "cli/exit_status.h"
#include "cli/gateway_changes.h"
#include "cli/gateway_command.h"
#include "cli/terminal_text.h"
#include "flow/gateway_operations.h"
#include "flow/configuration_files.h"
#include "flow/gateway_target.h"
#include "res/text_ids.h"

namespace kvr::cli {
namespace {

constexpr const char* kUsage =
    "usage: kvr-508-cli write IP... FILE.inf [options]\n"
    "       kvr-508-cli write --from devices.txt FILE.inf [options]\n";
constexpr const char* kDescription =
    "Writes the configuration file to each gateway, in the file's mode (user or\n"
    "background), as the window's Open and download do.\n";
constexpr const char* kFooter =
    "One result line per gateway: ADDRESS ok, or ADDRESS failed STEP MESSAGE;\n"
    "a failure does not stop the other gateways.\n"
    "Exit status: 0 all written (with --dry-run: all read), 1 any gateway failed,\n"
    "2 bad usage.\n";

struct WriteOptions {
    std::vector<std::string> words;  // the addresses, then the file
    bool reset = false;
    bool dryRun = false;
    GatewayOptions gateway;
};

GatewayResult WriteOne(const std::string& address, const OpenedFile& opened, bool reset,
                       const std::optional<std::string>& password, proto::AtAddressSearcher& searcher,
                       const proto::ExchangeSettings& settings) {
    std::string problem;
    const std::optional<GatewayRecord> found = LookUpGateway(address, searcher, problem);
    if (!found) return Failure(address, "discover", problem);
    const GatewayTarget gateway = TargetOf(*found);

    if (!gateway.remoteAllowed) {
        return Failure(address, "open", std::string(TextUtf8(text::kRemoteForbiddenMessage)));
    }
    const ConfigurationMode mode = opened.mode;
    const CConfiguration& configuration = *opened.configuration;
    const bool passwordNeeded = gateway.Protects(mode);
    if (passwordNeeded && !password) return Failure(address, "password", kPasswordNeededProblem);

    const std::string notConfirmed = "the gateway did not confirm the write";
    if (const OperationOutcome writable = CheckWritable(configuration); !writable.ok()) {
        return FailureOf(address, writable, "write", notConfirmed);
    }
    net::Socket connection;
    if (passwordNeeded) {
        // The password from standard input, sent once: nobody is there to retry.
        Authentication sent = Authenticate(address, mode, *password, text::kPasswordNotConnected,
                                           settings);
        if (!sent.outcome.ok()) return FailureOf(address, sent.outcome, "write", notConfirmed);
        connection = std::move(sent.connection);
    }
    const OperationOutcome written =
        WriteConfiguration(address, mode, configuration, settings, std::move(connection));
    if (!written.ok()) return FailureOf(address, written, "write", notConfirmed);

    if (reset) {
        if (!gateway.remoteAllowed) {
            return Failure(address, "reset", std::string(TextUtf8(text::kRemoteForbiddenReset)));
        }
        const OperationOutcome resetSent = ResetGateway(address, settings);
        if (!resetSent.ok()) {
            return FailureOf(address, resetSent, "reset", "the gateway did not confirm the reset");
        }
    }
    GatewayResult result;
    result.address = address;
    result.ok = true;
    result.message = reset ? "written, reset sent" : "written";
    return result;
}

// What the write would change on the gateway at |address|, read and compared
// as diff does; nothing is written.
GatewayResult DryRunOne(const std::string& address, const OpenedFile& opened,
                        const std::optional<std::string>& password, proto::AtAddressSearcher& searcher,
                        const proto::ExchangeSettings& settings) {
    if (const OperationOutcome writable = CheckWritable(*opened.configuration); !writable.ok()) {
        return FailureOf(address, writable, "write", "the configuration cannot be written");
    }
    return ChangesOnGateway(address, opened.mode, *opened.configuration, password, searcher, settings)
        .result;
}

int RunWrite(const WriteOptions& options, const proto::ExchangeSettings& settings) {
    std::vector<std::string> addresses = options.words;
    if (addresses.empty()) return UsageError("write", "the configuration file is missing");
    const std::string file = addresses.back();
    addresses.pop_back();

    const auto setup = SetUpGatewayCommand("write", addresses, options.gateway);
    if (!setup) return kExitBadUsage;
    // The file is read once, before any gateway is asked. A file that is no
    // configuration file would send the defaults (and an empty password) as
    // if they were the user's: refused.
    const OpenedFile opened = OpenConfigurationFile(file);
    if (!opened.outcome.ok()) {
        PrintError("write: " + TerminalText(file) + ": " + std::string(TextUtf8(opened.outcome.message)));
        return kExitOperationFailed;
    }
    if (!opened.configurationFile) {
        PrintError("write: " + TerminalText(file) + ": " +
                   std::string(TextUtf8(text::kNotAConfigurationFile)) + " (nothing was sent)");
        return kExitOperationFailed;
    }
    const bool reset = options.reset;

    proto::AtAddressSearcher searcher;
    return RunGatewayBatch(setup->addresses, setup->connections, setup->json, [&](const std::string& address) {
        if (options.dryRun) return DryRunOne(address, opened, setup->password, searcher, settings);
        return WriteOne(address, opened, reset, setup->password, searcher, settings);
    });
}

}  // namespace

CommandRunner AddWriteCommand(CLI::App& program, const CommandContext& context) {
    auto options = std::make_shared<WriteOptions>();
    CLI::App* command = AddCommand(program, "write", "write an *.inf file to gateways, optionally --reset them",
                                   kUsage, kDescription, kFooter);
    // One list: the file is its last word (CLI11 fills a list before a
    // single positional only when told how many the list takes).
    command->add_option("IP...FILE.inf", options->words, "gateway addresses, then the configuration file");
    command->add_flag("--reset", options->reset, "after a confirmed write, reset the gateway remotely");
    command->add_flag("--dry-run", options->dryRun,
                      "write nothing: read each gateway and print what the write would change "
                      "(as diff does); no reset");
    AddGatewayOptions(*command, options->gateway, /*withPassword=*/true);
    return [options, &context] { return RunWrite(*options, context.exchange); };
}

}  // namespace kvr::cli
