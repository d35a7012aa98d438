/*
 * Opens an appending trace file and writes one formatted line per frame to it. Open refuses a path
 * that exists but is not a regular file and reports why it failed. Record builds the line before
 * taking the mutex, which serializes only the write and the flush.
 */
#include "protocol/frame_trace.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace kvr::proto {

std::unique_ptr<FrameTrace> FrameTrace::Open(const std::string& path, std::string& error) {
    if (path.empty()) {
        error = "no file name given";
        return nullptr;
    }
    const std::filesystem::path file(std::u8string(path.begin(), path.end()));
    // Opening a FIFO would wait for a reader; a device is no log.
    std::error_code status;
    // A missing file passes this check; the stream below creates it.
    if (std::filesystem::exists(file, status) && !std::filesystem::is_regular_file(file, status)) {
        error = "not a regular file";
        return nullptr;
    }
    // Cleared so that a stale errno is not reported when the stream fails without setting one.
    errno = 0;
    std::ofstream stream(file, std::ios::binary | std::ios::app);
    if (!stream) {
        error = errno != 0 ? std::strerror(errno) : "it cannot be opened for writing";
        return nullptr;
    }
    // The constructor is private, so make_unique could not call it.
    return std::unique_ptr<FrameTrace>(new FrameTrace(std::move(stream)));
}

FrameTrace::FrameTrace(std::ofstream file) : file_(std::move(file)) {}

void FrameTrace::Record(FrameDirection direction, const net::Endpoint& peer, std::span<const std::uint8_t> frame,
                        std::uint32_t exchangeCommand) {
    const std::string line = TraceLine(std::chrono::system_clock::now(), direction, peer, frame, exchangeCommand);
    const std::lock_guard<std::mutex> held(lock_);
    file_.write(line.data(), static_cast<std::streamsize>(line.size()));
    file_.flush();
    // Clearing the error state lets the next Record try again after a failed write.
    file_.clear();  // a full disk loses lines, not the exchange
}

}  // namespace kvr::proto
