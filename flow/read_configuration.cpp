#include "flow/read_configuration.h"

#include "protocol/config_block.h"
#include "protocol/config_exchange.h"
#include "protocol/tcp_exchange.h"
#include "res/text_ids.h"

namespace kvr {
namespace {

OperationOutcome ReadFailed(TextId message) {
    return OperationOutcome::Failed(OperationStep::kRead, message);
}

}  // namespace

ReadResult ReadConfiguration(const GatewayFacts& gateway, ConfigurationMode mode,
                             const proto::ExchangeSettings& settings, net::Socket connection) {
    ReadResult result;
    if (gateway.remoteForbidden) {
        result.outcome = ReadFailed(text::kRemoteForbiddenRead);
        return result;
    }
    result.configuration = std::make_unique<CConfiguration>();
    CConfiguration& configuration = *result.configuration;
    if (gateway.model == kProductName) configuration.m_nModelCode = kModelCodeKvr640Slim;
    if (!proto::IsBlockLayoutKnown(configuration.m_nModelCode)) {
        result.outcome = ReadFailed(text::kUnsupportedModelConfiguration);
        return result;
    }

    const int wireMode = ToModelMode(mode);
    if (!connection.valid()) {
        const proto::Outcome connected =
            proto::OpenAndConnect(gateway.address, text::kReadNotConnected, connection, settings);
        if (!connected.ok()) {
            result.outcome = ReadFailed(connected.message);
            if (connected.step == proto::Step::kCancelled) result.configuration.reset();
            return result;
        }
    }
    const proto::ReadReply reply = proto::ReadBlock(connection, wireMode, settings);
    connection.Close();
    if (reply.outcome.step == proto::Step::kCancelled) {
        // Stopped by the user: nothing was read, so the caller keeps the
        // configuration it holds.
        result.configuration.reset();
        result.outcome = ReadFailed(kNoMessage);
        return result;
    }
    if (!reply.outcome.ok()) {
        result.outcome = ReadFailed(reply.outcome.message);
        return result;
    }
    proto::FillConfigurationFromBlock(reply.block, wireMode, configuration);
    return result;
}

}  // namespace kvr
