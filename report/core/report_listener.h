#pragma once
// One listener: a UDP socket bound to 0.0.0.0:port, a thread that receives
// reports into its own report table, and a handler that gets the changed rows
// in batches. Every listener has its own table, port and stop request, so
// several listeners never disturb each other.
//
// The thread polls the stop request between receives, each bounded by the
// receive time-out (350 ms), so it ends within one time-out of a request. The
// destructor requests the stop and joins the thread.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

#include "protocol/socket.h"
#include "report/core/report_table.h"

namespace kvr::report {

struct ReportRowUpdate {
    std::size_t index = 0;
    ReportRowTexts texts;
};

// The rows changed since the previous batch, each once, by ascending index.
// Rows at or past the previous batch's tableSize are new and follow on from it.
struct ReportBatch {
    std::vector<ReportRowUpdate> rows;
    std::size_t tableSize = 0;      // rows in the table after this batch
    std::uint64_t dropped = 0;      // reports from new gateways refused since Start
};

struct ReportListenerOptions {
    std::chrono::milliseconds receiveTimeout{350};
    // Changed rows are handed out at most this long after their report.
    std::chrono::milliseconds batchInterval{40};
    std::size_t capacity = kReportTableCapacity;
    // Asked of the system (which may grant less) so that a burst of reports
    // waits in the socket while the thread hands out a batch or is not running.
    int receiveBufferBytes = 4 << 20;
};

class ReportListener {
public:
    // |onBatch| runs on the listener thread.
    using BatchHandler = std::function<void(ReportBatch&&)>;

    explicit ReportListener(BatchHandler onBatch, ReportListenerOptions options = {});
    ~ReportListener();
    ReportListener(const ReportListener&) = delete;
    ReportListener& operator=(const ReportListener&) = delete;

    // Waits for a previous thread to end, clears the table, binds a new socket
    // to 0.0.0.0:|port| (0: a port the system chooses) and starts the thread.
    // False, with nothing running, when the socket cannot be made or bound.
    bool Start(std::uint16_t port);

    // Asks the thread to end; returns at once.
    void RequestStop();
    // Asks the thread to end and waits until it has (at most one time-out).
    void Stop();

    // True from a successful Start until the thread has ended.
    bool running() const { return running_.load(std::memory_order_acquire); }
    // The port the last successful Start bound.
    std::optional<std::uint16_t> localPort() const { return localPort_; }
    // Reports received since the last Start.
    std::uint64_t reportsReceived() const { return received_.load(std::memory_order_relaxed); }

private:
    void Run(net::Socket socket);

    BatchHandler onBatch_;
    ReportListenerOptions options_;
    ReportTable table_;  // touched only by the listener thread while it runs
    std::atomic<bool> stopRequested_{false};
    std::atomic<bool> running_{false};
    std::atomic<std::uint64_t> received_{0};
    std::optional<std::uint16_t> localPort_;
    std::thread thread_;
};

}  // namespace kvr::report
