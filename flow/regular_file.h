#pragma once
// Reading an input file without being stalled by it: the file is opened
// without blocking and read only when it is a regular file. A FIFO, a device
// or a directory named as a configuration file or an address list would
// otherwise block the reader forever or feed it without end.

#include <cstddef>
#include <string>

namespace kvr {

enum class RegularFileStatus {
    kRead,        // |bytes| holds the file (at most the limit)
    kCannotOpen,  // missing, unreadable, or the open failed
    kNotRegular,  // a FIFO, device, socket or directory: nothing was read
};

struct RegularFileContents {
    RegularFileStatus status = RegularFileStatus::kCannotOpen;
    std::string bytes;
    bool truncated = false;  // the file is longer than the limit
};

// Reads at most |maxBytes| of the regular file at |path| (UTF-8).
RegularFileContents ReadRegularFile(const std::string& path, std::size_t maxBytes);

}  // namespace kvr
