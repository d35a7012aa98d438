#include "flow/read_configuration.h"

#include "flow/exchange_failure.h"
#include "protocol/config_block.h"
#include "protocol/config_exchange.h"
#include "protocol/tcp_exchange.h"
#include "res/text_ids.h"

namespace kvr {
namespace {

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

}  // namespace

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

}  // namespace kvr
