#pragma once
// The shared application state: one object, owned by the application and
// passed by reference to every flow. It keeps what the window needs from one
// step to the next; what a step produces comes back as its return value.
// Texts are GBK bytes.

#include <memory>
#include <string>

#include "flow/configuration_mode.h"
#include "model/configuration.h"
#include "model/gateway_record.h"
#include "model/file_labels.h"
#include "protocol/frame_trace.h"
#include "protocol/tcp_exchange.h"

namespace kvr {

struct AppState {
    DeviceList devices;           // the gateways of the last search
    int selectedDevice = -1;      // row last clicked; -1 after a search and after New
    int downloadTarget = -1;      // row last clicked; never reset
    int saveSource = -1;          // row last clicked; -1 when an editing run ends
    std::string selectedAddress;  // dotted address every TCP exchange connects to
    ConfigurationMode configMode = ConfigurationMode::kUser;
    // Per mode: the clicked gateway protects it with a password (set by the
    // click from its record), or the last read found it protected.
    bool userPasswordVerified = false;
    bool backgroundPasswordVerified = false;
    std::unique_ptr<CConfiguration> configuration;  // the working configuration
    std::string configCaption;
    // The working configuration was read from the selected gateway for the
    // sheet ("用户配置"/"后台配置"), not made by New, Open or a save's read.
    bool configurationFromGateway = false;
    bool configChanged = false;   // something was edited in the sheet since it opened or was saved
    std::string storedPassword;   // last password sent, re-sent by the write
    FileLabels fileLabels = InterfaceFileLabels();  // password labels the *.inf writer puts
    // Every TCP exchange's time-outs, with the window's cancel and the trace.
    proto::ExchangeSettings exchangeSettings;
    // The diagnostic log while it is on: every exchange records its frames
    // there (exchangeSettings.trace points to it).
    std::unique_ptr<proto::FrameTrace> frameTrace;
    // Before "下载": read what the gateway holds and show what the write
    // changes. On by default; the window remembers the user's choice.
    bool previewBeforeWrite = true;

    // The password-verified flag of |mode|.
    bool& PasswordVerified(ConfigurationMode mode) {
        return mode == ConfigurationMode::kBackground ? backgroundPasswordVerified
                                                      : userPasswordVerified;
    }
    // Turns the diagnostic log to |trace| (off when null). Only between
    // exchanges: a running one may be writing to the trace it replaces.
    void SetFrameTrace(std::unique_ptr<proto::FrameTrace> trace) {
        exchangeSettings.trace = trace.get();
        frameTrace = std::move(trace);
    }
    // Deletes the working configuration; doing it twice does nothing.
    void ReleaseConfiguration() { configuration.reset(); }
    // The working configuration, created with its defaults when there is none.
    CConfiguration& EnsureConfiguration() {
        if (!configuration) configuration = std::make_unique<CConfiguration>();
        return *configuration;
    }
    // The record of the selected row, or null.
    const GatewayRecord* SelectedDevice() const { return RecordAt(devices, selectedDevice); }
};

}  // namespace kvr
