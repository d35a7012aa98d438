// Main-window commands whose operations are not built yet. Each one moves to
// the file of its operation when that arrives.
#include "app/main_window.h"

namespace kvr {

// -- discovery --------------------------------------------------------------

// -- configuration read and editing -----------------------------------------

// -- report listener --------------------------------------------------------

// -- configuration files ----------------------------------------------------

}  // namespace kvr
