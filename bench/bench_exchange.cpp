// Reads and writes per second against one simulated gateway on loopback, and
// the time of one read whose reply arrives in one piece (no 200 ms pause may
// appear in it). Prints key=value lines. Run inside scripts/netns-run.
#include <chrono>
#include <cstdio>
#include <memory>

#include "flow/app_state.h"
#include "flow/read_configuration.h"
#include "flow/user_interface.h"
#include "flow/write_configuration.h"
#include "res/text_ids.h"
#include "sim/simulator.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Answers nothing, shows nothing, declines the reset.
class QuietUserInterface : public kvr::UserInterface {
public:
    int messages = 0;
    void ShowMessage(kvr::TextId) override { ++messages; }
    void RunBlocking(const std::function<void()>& step) override { step(); }
    bool RunPasswordPrompt(const std::function<bool(const std::string&)>&) override { return false; }
    bool ConfirmRemoteReset() override { return false; }
    std::optional<int> ChooseSaveOrDownload(bool) override { return std::nullopt; }
    bool AskSaveChangedConfiguration() override { return false; }
    std::optional<int> ChooseConfigurationType() override { return std::nullopt; }
    std::optional<std::string> ChooseSaveFileName() override { return std::nullopt; }
    std::optional<std::string> ChooseOpenFileName() override { return std::nullopt; }
    void RunConfigSheet() override {}
};

double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Runs |operation| for about |span| and returns how many succeeded per second.
template <typename Operation>
double PerSecond(Operation operation, Clock::duration span, int& failures) {
    int done = 0;
    const auto start = Clock::now();
    while (Clock::now() - start < span) {
        if (operation()) ++done;
        else ++failures;
    }
    return done / std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

int main() {
    kvr::sim::Simulator simulator({kvr::sim::GatewayConfig{}});
    if (!simulator.WaitReady()) {
        std::fprintf(stderr, "simulator: %s\n", simulator.error().c_str());
        return 1;
    }
    kvr::AppState state;
    state.devices.push_back(std::make_unique<kvr::CEquipment>(
        "1", "Modbus_TCP", "KVR-640Slim", "127.0.0.2", "00-1C-50-00-00-02", "V1.2",
        kvr::Text(kvr::text::kPasswordNo), kvr::Text(kvr::text::kPasswordNo),
        kvr::Text(kvr::text::kRemoteAllowed)));
    state.selectedDevice = 0;
    state.selectedAddress = "127.0.0.2";
    QuietUserInterface ui;

    // One read, reply in one piece: the time of the whole operation.
    const auto oneStart = Clock::now();
    const bool oneOk = kvr::ReadConfiguration(state, ui, kvr::kBackgroundMode);
    const double oneReadMs = Milliseconds(Clock::now() - oneStart);

    int readFailures = oneOk ? 0 : 1;
    const double reads = PerSecond(
        [&] { return kvr::ReadConfiguration(state, ui, kvr::kBackgroundMode); }, 2s, readFailures);

    state.configCaption.clear();
    int writeFailures = 0;
    const double writes =
        PerSecond([&] { return kvr::WriteConfiguration(state, ui); }, 2s, writeFailures);

    std::printf("one_read_ms=%.3f\n", oneReadMs);
    std::printf("reads_per_s=%.1f\n", reads);
    std::printf("writes_per_s=%.1f\n", writes);
    std::printf("read_failures=%d\n", readFailures);
    std::printf("write_failures=%d\n", writeFailures);
    return readFailures == 0 && writeFailures == 0 ? 0 : 1;
}
