#pragma once
// The window's two searches as flows: the broadcast search ("搜索设备") with
// its progress window, and the search at one address ("指定IP搜索") with its
// address prompt. Each replaces the device list of the state with what it
// found and says what failed; the window only shows the list.

#include <string>

#include "flow/app_state.h"
#include "flow/user_interface.h"

namespace kvr {

enum class SearchResult {
    kFound,       // the list holds what answered
    kNothing,     // nobody answered (the broadcast search says nothing then)
    kPortBusy,    // the discovery port could not be had (said)
    kCancelled,   // the user cancelled the address prompt: the list is as it was
};

// "搜索设备": searches through |adapter| (a name or address; empty: every
// adapter) with the state's search settings. The list is emptied first.
SearchResult SearchAllGateways(AppState& state, UserInterface& ui, const std::string& adapter);

// "指定IP搜索": the address prompt and, on OK, the search at that address
// with the state's settings. The list is emptied once the search starts;
// it then holds the one gateway that answered. "该IP地址…无应答" (with the
// address) when nobody answered, the port message when the port could not
// be had.
SearchResult SearchGatewayAtAddress(AppState& state, UserInterface& ui);

}  // namespace kvr
