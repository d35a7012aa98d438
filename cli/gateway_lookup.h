#pragma once
// Finding the gateway at an address: the search at that one address gives
// its discovery record (model, password columns, remote configuration),
// which the operations take their facts from.

#include <mutex>
#include <optional>
#include <string>

#include "model/equipment.h"

namespace kvr::cli {

// The search binds the utility's discovery port (UDP 10002), which only one
// socket can hold: concurrent look-ups take turns through this lock.
class DiscoveryPortLock {
public:
    std::unique_lock<std::mutex> Take() { return std::unique_lock<std::mutex>(mutex_); }

private:
    std::mutex mutex_;
};

// The record of the gateway at |address|, as the one row of a device list
// (the file header rules read the record from a list). nullopt when no
// gateway this utility configures answered naming that address as its own;
// |problem| then says why (UTF-8).
std::optional<DeviceList> LookUpGateway(const std::string& address, DiscoveryPortLock& port,
                                        std::string& problem);

// The message of a gateway that needs a password none was given for.
inline constexpr const char* kPasswordNeededProblem =
    "this gateway needs a password: give it with --password-stdin";

}  // namespace kvr::cli
