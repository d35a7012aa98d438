/*
 * Sends a configuration to a gateway. CheckWritable first refuses models without a known block
 * layout. WriteConfiguration then opens a connection of its own when none was passed in, sends the
 * write request in the wire mode and waits for the answer. A failed protocol step is turned into a
 * write failure that carries the message chosen for that step.
 */
#include "flow/write_configuration.h"

#include "flow/exchange_failure.h"
#include "protocol/config_block.h"
#include "protocol/config_exchange.h"
#include "protocol/tcp_exchange.h"
#include "res/text_ids.h"

namespace kvr {
namespace {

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

}  // namespace

OperationOutcome CheckWritable(const CConfiguration& configuration) {
    if (proto::IsBlockLayoutKnown(configuration.m_nModelCode)) return OperationOutcome::Done();
    return OperationOutcome::Failed(OperationStep::kWrite, Failure::kUnsupported,
                                    text::kUnsupportedModelConfiguration);
}

OperationOutcome WriteConfiguration(const std::string& address, ConfigurationMode mode,
                                    const CConfiguration& configuration,
                                    const proto::ExchangeSettings& settings, net::Socket connection) {
    // Checked before connecting, so an unsupported model never opens a connection.
    if (const OperationOutcome writable = CheckWritable(configuration); !writable.ok()) {
        return writable;
    }
    proto::Outcome written;
    // When a valid connection was passed in, such as one an accepted password left open, no new
    // connection is opened.
    if (!connection.valid()) written = proto::OpenAndConnect(address, connection, settings);
    if (written.ok()) {
        const int wireMode = ToModelMode(mode);
        const std::vector<std::uint8_t> request = proto::BuildWriteRequest(configuration, wireMode);
        written = proto::WriteBlock(connection, request, wireMode, settings);
        // Closed whatever the write's outcome, so a connection passed in serves one write only.
        connection.Close();
    }
    if (!written.ok()) {
        // The failing protocol step is passed on together with its message, which is kNoMessage
        // for steps the switch does not name.
        return ExchangeFailed(OperationStep::kWrite, written.step, WriteMessage(written.step));
    }
    return OperationOutcome::Done();
}

}  // namespace kvr
