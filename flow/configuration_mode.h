#pragma once
// Which of a gateway's two configurations is being worked on. The model and
// the wire keep their own integer (model/configuration.h kUserMode and
// kBackgroundMode); everything above them passes this type and converts at
// the edge.

#include "model/configuration.h"

namespace kvr {

enum class ConfigurationMode {
    kUser,        // the user configuration: Ethernet, passwords, IP-address report
    kBackground,  // the background configuration: the user's plus the background parameters
};

// The model's and the protocol's integer for |mode|.
constexpr int ToModelMode(ConfigurationMode mode) {
    return mode == ConfigurationMode::kBackground ? kBackgroundMode : kUserMode;
}

// The mode of the model's integer; anything but the background value is the
// user configuration.
constexpr ConfigurationMode FromModelMode(int mode) {
    return mode == kBackgroundMode ? ConfigurationMode::kBackground : ConfigurationMode::kUser;
}

}  // namespace kvr
