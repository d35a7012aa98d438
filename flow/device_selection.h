#pragma once
// What a click on a row of the device list does to the shared state.

#include "flow/app_state.h"

namespace kvr {

enum class RowClick {
    kNothing,      // below the last row: nothing changes
    kUnsupported,  // an "其它设备" row: configuration and save buttons off
    kSelected,     // a gateway selected: configuration and save buttons on
};

RowClick ClickDeviceRow(AppState& state, int row);

// Nothing highlighted in the list: no gateway selected (the download target
// stays the row last clicked).
void DeselectDevice(AppState& state);

// After either search: nothing selected, configuration and save buttons off.
void EndSearch(AppState& state);

}  // namespace kvr
