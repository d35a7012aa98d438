#include "flow/gateway_operations.h"

#include "protocol/config_block.h"
#include "protocol/config_exchange.h"
#include "protocol/password_exchange.h"
#include "protocol/password_frame.h"
#include "protocol/reset_exchange.h"
#include "res/text_ids.h"

namespace kvr {
namespace {

// How an operation turns the kind of step a protocol exchange failed in into
// its own outcome: the user's cancel stays a cancel (nothing is said), no
// connection and a failed exchange keep the message the operation chose for
// that kind.
Failure FailureOfExchange(proto::Step kind) {
    switch (kind) {
        case proto::Step::kDone:
            return Failure::kNone;
        case proto::Step::kCancelled:
            return Failure::kCancelled;
        case proto::Step::kSocket:
        case proto::Step::kConnect:
            return Failure::kNotConnected;
        case proto::Step::kSend:
        case proto::Step::kReceive:
        case proto::Step::kWrongAnswer:
        case proto::Step::kShortBlock:
            return Failure::kExchange;
    }
    return Failure::kExchange;
}

OperationOutcome ExchangeFailed(OperationStep step, proto::Step kind, TextId message) {
    const Failure failure = FailureOfExchange(kind);
    if (failure == Failure::kCancelled) return OperationOutcome::Cancelled(step);
    return OperationOutcome::Failed(step, failure, message);
}

// The message of a password exchange that ended without an answer, by what
// failed: the caller's own for no connection, "no answer" when nothing came,
// nothing for a socket or send failure or the user's cancel.
TextId PasswordMessage(proto::Step kind, TextId notConnectedMessage) {
    switch (kind) {
        case proto::Step::kConnect:
            return notConnectedMessage;
        case proto::Step::kReceive:
            return text::kNoPasswordAnswer;
        default:
            return kNoMessage;
    }
}

// The message a failed read shows, by what failed: nothing for a socket or
// send failure or the user's cancel.
TextId ReadMessage(proto::Step kind) {
    switch (kind) {
        case proto::Step::kConnect:
            return text::kReadNotConnected;
        case proto::Step::kWrongAnswer:
        case proto::Step::kShortBlock:
            return text::kReadFailed;
        case proto::Step::kReceive:
            return text::kReadConnectionFailed;
        default:
            return kNoMessage;
    }
}

// The message a failed write shows, by what failed: nothing for a socket
// failure or the user's cancel.
TextId WriteMessage(proto::Step kind) {
    switch (kind) {
        case proto::Step::kConnect:
            return text::kWriteNotConnected;
        case proto::Step::kSend:
            return text::kWriteSendFailed;
        case proto::Step::kReceive:
            return text::kWriteNoAnswer;
        case proto::Step::kWrongAnswer:
            return text::kWriteFailed;
        default:
            return kNoMessage;
    }
}

// The message a failed reset shows, by what failed: nothing for a socket or
// send failure or the user's cancel.
TextId ResetMessage(proto::Step kind) {
    switch (kind) {
        case proto::Step::kConnect:
            return text::kResetNotConnected;
        case proto::Step::kReceive:
        case proto::Step::kWrongAnswer:
            return text::kResetFailed;
        default:
            return kNoMessage;
    }
}

}  // namespace

Authentication Authenticate(const std::string& address, ConfigurationMode mode,
                            const std::string& password, TextId notConnectedMessage,
                            const proto::ExchangeSettings& settings) {
    const int wireMode = ToModelMode(mode);
    proto::PasswordExchange exchange = proto::ExchangePassword(address, wireMode, password, settings);
    Authentication result;
    const proto::Step kind = exchange.outcome.step;
    if (!exchange.outcome.ok()) {
        result.outcome = ExchangeFailed(OperationStep::kPassword, kind,
                                        PasswordMessage(kind, notConnectedMessage));
        return result;
    }
    result.answered = true;
    if (!proto::IsPasswordReplyOk(exchange.answer, wireMode)) {
        // The refused exchange's connection closes with |exchange|.
        result.outcome = OperationOutcome::Failed(OperationStep::kPassword, Failure::kRefused,
                                                  text::kWrongPassword);
        return result;
    }
    result.connection = std::move(exchange.connection);
    return result;
}

ReadResult ReadConfiguration(const GatewayTarget& gateway, ConfigurationMode mode,
                             const proto::ExchangeSettings& settings, net::Socket connection) {
    ReadResult result;
    if (!gateway.remoteAllowed) {
        result.outcome = OperationOutcome::Failed(OperationStep::kRead, Failure::kForbidden,
                                                  text::kRemoteForbiddenRead);
        return result;
    }
    result.configuration = std::make_unique<CConfiguration>();
    CConfiguration& configuration = *result.configuration;
    // The code of the model this utility configures, or 0 (read with that
    // model's layout all the same).
    if (IsConfigurableModel(gateway.modelCode)) {
        configuration.m_nModelCode = static_cast<int>(gateway.modelCode);
    }
    if (!proto::IsBlockLayoutKnown(configuration.m_nModelCode)) {
        result.outcome = OperationOutcome::Failed(OperationStep::kRead, Failure::kUnsupported,
                                                  text::kUnsupportedModelConfiguration);
        return result;
    }

    const int wireMode = ToModelMode(mode);
    proto::Outcome exchanged;
    if (!connection.valid()) exchanged = proto::OpenAndConnect(gateway.address, connection, settings);
    proto::ReadReply reply;
    if (exchanged.ok()) {
        reply = proto::ReadBlock(connection, wireMode, settings);
        connection.Close();
        exchanged = reply.outcome;
    }
    if (!exchanged.ok()) {
        result.outcome =
            ExchangeFailed(OperationStep::kRead, exchanged.step, ReadMessage(exchanged.step));
        // Stopped by the user: nothing was read, so the caller keeps the
        // configuration it holds.
        if (result.outcome.cancelled()) result.configuration.reset();
        return result;
    }
    proto::FillConfigurationFromBlock(reply.block, wireMode, configuration);
    return result;
}

OperationOutcome CheckWritable(const CConfiguration& configuration) {
    if (proto::IsBlockLayoutKnown(configuration.m_nModelCode)) return OperationOutcome::Done();
    return OperationOutcome::Failed(OperationStep::kWrite, Failure::kUnsupported,
                                    text::kUnsupportedModelConfiguration);
}

OperationOutcome WriteConfiguration(const std::string& address, ConfigurationMode mode,
                                    const CConfiguration& configuration,
                                    const proto::ExchangeSettings& settings, net::Socket connection) {
    if (const OperationOutcome writable = CheckWritable(configuration); !writable.ok()) {
        return writable;
    }
    proto::Outcome written;
    if (!connection.valid()) written = proto::OpenAndConnect(address, connection, settings);
    if (written.ok()) {
        const int wireMode = ToModelMode(mode);
        const std::vector<std::uint8_t> request = proto::BuildWriteRequest(configuration, wireMode);
        written = proto::WriteBlock(connection, request, wireMode, settings);
        connection.Close();
    }
    if (!written.ok()) {
        return ExchangeFailed(OperationStep::kWrite, written.step, WriteMessage(written.step));
    }
    return OperationOutcome::Done();
}

OperationOutcome ResetGateway(const std::string& address, const proto::ExchangeSettings& settings) {
    const proto::Outcome outcome = proto::ResetGateway(address, settings);
    if (outcome.ok()) return OperationOutcome::Done();
    return ExchangeFailed(OperationStep::kReset, outcome.step, ResetMessage(outcome.step));
}

}  // namespace kvr
