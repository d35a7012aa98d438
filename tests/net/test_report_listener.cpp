// The listener on loopback: reports sent with a socket reach the listener's
// table and come out in batches; every listener keeps its own table and stop
// request; Stop is noticed within one receive time-out.
#include <gtest/gtest.h>

#include <condition_variable>
#include <map>
#include <mutex>

#include "protocol/socket.h"
#include "report/core/report_listener.h"
#include "report/make_report.h"

namespace kvr::report {
namespace {

using namespace std::chrono_literals;
using testing::MacOf;
using testing::MakeReport;

// Collects the batches of one listener the way a window would: a copy of
// every row, by index.
class RowSink {
public:
    // The handler runs on the listener's thread. Each batch replaces whole rows by index, while
    // table size and dropped count take the latest batch's values rather than being added up.
    ReportListener::BatchHandler Handler() {
        return [this](ReportBatch&& batch) {
            std::lock_guard lock(mutex_);
            for (ReportRowUpdate& update : batch.rows) rows_[update.index] = std::move(update.texts);
            tableSize_ = batch.tableSize;
            dropped_ = batch.dropped;
            ++batches_;
            changed_.notify_all();
        };
    }
    // Waits until |done| holds for the rows (at most two seconds).
    bool WaitFor(const std::function<bool(const std::map<std::size_t, ReportRowTexts>&)>& done) {
        std::unique_lock lock(mutex_);
        // The predicate is checked before waiting and after each notify. The result is false if it
        // still fails after two seconds.
        return changed_.wait_for(lock, 2s, [&] { return done(rows_); });
    }
    // Returns a copy taken under the lock, so callers can read it while batches keep arriving.
    std::map<std::size_t, ReportRowTexts> rows() {
        std::lock_guard lock(mutex_);
        return rows_;
    }
    std::size_t tableSize() {
        std::lock_guard lock(mutex_);
        return tableSize_;
    }
    std::uint64_t dropped() {
        std::lock_guard lock(mutex_);
        return dropped_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::map<std::size_t, ReportRowTexts> rows_;
    std::size_t tableSize_ = 0;
    std::uint64_t dropped_ = 0;
    int batches_ = 0;
};

class Sender {
public:
    Sender() : socket_(net::Socket::Udp()) {}
    void Send(std::uint16_t port, const std::vector<std::uint8_t>& bytes) {
        // A failed ASSERT here returns only from Send, not from the calling test. The test then
        // fails at its next wait.
        ASSERT_EQ(socket_.SendTo(bytes, net::Endpoint{net::kLoopbackAddress, port}),
                  static_cast<long>(bytes.size()));
    }

private:
    net::Socket socket_;
};

// Uses at least, not exactly, so a wait still ends if more rows than expected came in.
bool HasRows(const std::map<std::size_t, ReportRowTexts>& rows, std::size_t n) { return rows.size() >= n; }

// The text of |column| in row |index|, "" while that row has not come yet.
std::string TextOf(const std::map<std::size_t, ReportRowTexts>& rows, std::size_t index,
                   ReportColumn column) {
    const auto row = rows.find(index);
    // Gives "" for a missing row, so wait predicates can poll before that row exists.
    return row == rows.end() ? std::string() : row->second[column];
}

TEST(ReportListener, ReportsBecomeRowsAndUpdatesComeInPlace) {
    RowSink sink;
    ReportListener listener(sink.Handler());
    // Port 0 makes the listener take any free port, then read from localPort.
    ASSERT_TRUE(listener.Start(0));
    ASSERT_TRUE(listener.localPort());
    const std::uint16_t port = *listener.localPort();
    EXPECT_NE(port, 0);
    Sender sender;
    sender.Send(port, MakeReport(MacOf(1), {127, 0, 0, 2}, "GW-one"));
    sender.Send(port, MakeReport(MacOf(2), {127, 0, 0, 3}, "ABCDEFGHIJKLMNOPQRST"));
    ASSERT_TRUE(sink.WaitFor([](const auto& rows) { return HasRows(rows, 2); }));
    sender.Send(port, MakeReport(MacOf(1), {127, 0, 0, 4}, "GW-one"));
    ASSERT_TRUE(sink.WaitFor([](const auto& rows) { return TextOf(rows, 0, kColumnCount) == " 2"; }));

    const auto rows = sink.rows();
    // The number column is unpadded ("1"), while the count column is padded (" 1").
    EXPECT_EQ(rows.at(0)[kColumnNumber], "1");
    EXPECT_EQ(rows.at(0)[kColumnIp], "127.0.0.4");
    EXPECT_EQ(rows.at(0)[kColumnMac], "00-1a-2b-00-00-01");
    EXPECT_EQ(rows.at(1)[kColumnName], "ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(rows.at(1)[kColumnCount], " 1");
    // A row seen once has equal previous and latest times, each ten characters long.
    EXPECT_EQ(rows.at(1)[kColumnPrevious], rows.at(1)[kColumnLatest]);
    EXPECT_EQ(rows.at(1)[kColumnLatest].size(), 10u);
    EXPECT_EQ(sink.tableSize(), 2u);
    // Three reports were counted, but the table holds two rows because two of the reports came
    // from one MAC.
    EXPECT_EQ(listener.reportsReceived(), 3u);
}

TEST(ReportListener, ShortDatagramsCountWithZeroesAndOverlongOnesAreDiscarded) {
    RowSink sink;
    ReportListener listener(sink.Handler());
    ASSERT_TRUE(listener.Start(0));
    const std::uint16_t port = *listener.localPort();
    Sender sender;
    // The last argument sets the datagram length. At 77 bytes the datagram is dropped without
    // being counted, so the next report is still the first from MAC 7.
    sender.Send(port, MakeReport(MacOf(7), {10, 1, 2, 3}, "X", 77));  // too long: ignored
    sender.Send(port, MakeReport(MacOf(7), {10, 1, 2, 3}, "X", 46));  // IP cut after two octets
    // An empty datagram is read as all zeroes. It becomes a second row with a zero MAC and address
    // 0.0.0.0.
    sender.Send(port, {});                                            // empty: all zero
    ASSERT_TRUE(sink.WaitFor([](const auto& rows) { return HasRows(rows, 2); }));
    const auto rows = sink.rows();
    EXPECT_EQ(rows.at(0)[kColumnMac], "00-1a-2b-00-00-07");
    EXPECT_EQ(rows.at(0)[kColumnIp], "10.1.0.0");
    EXPECT_EQ(rows.at(0)[kColumnName], "");
    EXPECT_EQ(rows.at(0)[kColumnCount], " 1");
    EXPECT_EQ(rows.at(1)[kColumnMac], "00-00-00-00-00-00");
    EXPECT_EQ(rows.at(1)[kColumnIp], "0.0.0.0");
    // Two counted: the overlong datagram is not included.
    EXPECT_EQ(listener.reportsReceived(), 2u);
}

TEST(ReportListener, TwoListenersKeepTheirOwnTablesAndStops) {
    RowSink sinkA;
    RowSink sinkB;
    ReportListener a(sinkA.Handler());
    ReportListener b(sinkB.Handler());
    ASSERT_TRUE(a.Start(0));
    ASSERT_TRUE(b.Start(0));
    // Each listener got its own port from the system, so reports sent to one never reach the
    // other.
    ASSERT_NE(*a.localPort(), *b.localPort());
    Sender sender;
    sender.Send(*a.localPort(), MakeReport(MacOf(1), {10, 0, 0, 1}, "to-a"));
    sender.Send(*b.localPort(), MakeReport(MacOf(2), {10, 0, 0, 2}, "to-b"));
    sender.Send(*b.localPort(), MakeReport(MacOf(3), {10, 0, 0, 3}, "to-b"));
    ASSERT_TRUE(sinkA.WaitFor([](const auto& rows) { return HasRows(rows, 1); }));
    ASSERT_TRUE(sinkB.WaitFor([](const auto& rows) { return HasRows(rows, 2); }));

    // Restarting A clears only A; stopping A leaves B listening.
    ASSERT_TRUE(a.Start(*a.localPort()));
    a.Stop();
    EXPECT_FALSE(a.running());
    EXPECT_TRUE(b.running());
    // MAC 1 is already in A's table, but B keeps its own table, so it becomes B's third row.
    sender.Send(*b.localPort(), MakeReport(MacOf(1), {10, 0, 0, 4}, "to-b"));
    ASSERT_TRUE(sinkB.WaitFor([](const auto& rows) { return HasRows(rows, 3); }));
    // A received nothing after its restart, so its sink still holds the row it got before.
    EXPECT_EQ(sinkA.rows().at(0)[kColumnName], "to-a");
    EXPECT_EQ(sinkB.rows().at(0)[kColumnName], "to-b");
    EXPECT_EQ(sinkB.tableSize(), 3u);
}

TEST(ReportListener, RestartClearsTheTable) {
    RowSink sink;
    ReportListener listener(sink.Handler());
    ASSERT_TRUE(listener.Start(0));
    const std::uint16_t port = *listener.localPort();
    Sender sender;
    sender.Send(port, MakeReport(MacOf(1), {10, 0, 0, 1}, "first"));
    ASSERT_TRUE(sink.WaitFor([](const auto& rows) { return HasRows(rows, 1); }));
    // Rebinding the port just released succeeds without delay.
    ASSERT_TRUE(listener.Start(port));  // the same port is free again at once
    sender.Send(port, MakeReport(MacOf(2), {10, 0, 0, 2}, "second"));
    ASSERT_TRUE(sink.WaitFor([](const auto& rows) { return TextOf(rows, 0, kColumnName) == "second"; }));
    // The new gateway takes index 0 with a count of one and the table size drops to 1, which shows
    // the old table was cleared.
    EXPECT_EQ(sink.rows().at(0)[kColumnCount], " 1");
    EXPECT_EQ(sink.tableSize(), 1u);
}

TEST(ReportListener, PortInUseFailsAndNothingRuns) {
    net::Socket holder = net::Socket::Udp();
    // The holder keeps the port bound, so the listener's bind to it fails.
    ASSERT_TRUE(holder.Bind(net::Endpoint{net::kAnyAddress, 0}));
    // A null handler is enough, since this listener never runs.
    ReportListener listener(nullptr);
    EXPECT_FALSE(listener.Start(holder.LocalEndpoint()->port));
    EXPECT_FALSE(listener.running());
    EXPECT_FALSE(listener.localPort());
}

TEST(ReportListener, FullTableDropsNewGatewaysAndSaysHowMany) {
    RowSink sink;
    ReportListenerOptions options;
    // With room for two gateways, MACs 0 and 1 get rows while MACs 2 and 3 are dropped.
    options.capacity = 2;
    ReportListener listener(sink.Handler(), options);
    ASSERT_TRUE(listener.Start(0));
    const std::uint16_t port = *listener.localPort();
    Sender sender;
    for (std::uint32_t n = 0; n < 4; ++n) sender.Send(port, MakeReport(MacOf(n), {10, 0, 0, 1}, ""));
    // The repeat of MAC 0 is sent last. Waiting for its count to reach two waits past the four
    // reports before it, and a known gateway is still updated in a full table.
    sender.Send(port, MakeReport(MacOf(0), {10, 0, 0, 1}, ""));
    ASSERT_TRUE(sink.WaitFor([](const auto& rows) { return TextOf(rows, 0, kColumnCount) == " 2"; }));
    EXPECT_EQ(sink.dropped(), 2u);
    EXPECT_EQ(sink.tableSize(), 2u);
}

TEST(ReportListener, StopIsNoticedWithinOneReceiveTimeout) {
    ReportListener listener(nullptr);
    ASSERT_TRUE(listener.Start(0));
    // The sleep lets the thread get inside a blocking receive, so Stop has to wait out the receive
    // time-out.
    std::this_thread::sleep_for(100ms);  // the thread is inside a receive
    const auto asked = std::chrono::steady_clock::now();
    // Stop returns only after the thread has been noticed to end, so running() is false right
    // after it.
    listener.Stop();
    const auto waited = std::chrono::steady_clock::now() - asked;
    EXPECT_FALSE(listener.running());
    // One 350 ms time-out plus scheduling slack on a busy machine.
    EXPECT_LT(waited, 350ms + 250ms);
}

TEST(ReportListener, DestructionJoinsARunningThread) {
    auto listener = std::make_unique<ReportListener>([](ReportBatch&&) {});
    ASSERT_TRUE(listener->Start(0));
    Sender sender;
    sender.Send(*listener->localPort(), MakeReport(MacOf(1), {10, 0, 0, 1}, ""));
    // The destructor runs while the thread may still be receiving or handling the report sent just
    // before. The test passes only if the destructor returns.
    listener.reset();  // must neither hang nor leave a thread touching freed state
    SUCCEED();
}

}  // namespace
}  // namespace kvr::report
