#include "flow/write_configuration.h"

#include "protocol/config_block.h"
#include "protocol/config_exchange.h"
#include "protocol/tcp_exchange.h"
#include "res/text_ids.h"

namespace kvr {

OperationOutcome CheckWritable(const CConfiguration& configuration) {
    if (proto::IsBlockLayoutKnown(configuration.m_nModelCode)) return OperationOutcome::Done();
    return OperationOutcome::Failed(OperationStep::kWrite, text::kUnsupportedModelConfiguration);
}

OperationOutcome WriteConfiguration(const std::string& address, ConfigurationMode mode,
                                    const CConfiguration& configuration,
                                    const proto::ExchangeSettings& settings, net::Socket connection) {
    if (const OperationOutcome writable = CheckWritable(configuration); !writable.ok()) {
        return writable;
    }
    if (!connection.valid()) {
        const proto::Outcome connected =
            proto::OpenAndConnect(address, text::kWriteNotConnected, connection, settings);
        if (!connected.ok()) return OperationOutcome::Failed(OperationStep::kWrite, connected.message);
    }
    const int wireMode = ToModelMode(mode);
    const std::vector<std::uint8_t> request = proto::BuildWriteRequest(configuration, wireMode);
    const proto::Outcome written = proto::WriteBlock(connection, request, wireMode, settings);
    connection.Close();
    if (!written.ok()) return OperationOutcome::Failed(OperationStep::kWrite, written.message);
    return OperationOutcome::Done();
}

}  // namespace kvr
