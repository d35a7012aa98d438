#pragma once
// The application state: what outlives one task of the window, owned by the
// application and passed by reference to the flows. What the user edits
// travels as an EditSession, what a read or write goes to as a
// GatewayTarget; neither is kept here. Texts are GBK bytes.

#include <memory>

#include "model/file_labels.h"
#include "model/gateway_record.h"
#include "protocol/discovery.h"
#include "protocol/frame_trace.h"
#include "protocol/tcp_exchange.h"

namespace kvr {

struct AppState {
    DeviceList devices;  // the gateways of the last search
    FileLabels fileLabels = InterfaceFileLabels();  // password labels the *.inf writer puts
    // Every TCP exchange's time-outs, with the window's cancel and the trace.
    proto::ExchangeSettings exchangeSettings;
    // The diagnostic log while it is on: every exchange records its frames
    // there (exchangeSettings.trace points to it).
    std::unique_ptr<proto::FrameTrace> frameTrace;
    // The searches' settings: ports, ticks and time-outs (the defaults are
    // the gateway's; the window aims the broadcast, tests shorten the waits).
    proto::BroadcastSearchSettings broadcastSearch;
    proto::AtAddressSettings addressSearch;
    // Before "下载": read what the gateway holds and show what the write
    // changes. On by default; the window remembers the user's choice.
    bool previewBeforeWrite = true;

    // Turns the diagnostic log to |trace| (off when null). Only between
    // exchanges: a running one may be writing to the trace it replaces.
    void SetFrameTrace(std::unique_ptr<proto::FrameTrace> trace) {
        exchangeSettings.trace = trace.get();
        frameTrace = std::move(trace);
    }
};

}  // namespace kvr
