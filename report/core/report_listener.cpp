/*
 * Runs the receiving side of one report listener. Start binds a UDP socket and hands it to a
 * thread running Run. Run decodes each datagram, enters it into the table and marks the touched
 * row in PendingRows. Marked rows leave as one ReportBatch through the handler when the batch
 * interval has passed, after a receive that brought no datagram, and when the loop ends.
 * ReportClock formats the time text at most once per second, so a burst of reports shares one
 * string.
 */
#include "report/core/report_listener.h"

#include <algorithm>
#include <array>
#include <ctime>
#include <utility>

#include "report/core/report_datagram.h"
#include "report/core/report_format.h"

namespace kvr::report {
namespace {

// The time text of the current second, formatted once per second.
class ReportClock {
public:
    const std::string& Now() {
        const std::time_t now = std::time(nullptr);
        // valid_ covers the first call, where second_ 0 could match a clock that reads 0.
        if (now != second_ || !valid_) {
            second_ = now;
            valid_ = true;
            text_ = FormatLocalReportTime(now);
        }
        return text_;
    }

private:
    std::time_t second_ = 0;
    bool valid_ = false;
    std::string text_;
};

// Collects the rows changed since the last hand-out, each once: a flag per
// row and the list of flagged rows, so marking a row costs no allocation.
class PendingRows {
public:
    void Mark(std::size_t index) {
        // Grows the flags as new row indexes arrive; a row already marked is not listed twice.
        if (index >= marked_.size()) marked_.resize(index + 1, false);
        if (!marked_[index]) {
            marked_[index] = true;
            changed_.push_back(index);
        }
    }
    void MarkDropped() { droppedChanged_ = true; }
    bool empty() const { return changed_.empty() && !droppedChanged_; }

    ReportBatch Take(const ReportTable& table) {
        // Sorting gives the batch the ascending order ReportBatch promises.
        std::sort(changed_.begin(), changed_.end());
        ReportBatch batch;
        batch.rows.reserve(changed_.size());
        for (const std::size_t index : changed_) {
            batch.rows.push_back(ReportRowUpdate{index, table.row(index)});
            // Clearing the flag lets the row be marked again for the next batch.
            marked_[index] = false;
        }
        // tableSize and dropped are filled in even with no changed rows, which happens when only a
        // refused report is pending.
        batch.tableSize = table.size();
        batch.dropped = table.dropped();
        changed_.clear();
        droppedChanged_ = false;
        return batch;
    }

private:
    std::vector<bool> marked_;
    std::vector<std::size_t> changed_;
    bool droppedChanged_ = false;
};

}  // namespace

ReportListener::ReportListener(BatchHandler onBatch, ReportListenerOptions options)
    : onBatch_(std::move(onBatch)), options_(options), table_(options.capacity) {}

ReportListener::~ReportListener() { Stop(); }

bool ReportListener::Start(std::uint16_t port) {
    Stop();
    // Runs after Stop has joined any earlier thread, so no thread is using the table while it is
    // cleared.
    table_.Clear();
    received_.store(0, std::memory_order_relaxed);
    localPort_.reset();

    net::Socket socket = net::Socket::Udp();
    if (!socket || !socket.SetReceiveTimeout(options_.receiveTimeout) ||
        !socket.Bind(net::Endpoint{net::kAnyAddress, port})) {
        // Returns before any thread starts, so running() stays false.
        return false;
    }
    socket.SetReceiveBufferSize(options_.receiveBufferBytes);  // best effort
    const std::optional<net::Endpoint> local = socket.LocalEndpoint();
    // With port 0 this is where the system's choice is learned; localPort_ stays nullopt when the
    // local endpoint cannot be read.
    if (local) localPort_ = local->port;

    // Both flags are set before the thread starts, so running() is already true when Start
    // returns, and a stop request left from the previous run cannot end the new loop at once.
    stopRequested_.store(false, std::memory_order_release);
    running_.store(true, std::memory_order_release);
    // The socket is moved into Run and lives as long as the loop.
    thread_ = std::thread(&ReportListener::Run, this, std::move(socket));
    return true;
}

void ReportListener::RequestStop() { stopRequested_.store(true, std::memory_order_release); }

void ReportListener::Stop() {
    RequestStop();
    if (thread_.joinable()) thread_.join();
}

void ReportListener::Run(net::Socket socket) {
    using Clock = std::chrono::steady_clock;
    ReportClock clock;
    PendingRows pending;
    std::array<std::uint8_t, kReportDatagramSize> buffer{};
    std::chrono::milliseconds timeout = options_.receiveTimeout;
    Clock::time_point lastHandOut = Clock::now();

    auto handOut = [&] {
        if (!pending.empty() && onBatch_) onBatch_(pending.Take(table_));
        lastHandOut = Clock::now();
    };

    while (!stopRequested_.load(std::memory_order_acquire)) {
        // While rows wait to be handed out, wait only as long as the batch
        // interval, so a quiet line still shows the last reports promptly.
        const std::chrono::milliseconds wanted =
            pending.empty() ? options_.receiveTimeout
                            : std::min(options_.batchInterval, options_.receiveTimeout);
        // timeout only changes when the socket accepted the new value, so a failed set is tried
        // again on the next pass.
        if (wanted != timeout && socket.SetReceiveTimeout(wanted)) timeout = wanted;

        // A negative result is treated as no datagram: nothing is entered, and pending rows are
        // handed out below.
        const long received = socket.ReceiveFrom(buffer);
        if (received >= 0) {
            received_.fetch_add(1, std::memory_order_relaxed);
            const ReportDatagram report =
                DecodeReport(std::span<const std::uint8_t>(buffer.data(), static_cast<std::size_t>(received)));
            if (const std::optional<std::size_t> row = table_.Apply(report, clock.Now())) {
                // Apply returns a row for new and known gateways alike, and Mark lists each row
                // once per batch.
                pending.Mark(*row);
            } else {
                // A refused report still makes a batch due, so the new dropped count reaches the
                // handler.
                pending.MarkDropped();
            }
        }
        // With the 40 ms interval, rows marked at 0 ms and 25 ms go out together once 40 ms have
        // passed since the last hand-out; a receive that brought no datagram hands out at once.
        if (!pending.empty() && Clock::now() - lastHandOut >= options_.batchInterval) handOut();
        else if (received < 0) handOut();
    }
    // A last hand-out after the stop request, so rows entered just before it still reach the
    // handler.
    handOut();
    // Cleared only after the last batch, so once running() reads false no further handler call
    // follows.
    running_.store(false, std::memory_order_release);
}

}  // namespace kvr::report
