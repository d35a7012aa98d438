/*
 * Runs the two gateway searches over the shared state. The broadcast search opens its socket first
 * and then runs under the UI's progress loop. The at-address search asks for an address and runs
 * as one blocking step. Both searches clear state.devices before searching, so a failed search
 * leaves the list empty; only a cancelled prompt keeps it.
 */
#include "flow/discovery_flows.h"

#include "protocol/discovery.h"
#include "res/text_ids.h"

namespace kvr {

SearchResult SearchAllGateways(AppState& state, UserInterface& ui, const std::string& adapter) {
    state.devices.clear();
    // The settings are copied, so the chosen adapter never reaches state.broadcastSearch.
    proto::BroadcastSearchSettings settings = state.broadcastSearch;
    settings.adapter = adapter;
    proto::BroadcastSearch search(settings);
    if (!search.Open()) {
        // The search port cannot be had (another program holds it), or the
        // chosen adapter is gone: nothing was sent.
        ui.ShowMessage(text::kDiscoveryPortBusy);
        return SearchResult::kPortBusy;
    }
    // The UI supplies onProgress and the stop flag. search is captured by reference and outlives
    // RunSearch as a local.
    ui.RunSearch([&](const std::function<void(int)>& onProgress, const std::atomic<bool>& stop) {
        search.Run(onProgress, stop);
    });
    // Moves the collected records out of the search, which is not used afterwards.
    state.devices = std::move(search.devices());
    return state.devices.empty() ? SearchResult::kNothing : SearchResult::kFound;
}

SearchResult SearchGatewayAtAddress(AppState& state, UserInterface& ui) {
    const std::optional<std::string> address = ui.AskSearchAddress();
    if (!address) return SearchResult::kCancelled;
    state.devices.clear();

    DeviceList found;
    // kNoReply is the value reported, with the no-answer message, if the step leaves result
    // unassigned.
    proto::AtAddressResult result = proto::AtAddressResult::kNoReply;
    ui.RunBlocking(
        [&] { result = proto::SearchAtAddress(*address, found, state.addressSearch); },
        // The search ends by itself within its bound of a few seconds.
        StepNote{text::kSearchingAtNote, *address, false});
    switch (result) {
        case proto::AtAddressResult::kFound:
            state.devices = std::move(found);
            return SearchResult::kFound;
        case proto::AtAddressResult::kSocketError:
            ui.ShowMessage(text::kDiscoveryPortBusy);
            return SearchResult::kPortBusy;
        case proto::AtAddressResult::kNoReply:
        case proto::AtAddressResult::kNotAReply:
            ui.ShowMessage(text::kNoAnswerAt, *address);
            return SearchResult::kNothing;
        // kNoAddress shows no message and reports kNothing with the list already emptied.
        case proto::AtAddressResult::kNoAddress:
            break;
    }
    return SearchResult::kNothing;
}

}  // namespace kvr
