// kvr-bench-listener: how fast the report listener takes reports on loopback,
// compared with a bare receive loop on a socket set up the same way, and how
// many reports it loses at 20,000 reports per second from 10,000 gateways.
// Prints key=value lines:
//   listener_per_s           reports per processor-second, rows already known
//   bare_per_s               the same for a loop that only receives
//   ratio                    listener_per_s / bare_per_s
//   listener_new_rows_per_s  reports per processor-second, each a new row
//   lost                     reports not received of those sent at 20,000/s
//   paced_sent, rows         reports sent at 20,000/s, rows in the table
// Run it inside scripts/netns-run (it refuses to run elsewhere).
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <pthread.h>
#include <memory>
#include <thread>
#include <vector>

#include "protocol/address_report.h"
#include "protocol/socket.h"
#include "report/core/report_datagram.h"
#include "report/core/report_listener.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using kvr::net::Endpoint;
using kvr::net::Socket;

constexpr std::uint32_t kGateways = 10000;
constexpr std::uint32_t kPacedRate = 20000;  // reports per second
constexpr auto kPacedDuration = 2s;
constexpr int kRounds = 5;

std::vector<std::array<std::uint8_t, kvr::report::kReportDatagramSize>> MakeReports() {
    std::vector<std::array<std::uint8_t, kvr::report::kReportDatagramSize>> reports(kGateways);
    for (std::uint32_t n = 0; n < kGateways; ++n) {
        kvr::proto::AddressReport report;
        report.mac = {0x00, 0x1a, 0x2b, static_cast<std::uint8_t>(n >> 16),
                      static_cast<std::uint8_t>(n >> 8), static_cast<std::uint8_t>(n)};
        report.ip = {10, static_cast<std::uint8_t>(n >> 16), static_cast<std::uint8_t>(n >> 8),
                     static_cast<std::uint8_t>(n)};
        char name[kvr::proto::kAddressReportNameSize];
        std::snprintf(name, sizeof name, "GW-%05u", n);
        report.name = name;
        reports[n] = kvr::proto::EncodeAddressReport(report);
    }
    return reports;
}

// Sends |count| reports to |port|, cycling through the gateways; |rate| 0
// sends as fast as the socket takes them. Returns the number sent.
std::uint32_t SendReports(const std::vector<std::array<std::uint8_t, kvr::report::kReportDatagramSize>>& reports,
                          std::uint16_t port, std::uint32_t count, std::uint32_t rate) {
    Socket socket = Socket::Udp();
    const Endpoint to{kvr::net::kLoopbackAddress, port};
    std::uint32_t sent = 0;
    const auto start = Clock::now();
    const std::uint32_t perMillisecond = rate / 1000;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (rate != 0 && i % perMillisecond == 0) {
            std::this_thread::sleep_until(start + std::chrono::milliseconds(i / perMillisecond));
        }
        if (socket.SendTo(reports[i % reports.size()], to) > 0) ++sent;
    }
    return sent;
}

kvr::report::ReportListener::BatchHandler WindowLikeHandler(std::atomic<std::size_t>& rows) {
    // What a window's handler does: move the batch into a shared object for
    // the user-interface thread.
    return [&rows](kvr::report::ReportBatch&& batch) {
        auto shared = std::make_shared<const kvr::report::ReportBatch>(std::move(batch));
        rows.store(shared->tableSize, std::memory_order_relaxed);
    };
}


// Receive rates are measured on a backlog: reports wait in the socket's
// buffer while the receiver is held, then the receiver drains them. The rate
// is reports per second of the receiving thread's own processor time, so
// neither the sender nor other programs on a shared machine distort it.
constexpr std::uint32_t kBacklog = 8000;  // fits the 4 MiB receive buffer

double CpuSeconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Waits until |counter| reaches |target| or two seconds pass.
template <typename Counter>
std::uint64_t WaitForCount(Counter counter, std::uint64_t target) {
    const auto deadline = Clock::now() + 2s;
    std::uint64_t now = counter();
    while (now < target && Clock::now() < deadline) {
        std::this_thread::sleep_for(1ms);
        now = counter();
    }
    return now;
}

struct ListenerRates {
    double newRows = 0;  // every report starts a row
    double known = 0;    // every report updates a row (the steady state)
};

// The listener draining a backlog twice: first from gateways it has not seen,
// then from the same gateways again. Its batch handler can hold the thread
// while the backlog is put in the socket; otherwise it behaves like a window's.
ListenerRates ListenerDrain(const std::vector<std::array<std::uint8_t, kvr::report::kReportDatagramSize>>& reports,
                            std::atomic<std::size_t>& rows) {
    std::atomic<bool> holdNext{true};
    std::atomic<bool> held{false};
    std::atomic<int> releases{0};
    clockid_t threadClock{};
    kvr::report::ReportListener listener([&](kvr::report::ReportBatch&& batch) {
        if (holdNext.exchange(false)) {
            pthread_getcpuclockid(pthread_self(), &threadClock);
            const int seen = releases.load();
            held = true;
            held.notify_all();
            releases.wait(seen);
        }
        WindowLikeHandler(rows)(std::move(batch));
    });
    if (!listener.Start(0)) return {};
    const std::uint16_t port = *listener.localPort();

    auto drain = [&] {
        held.wait(false);
        held = false;
        const std::uint32_t sent = SendReports(reports, port, kBacklog, 0);
        const std::uint64_t from = listener.reportsReceived();
        const double cpuBefore = CpuSeconds(threadClock);
        ++releases;
        releases.notify_all();
        const std::uint64_t reached =
            WaitForCount([&] { return listener.reportsReceived(); }, from + sent);
        const double cpu = CpuSeconds(threadClock) - cpuBefore;
        return cpu > 0 ? static_cast<double>(reached - from) / cpu : 0;
    };
    ListenerRates rates;
    SendReports(reports, port, 1, 0);  // its batch holds the thread
    rates.newRows = drain();
    holdNext = true;
    SendReports(reports, port, 1, 0);
    rates.known = drain();
    return rates;
}

// A bare receive loop on a socket set up as the listener's, draining the same
// backlog, measured the same way.
double BareDrain(const std::vector<std::array<std::uint8_t, kvr::report::kReportDatagramSize>>& reports) {
    Socket socket = Socket::Udp();
    const kvr::report::ReportListenerOptions same;
    socket.SetReceiveTimeout(same.receiveTimeout);
    socket.SetReceiveBufferSize(same.receiveBufferBytes);
    if (!socket.Bind(Endpoint{kvr::net::kAnyAddress, 0})) return 0;
    const std::uint32_t sent = SendReports(reports, socket.LocalEndpoint()->port, kBacklog, 0);
    std::array<std::uint8_t, kvr::report::kReportDatagramSize> buffer{};
    std::uint64_t received = 0;
    const double cpuBefore = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    while (received < sent && socket.ReceiveFrom(buffer) >= 0) ++received;
    const double cpu = CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - cpuBefore;
    return cpu > 0 ? static_cast<double>(received) / cpu : 0;
}

}  // namespace

int main() {
    const char* privateNetwork = std::getenv("KVR_PRIVATE_NETNS");
    if (privateNetwork == nullptr || std::string_view(privateNetwork) != "1") {
        std::fprintf(stderr, "run inside scripts/netns-run\n");
        return 2;
    }
    const auto reports = MakeReports();

    // 1 and 2: the listener and the bare loop, alternated over a few rounds
    // (best of each), since the machine is shared and single runs are noisy.
    std::atomic<std::size_t> rows{0};
    double listenerRate = 0;
    double bareRate = 0;
    double newRowsRate = 0;
    for (int round = 0; round < kRounds; ++round) {
        const ListenerRates rates = ListenerDrain(reports, rows);
        listenerRate = std::max(listenerRate, rates.known);
        newRowsRate = std::max(newRowsRate, rates.newRows);
        bareRate = std::max(bareRate, BareDrain(reports));
    }

    // 3. The listener at 20,000 reports per second from 10,000 gateways.
    std::uint64_t pacedSent = 0;
    std::uint64_t pacedReceived = 0;
    {
        kvr::report::ReportListener listener(WindowLikeHandler(rows));
        if (!listener.Start(0)) return 1;
        const std::uint32_t count = kPacedRate * static_cast<std::uint32_t>(kPacedDuration.count());
        pacedSent = SendReports(reports, *listener.localPort(), count, kPacedRate);
        const auto deadline = Clock::now() + 2s;
        while (listener.reportsReceived() < pacedSent && Clock::now() < deadline) {
            std::this_thread::sleep_for(5ms);
        }
        pacedReceived = listener.reportsReceived();
        listener.Stop();
    }

    std::printf("listener_per_s=%.0f\n", listenerRate);
    std::printf("bare_per_s=%.0f\n", bareRate);
    std::printf("ratio=%.2f\n", bareRate > 0 ? listenerRate / bareRate : 0.0);
    std::printf("listener_new_rows_per_s=%.0f\n", newRowsRate);
    std::printf("lost=%llu\n", static_cast<unsigned long long>(pacedSent - std::min(pacedSent, pacedReceived)));
    std::printf("paced_sent=%llu\n", static_cast<unsigned long long>(pacedSent));
    std::printf("rows=%zu\n", rows.load());
    return 0;
}
