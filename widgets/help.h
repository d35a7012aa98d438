#pragma once

namespace kvr {

// Opens the user manual that lies next to the executable. Nothing is reported
// when it cannot be opened.
void OpenManual();

}  // namespace kvr
