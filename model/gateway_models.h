#pragma once
// What this utility knows of each gateway model, in one table keyed by the
// model code a gateway reports in its discovery reply and a configuration
// file carries: its name and whether its configuration blocks have a layout
// here. Adding a model is one entry of the table (gateway_models.cpp).

#include <cstdint>
#include <string_view>

namespace kvr {

// The model this utility configures, and the code of every new configuration.
inline constexpr std::uint32_t kModelCodeKvr640Slim = 148206;
// Older models with a fixed 1216-byte block of their own: the first has no
// parity, stop-bit and data-bit settings on its second serial port. Known,
// but their configurations are neither read nor written here.
inline constexpr std::uint32_t kModelCodeOlderSingleFramingPort = 26511;
inline constexpr std::uint32_t kModelCodeOlderFullFramingPorts = 26611;

struct GatewayModel {
    std::uint32_t code = 0;
    std::string_view name;  // as the list, the files and the command line show it
    // Its user and background blocks have a layout here: the utility reads
    // and writes its configuration, and a search lists it as a gateway.
    bool configurable = false;
};

// The entry of |code|, or null for a model this utility does not know.
const GatewayModel* FindGatewayModel(std::uint32_t code);

// True for a model whose configuration this utility reads and writes.
bool IsConfigurableModel(std::uint32_t code);

}  // namespace kvr
