/*
 * Maps a listener-port value to its bound port: 65616 gives 80.
 */
#include "report/core/listener_port.h"

namespace kvr::report {

std::uint16_t BindPortOf(int listenerPort) {
    return static_cast<std::uint16_t>(static_cast<unsigned int>(listenerPort) & 0xFFFFu);
}

}  // namespace kvr::report
