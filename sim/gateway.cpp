#include "sim/gateway.h"

#include <algorithm>

#include "protocol/frame.h"
#include "sim/default_blocks.h"

namespace kvr::sim {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr auto kPollInterval = 100ms;
// A connection that stays quiet this long is closed by the gateway.
constexpr auto kIdleLimit = 30s;
// The largest request data a gateway reads; more is read and dropped.
constexpr std::size_t kMaxRequestData = 4096;

Bytes PaddedText(const std::string& text) {
    Bytes field(20, 0);
    std::copy_n(text.begin(), std::min<std::size_t>(text.size(), 20), field.begin());
    return field;
}

// The 16-byte answer: command, length field, eight zero bytes.
Bytes ShortAnswer(std::uint32_t command, std::uint32_t length) {
    Bytes answer(16, 0);
    proto::PutU32(answer, 0, command);
    proto::PutU32(answer, 4, length);
    return answer;
}

bool PasswordMatches(const std::string& password, std::span<const std::uint8_t> field) {
    if (password.empty()) return true;  // no password: anything is accepted
    const Bytes expected = PaddedText(password);
    return field.size() >= 20 && std::equal(expected.begin(), expected.end(), field.begin());
}

bool TagMatches(std::span<const std::uint8_t> data) {
    return data.size() >= proto::kTagWord.size() &&
           std::equal(proto::kTagWord.begin(), proto::kTagWord.end(), data.begin());
}

}  // namespace

Gateway::Gateway(GatewayConfig config) : config_(std::move(config)) {
    userBlock_ = config_.userBlock.empty() ? DefaultUserBlock(config_) : config_.userBlock;
    backgroundBlock_ =
        config_.backgroundBlock.empty() ? DefaultBackgroundBlock(config_) : config_.backgroundBlock;
}

Gateway::~Gateway() { Stop(); }

bool Gateway::Start(std::string* error) {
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
    if (config_.reportPeriod > 0ms && config_.reportPort != 0) {
        reportThread_ = std::thread([this] { ReportLoop(); });
    }
    return true;
}

void Gateway::RequestStop() {
    {
        std::lock_guard lock(stopMutex_);
        stopping_ = true;
    }
    stopSignal_.notify_all();
}

void Gateway::Stop() {
    RequestStop();
    if (acceptThread_.joinable()) acceptThread_.join();
    if (reportThread_.joinable()) reportThread_.join();
    std::lock_guard lock(connectionsMutex_);
    for (Connection& connection : connectionThreads_) {
        if (connection.thread.joinable()) connection.thread.join();
    }
    connectionThreads_.clear();
    listener_.Close();
}

std::optional<Bytes> Gateway::AnswerDiscovery() {
    const int number = ++discoveryRequests_;
    if (!config_.answerDiscovery || number <= config_.ignoreFirstRequests) return std::nullopt;
    proto::DiscoveryReply reply;
    reply.modelCode = config_.modelCode & 0xFFFFFFu;
    reply.firmwareMajor = config_.firmwareMajor;
    reply.firmwareMinor = config_.firmwareMinor;
    reply.mac = config_.mac;
    reply.address = config_.address;
    reply.userPassword = !config_.userPassword.empty();
    reply.backgroundPassword = !config_.backgroundPassword.empty();
    reply.name = config_.name.substr(0, proto::kDeviceNameSize);
    reply.remotePermission = config_.remotePermission;
    const auto bytes = proto::EncodeDiscoveryReply(reply);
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
        net::Socket connection = listener_.Accept(kPollInterval);
        if (!connection) continue;
        ++connections_;
        std::lock_guard lock(connectionsMutex_);
        // Forget the threads of connections that have ended.
        connectionThreads_.remove_if([](Connection& c) {
            if (!c.done.load()) return false;
            c.thread.join();
            return true;
        });
        Connection& slot = connectionThreads_.emplace_back();
        slot.thread = std::thread([this, &slot, socket = std::move(connection)]() mutable {
            Serve(std::move(socket));
            slot.done = true;
        });
    }
}

void Gateway::Serve(net::Socket connection) {
    Session session;
    Bytes pending;
    auto lastActivity = Clock::now();
    std::array<std::uint8_t, 2048> chunk;
    while (!stopping_.load()) {
        if (!connection.WaitReadable(kPollInterval)) {
            if (Clock::now() - lastActivity > kIdleLimit) return;
            continue;
        }
        const long n = connection.Receive(chunk);
        if (n <= 0) return;  // closed by the peer, or an error
        lastActivity = Clock::now();
        pending.insert(pending.end(), chunk.begin(), chunk.begin() + n);
        // Serve every whole frame that has arrived.
        for (;;) {
            const auto header = proto::DecodeHeader(pending);
            if (!header) break;
            const std::size_t dataLength = std::min<std::size_t>(header->DataLength(), kMaxRequestData);
            if (pending.size() < proto::kHeaderSize + dataLength) break;
            const Bytes frame(pending.begin(),
                              pending.begin() + static_cast<std::ptrdiff_t>(proto::kHeaderSize + dataLength));
            pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(frame.size()));
            {
                std::lock_guard lock(mutex_);
                ++requestCounts_[header->command];
                frames_.push_back(frame);
            }
            if (!SendReply(connection, Answer(frame, session), header->command)) return;
        }
    }
}

Bytes Gateway::Answer(const Bytes& frame, Session& session) {
    const std::uint32_t command = proto::GetU32(frame, 0);
    const std::span<const std::uint8_t> data = std::span(frame).subspan(proto::kHeaderSize);
    const bool remoteAllowed = config_.remotePermission == 1;
    const bool userOk = config_.userPassword.empty() || session.userAuthenticated;
    const bool backgroundOk = config_.backgroundPassword.empty() || session.backgroundAuthenticated;
    // A protected mode asked for without its password: the gateway answers
    // with the password command and no data, which no read or write accepts.
    switch (command) {
        case proto::PWD_CMD_USER:
            session.userAuthenticated = PasswordMatches(config_.userPassword, data);
            return ShortAnswer(command, session.userAuthenticated ? 8 : 0);
        case proto::PWD_CMD_BACKGROUND:
            session.backgroundAuthenticated =
                TagMatches(data) && PasswordMatches(config_.backgroundPassword, data.subspan(
                                                        std::min<std::size_t>(8, data.size())));
            return ShortAnswer(command, session.backgroundAuthenticated ? 8 : 0);
        case proto::READ_CMD_USER:
            if (!userOk) return ShortAnswer(proto::PWD_CMD_USER, 0);
            return proto::BuildFrame(command, UserBlock());
        case proto::READ_CMD_BACKGROUND:
            if (!backgroundOk) return ShortAnswer(proto::PWD_CMD_BACKGROUND, 0);
            return proto::BuildFrame(command, BackgroundBlock());
        case proto::WRITE_CMD_USER:
        case proto::WRITE_CMD_BACKGROUND: {
            const bool user = command == proto::WRITE_CMD_USER;
            if (!(user ? userOk : backgroundOk)) {
                return ShortAnswer(user ? proto::PWD_CMD_USER : proto::PWD_CMD_BACKGROUND, 0);
            }
            if (!remoteAllowed) return ShortAnswer(0, 0);
            std::lock_guard lock(mutex_);
            (user ? userBlock_ : backgroundBlock_).assign(data.begin(), data.end());
            return ShortAnswer(command, 8);
        }
        case proto::RESET_CMD:
            if (!remoteAllowed || !TagMatches(data)) return ShortAnswer(0, 0);
            ++resets_;
            return ShortAnswer(command, 8);
        default:
            return ShortAnswer(0, 0);
    }
}

bool Gateway::SendReply(net::Socket& connection, Bytes reply, std::uint32_t requestCommand) {
    const bool faulty = config_.fault != TcpFault::kNone &&
                        (!config_.faultCommand || *config_.faultCommand == requestCommand);
    if (!faulty) return connection.SendAll(reply);
    const std::size_t half = proto::kHeaderSize + (reply.size() - proto::kHeaderSize) / 2;
    switch (config_.fault) {
        case TcpFault::kSilent:
            return true;
        case TcpFault::kWrongCommand:
            proto::PutU32(reply, 0, requestCommand + 1);
            return connection.SendAll(reply);
        case TcpFault::kShortBlock:
            return connection.SendAll(std::span(reply).first(half));
        case TcpFault::kCloseMidReply:
            connection.SendAll(std::span(reply).first(half));
            return false;
        case TcpFault::kSlowPieces: {
            const std::size_t pieces = static_cast<std::size_t>(std::max(1, config_.slowPieces));
            const std::size_t size = (reply.size() + pieces - 1) / pieces;
            for (std::size_t offset = 0; offset < reply.size(); offset += size) {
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
    return connection.SendAll(reply);
}

void Gateway::ReportLoop() {
    net::Socket socket = net::Socket::Udp();
    // Sent from the gateway's own address, as a device would.
    if (!socket || !socket.Bind({config_.address, 0})) return;
    const Bytes report = BuildAddressReport(config_);
    do {
        if (socket.SendTo(report, {config_.reportTarget, config_.reportPort}) ==
            static_cast<long>(report.size())) {
            ++reportsSent_;
        }
    } while (SleepUnlessStopped(config_.reportPeriod));
}

bool Gateway::SleepUnlessStopped(std::chrono::milliseconds duration) {
    std::unique_lock lock(stopMutex_);
    return !stopSignal_.wait_for(lock, duration, [this] { return stopping_.load(); });
}

}  // namespace kvr::sim
