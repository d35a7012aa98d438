#pragma once
// The gateway model this utility configures, as gateways, files and the
// device list name it: its product name and model code, and the model codes
// of the older gateways whose configuration block has another layout.

#include <array>
#include <string_view>

namespace kvr {

// Shown in the device list, written into background configuration files.
inline constexpr std::string_view kProductName = "KVR-640Slim";
// The model code a supported gateway reports in its discovery reply, and the
// code of every new configuration.
inline constexpr int kModelCodeKvr640Slim = 148206;

// Older models with a fixed 1216-byte block of their own: the first has no
// parity, stop-bit and data-bit settings on its second serial port.
inline constexpr int kModelCodeOlderSingleFramingPort = 26511;
inline constexpr int kModelCodeOlderFullFramingPorts = 26611;
inline constexpr std::array<int, 2> kOlderModelCodes = {kModelCodeOlderSingleFramingPort,
                                                        kModelCodeOlderFullFramingPorts};

// The former names of the two older codes, still used by callers outside
// model/ and protocol/.
inline constexpr int kModelCode26511 = kModelCodeOlderSingleFramingPort;
inline constexpr int kModelCode26611 = kModelCodeOlderFullFramingPorts;

// True for the model codes of the older gateways above.
constexpr bool IsOlderModel(int modelCode) {
    for (const int code : kOlderModelCodes) {
        if (code == modelCode) return true;
    }
    return false;
}

}  // namespace kvr
