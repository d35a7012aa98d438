#pragma once
// Selecting a gateway by its address, as the window does it: the search at
// one address, then a click on the one row it lists. The selection fills the
// state's device list and selection the way the operations expect them.

#include <mutex>
#include <string>

#include "flow/app_state.h"

namespace kvr::cli {

// The search binds the utility's discovery port (UDP 10002), which only one
// socket can hold: concurrent selections take turns through this lock.
class DiscoveryPortLock {
public:
    std::unique_lock<std::mutex> Take() { return std::unique_lock<std::mutex>(mutex_); }

private:
    std::mutex mutex_;
};

// True when the gateway at |address| answered, naming that address as its
// own, and its row is selected; otherwise |problem| says why not (UTF-8).
bool SelectGatewayAt(AppState& state, const std::string& address, DiscoveryPortLock& port,
                     std::string& problem);

// True when the selected gateway's record says it protects |mode| with a
// password (the "有" of its password column).
bool PasswordNeeded(const AppState& state, int mode);

// The message of a gateway that needs a password none was given for.
inline constexpr const char* kPasswordNeededProblem =
    "this gateway needs a password: give it with --password-stdin";

}  // namespace kvr::cli
