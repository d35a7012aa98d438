/*
 * Simulates one gateway: a TCP server for password, read, write and reset requests, a discovery
 * answer for the shared UDP responder, and a periodic address report. Start opens the listener and
 * accept thread unless the refuse fault is set, and a report thread when configured. Each
 * connection thread runs Serve, which splits the stream into frames, records them, and sends
 * Answer's reply through SendReply, where a fault can distort it. Blocks and frames are shared
 * under mutex_, and stopping_ with stopSignal_ ends every loop and sleep for Stop.
 */
#include "sim/gateway.h"

#include <algorithm>

#include "protocol/frame.h"
#include "protocol/gateway_requests.h"
#include "protocol/reassembly.h"
#include "sim/default_blocks.h"

namespace kvr::sim {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The largest request data a gateway reads; more is read as further frames.
constexpr std::size_t kMaxRequestData = 4096;

Bytes ToBytes(std::span<const std::uint8_t> bytes) { return Bytes(bytes.begin(), bytes.end()); }

}  // namespace

Gateway::Gateway(GatewayConfig config) : config_(std::move(config)) {
    // A block given in the config is used as it is; an empty one is replaced by the block built
    // from the settings.
    userBlock_ = config_.userBlock.empty() ? DefaultUserBlock(config_) : config_.userBlock;
    backgroundBlock_ =
        config_.backgroundBlock.empty() ? DefaultBackgroundBlock(config_) : config_.backgroundBlock;
}

Gateway::~Gateway() { Stop(); }

bool Gateway::Start(std::string* error) {
    // With the refuse fault nothing listens on the TCP port, so connections fail. Reports and
    // discovery answers still work.
    if (config_.fault != TcpFault::kRefuse) {
        listener_ = net::Socket::Tcp();
        if (!listener_.SetReuseAddress(true) ||
            !listener_.Bind({config_.address, config_.tcpPort}) || !listener_.Listen(64)) {
            if (error != nullptr) {
                *error = "cannot listen on " + net::FormatAddress(config_.address) + ":" +
                         std::to_string(config_.tcpPort);
            }
            listener_.Close();
            return false;
        }
        acceptThread_ = std::thread([this] { AcceptLoop(); });
    }
    // A report thread runs only with a positive period and a non-zero port.
    if (config_.reportPeriod > 0ms && config_.reportPort != 0) {
        reportThread_ = std::thread([this] { ReportLoop(); });
    }
    return true;
}

void Gateway::RequestStop() {
    {
        // The flag is set under stopMutex_, so a thread in SleepUnlessStopped cannot test it and
        // then miss the notification.
        std::lock_guard lock(stopMutex_);
        stopping_ = true;
    }
    stopSignal_.notify_all();
}

void Gateway::Stop() {
    RequestStop();
    // The accept thread is joined first, so no connection thread is added while the list is walked
    // below.
    if (acceptThread_.joinable()) acceptThread_.join();
    if (reportThread_.joinable()) reportThread_.join();
    std::lock_guard lock(connectionsMutex_);
    for (Connection& connection : connectionThreads_) {
        if (connection.thread.joinable()) connection.thread.join();
    }
    connectionThreads_.clear();
    // The listener closes only after the accept thread that uses it has ended.
    listener_.Close();
}

std::optional<Bytes> Gateway::AnswerDiscovery() {
    // Every call counts, answered or not: with ignoreFirstRequests 2, the first two calls give
    // nothing and the third gets a reply.
    const int number = ++discoveryRequests_;
    if (!config_.answerDiscovery || number <= config_.ignoreFirstRequests) return std::nullopt;
    proto::DiscoveryReply reply;
    reply.modelCode = config_.modelCode & 0xFFFFFFu;
    reply.firmwareMajor = config_.firmwareMajor;
    reply.firmwareMinor = config_.firmwareMinor;
    reply.mac = config_.mac;
    reply.address = config_.address;
    // The reply carries only whether each password is set, never its text.
    reply.userPassword = !config_.userPassword.empty();
    reply.backgroundPassword = !config_.backgroundPassword.empty();
    // The name is cut to the protocol's name field size in bytes.
    reply.name = config_.name.substr(0, proto::kDeviceNameSize);
    reply.remotePermission = config_.remotePermission;
    const auto bytes = proto::EncodeDiscoveryReply(reply);
    // The length setting can shorten the reply but never lengthen it: with 10, only the first 10
    // encoded bytes go out.
    const std::size_t length = std::min(config_.discoveryReplyLength, bytes.size());
    return Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
}

Bytes Gateway::UserBlock() const {
    std::lock_guard lock(mutex_);
    return userBlock_;
}

Bytes Gateway::BackgroundBlock() const {
    std::lock_guard lock(mutex_);
    return backgroundBlock_;
}

int Gateway::RequestCount(std::uint32_t command) const {
    std::lock_guard lock(mutex_);
    const auto found = requestCounts_.find(command);
    return found == requestCounts_.end() ? 0 : found->second;
}

std::optional<Bytes> Gateway::LastFrame(std::uint32_t command) const {
    std::lock_guard lock(mutex_);
    // Searches newest first, so the latest frame with that command is returned.
    for (auto frame = frames_.rbegin(); frame != frames_.rend(); ++frame) {
        if (proto::HasCommand(*frame, command)) return *frame;
    }
    return std::nullopt;
}

std::vector<Bytes> Gateway::Frames() const {
    std::lock_guard lock(mutex_);
    return frames_;
}

void Gateway::AcceptLoop() {
    while (!stopping_.load()) {
        // Accept waits at most pollInterval, so the stop flag is checked at least that often.
        net::Socket connection = listener_.Accept(config_.pollInterval);
        if (!connection) continue;
        ++connections_;
        ++openConnections_;
        std::lock_guard lock(connectionsMutex_);
        // Forget the threads of connections that have ended.
        connectionThreads_.remove_if([](Connection& c) {
            if (!c.done.load()) return false;
            c.thread.join();
            return true;
        });
        // The thread gets the address of its own list entry and marks it done when Serve returns;
        // a later accept then joins and removes it.
        Connection& slot = connectionThreads_.emplace_back();
        slot.thread = std::thread([this, &slot, socket = std::move(connection)]() mutable {
            Serve(std::move(socket));
            --openConnections_;
            slot.done = true;
        });
    }
}

// Collects received bytes in pending and serves whole frames. The connection ends on peer close or
// receive error, after idleLimit without data, on a failed reply, or when stopping.
void Gateway::Serve(net::Socket connection) {
    Session session;
    Bytes pending;
    auto lastActivity = Clock::now();
    std::array<std::uint8_t, 2048> chunk;
    while (!stopping_.load()) {
        if (!connection.WaitReadable(config_.pollInterval)) {
            // Idle time counts from the last received data, not from the last reply.
            if (Clock::now() - lastActivity > config_.idleLimit) return;
            continue;
        }
        const long n = connection.Receive(chunk);
        if (n <= 0) return;  // closed by the peer, or an error
        lastActivity = Clock::now();
        pending.insert(pending.end(), chunk.begin(), chunk.begin() + n);
        // Serve every whole frame that has arrived.
        while (const auto size = proto::WholeFrameSize(pending, kMaxRequestData)) {
            const Bytes frame(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(*size));
            pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(*size));
            const std::uint32_t command = proto::DecodeHeader(frame)->command;
            {
                std::lock_guard lock(mutex_);
                // The frame is counted and recorded before replying, so RequestCount and LastFrame
                // see it even when a fault withholds or breaks the reply.
                ++requestCounts_[command];
                frames_.push_back(frame);
            }
            if (!SendReply(connection, Answer(frame, session), command)) return;
        }
    }
}

// Each connection has its own Session, so a password given on one connection unlocks nothing on
// another.
Bytes Gateway::Answer(const Bytes& frame, Session& session) {
    const bool remoteAllowed = config_.remotePermission == 1;
    auto passwordOf = [&](int mode) -> const std::string& {
        return mode == kBackgroundMode ? config_.backgroundPassword : config_.userPassword;
    };
    auto authenticated = [&](int mode) -> bool& {
        return mode == kBackgroundMode ? session.backgroundAuthenticated : session.userAuthenticated;
    };
    // A mode without a password is open to every connection.
    auto allowed = [&](int mode) { return passwordOf(mode).empty() || authenticated(mode); };

    if (const auto request = proto::ParsePasswordRequest(frame)) {
        const std::string& password = passwordOf(request->mode);
        const bool accepted =
            request->tagWordPresent && (password.empty() || request->Carries(password));
        authenticated(request->mode) = accepted;
        return ToBytes(proto::BuildPasswordAnswer(request->mode, accepted));
    }
    // A protected mode asked for without its password: the gateway answers
    // with the password command and no data, which no read or write accepts.
    if (const auto mode = proto::ParseReadRequest(frame)) {
        if (!allowed(*mode)) return ToBytes(proto::BuildPasswordDemand(*mode));
        // Reads ignore remotePermission; only writes and resets require it to be exactly 1.
        return proto::BuildReadReply(*mode, *mode == kBackgroundMode ? BackgroundBlock() : UserBlock());
    }
    if (const auto request = proto::ParseWriteRequest(frame)) {
        if (!allowed(request->mode)) return ToBytes(proto::BuildPasswordDemand(request->mode));
        // The password check comes first, so a gateway without remote permission still demands the
        // password before refusing.
        if (!remoteAllowed) return ToBytes(proto::BuildRefusal());
        std::lock_guard lock(mutex_);
        (request->mode == kBackgroundMode ? backgroundBlock_ : userBlock_) = ToBytes(request->block);
        return ToBytes(proto::BuildWriteAnswer(request->mode));
    }
    if (const auto request = proto::ParseResetRequest(frame)) {
        if (!remoteAllowed || !request->tagWordPresent) return ToBytes(proto::BuildRefusal());
        // A reset changes no block; it is only counted.
        ++resets_;
        return ToBytes(proto::BuildResetAnswer());
    }
    // Any frame that none of the parsers accepts gets the refusal.
    return ToBytes(proto::BuildRefusal());
}

bool Gateway::SendReply(net::Socket& connection, Bytes reply, std::uint32_t requestCommand) {
    // The fault hits every request when faultCommand is unset, otherwise only requests with that
    // command.
    const bool faulty = config_.fault != TcpFault::kNone &&
                        (!config_.faultCommand || *config_.faultCommand == requestCommand);
    if (!faulty) return connection.SendAll(reply);
    // Header and half the data.
    const std::size_t half = proto::kHeaderSize + (reply.size() - proto::kHeaderSize) / 2;
    switch (config_.fault) {
        case TcpFault::kSilent:
            // Sends nothing and keeps the connection open, so the client waits in vain.
            return true;
        case TcpFault::kWrongCommand:
            proto::SetFrameCommand(reply, requestCommand + 1);
            return connection.SendAll(reply);
        case TcpFault::kShortBlock:
            return connection.SendAll(std::span(reply).first(half));
        case TcpFault::kCloseMidReply:
            connection.SendAll(std::span(reply).first(half));
            // Returning false ends Serve, and with it this connection, right after the half reply.
            return false;
        case TcpFault::kSlowPieces: {
            // A piece count below 1 counts as 1. The piece size rounds up: a 25-byte reply in 4
            // pieces goes out as 7, 7, 7 and 4 bytes, with a pause before each piece after the
            // first.
            const std::size_t pieces = static_cast<std::size_t>(std::max(1, config_.slowPieces));
            const std::size_t size = (reply.size() + pieces - 1) / pieces;
            for (std::size_t offset = 0; offset < reply.size(); offset += size) {
                // A stop during the pause abandons the rest of the reply.
                if (offset > 0 && !SleepUnlessStopped(config_.slowPiecePause)) return false;
                const std::size_t n = std::min(size, reply.size() - offset);
                if (!connection.SendAll(std::span(reply).subspan(offset, n))) return false;
            }
            return true;
        }
        case TcpFault::kNone:
        case TcpFault::kRefuse:
            break;
    }
    // With kRefuse no connection is ever accepted, so this path only sends the reply unchanged.
    return connection.SendAll(reply);
}

void Gateway::ReportLoop() {
    net::Socket socket = net::Socket::Udp();
    // Sent from the gateway's own address, as a device would.
    if (!socket || !socket.Bind({config_.address, 0})) return;
    const auto report = proto::EncodeAddressReport(AddressReportOf(config_));
    // The first report goes out at once, then one after each period until a stop ends the sleep.
    do {
        if (socket.SendTo(report, {config_.reportTarget, config_.reportPort}) ==
            static_cast<long>(report.size())) {
            ++reportsSent_;
        }
    } while (SleepUnlessStopped(config_.reportPeriod));
}

bool Gateway::SleepUnlessStopped(std::chrono::milliseconds duration) {
    std::unique_lock lock(stopMutex_);
    // wait_for with the predicate returns true once stopping_ is set, so this gives false on stop
    // and true after the full duration.
    return !stopSignal_.wait_for(lock, duration, [this] { return stopping_.load(); });
}

}  // namespace kvr::sim
