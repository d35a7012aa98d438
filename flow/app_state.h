#pragma once
// The shared application state: one object, owned by the application and
// passed by reference to every operation. Texts are GBK bytes.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "model/configuration.h"
#include "model/equipment.h"
#include "protocol/socket.h"

namespace kvr {

struct AppState {
    DeviceList devices;           // the gateways of the last search
    int selectedDevice = -1;      // row last clicked; -1 after a search and after New
    int downloadTarget = -1;      // row last clicked; never reset
    int saveSource = -1;          // row last clicked; -1 when an editing run ends
    std::string selectedAddress;  // dotted address every TCP exchange connects to
    int configMode = kUserMode;   // 0 user, 1 background configuration
    bool userPasswordVerified = false;
    bool backgroundPasswordVerified = false;
    std::unique_ptr<CConfiguration> configuration;  // the working configuration
    std::string configCaption;
    int closingSave = 0;
    std::uint8_t configChanged = 0;
    std::uint8_t applyResult = 1;
    net::Socket validatedConnection;  // left open by an accepted password
    std::string storedPassword;       // last password sent, re-sent by the write
    std::array<std::uint8_t, 16> passwordAnswer{};

    // The password-verified flag of the current configuration mode.
    bool& PasswordVerifiedOfMode() {
        return configMode == kBackgroundMode ? backgroundPasswordVerified : userPasswordVerified;
    }
    // Deletes the working configuration; doing it twice does nothing.
    void ReleaseConfiguration() { configuration.reset(); }
    // The working configuration, created with its defaults when there is none.
    CConfiguration& EnsureConfiguration() {
        if (!configuration) configuration = std::make_unique<CConfiguration>();
        return *configuration;
    }
};

}  // namespace kvr
