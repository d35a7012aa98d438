/*
 * Reads a size-limited input file only once it is known to be a regular file, with one
 * implementation per platform. Each returns kCannotOpen for an empty path or a failed open and
 * kNotRegular for anything that is not a regular file. Otherwise it reads in a loop into a buffer
 * one byte longer than the limit, and the extra byte reveals a longer file.
 */
#include "flow/regular_file.h"

#include "res/wide_text.h"

#include <algorithm>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace kvr {

#ifdef _WIN32

RegularFileContents ReadRegularFile(const std::string& path, std::size_t maxBytes) {
    RegularFileContents contents;
    if (path.empty()) return contents;
    const std::wstring wide = Utf8ToWide(path);
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return contents;
    // Directories and devices are turned away by their attributes before any open.
    if ((attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) != 0) {
        contents.status = RegularFileStatus::kNotRegular;
        return contents;
    }
    HANDLE file = CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return contents;
    // Anything whose opened handle is not a disk file, such as a pipe, is refused here without
    // reading.
    if (GetFileType(file) != FILE_TYPE_DISK) {
        CloseHandle(file);
        contents.status = RegularFileStatus::kNotRegular;
        return contents;
    }
    // Example: a limit of 100 on a 150-byte file reads 101 bytes, sets truncated and keeps 100. A
    // 100-byte file stops at end of file with truncated false.
    contents.bytes.resize(maxBytes + 1);
    std::size_t filled = 0;
    while (filled < contents.bytes.size()) {
        DWORD got = 0;
        // ReadFile takes a DWORD count, so reads go in chunks of at most 1 MiB.
        const DWORD want = static_cast<DWORD>(std::min<std::size_t>(contents.bytes.size() - filled, 1 << 20));
        if (!ReadFile(file, contents.bytes.data() + filled, want, &got, nullptr) || got == 0) break;
        filled += got;
    }
    CloseHandle(file);
    contents.truncated = filled > maxBytes;
    contents.bytes.resize(std::min(filled, maxBytes));
    contents.status = RegularFileStatus::kRead;
    return contents;
}

#else

namespace {

// Closes the descriptor it holds.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

}  // namespace

RegularFileContents ReadRegularFile(const std::string& path, std::size_t maxBytes) {
    RegularFileContents contents;
    if (path.empty()) return contents;
    // O_NONBLOCK: opening a FIFO without a writer, or a device, must not
    // wait. Nothing is read before the file is known to be a regular one.
    const Descriptor file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0) return contents;
    struct stat status {};
    if (fstat(file.get(), &status) != 0) return contents;
    if (!S_ISREG(status.st_mode)) {
        contents.status = RegularFileStatus::kNotRegular;
        return contents;
    }
    contents.bytes.resize(maxBytes + 1);
    std::size_t filled = 0;
    while (filled < contents.bytes.size()) {
        const ssize_t got = read(file.get(), contents.bytes.data() + filled, contents.bytes.size() - filled);
        // A read interrupted by a signal is retried. Any other error or end of file stops the
        // loop, and what was filled is still returned as kRead.
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        filled += static_cast<std::size_t>(got);
    }
    contents.truncated = filled > maxBytes;
    contents.bytes.resize(std::min(filled, maxBytes));
    contents.status = RegularFileStatus::kRead;
    return contents;
}

#endif

}  // namespace kvr
