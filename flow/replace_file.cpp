#include "flow/replace_file.h"

#include "res/wide_text.h"

#include <algorithm>
#include <cstdint>
#include <random>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace kvr {
namespace {

// How many unpredictable names are tried before the save gives up.
constexpr int kNameAttempts = 64;

// "FILE.kvr-saving-" and 16 random hex digits: beside the target, so the
// rename stays within one file system, and not guessable in advance.
std::string TemporaryName(const std::string& target) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::random_device random;
    std::uint64_t value = (static_cast<std::uint64_t>(random()) << 32) ^ random();
    std::string name = target + ".kvr-saving-";
    for (int digit = 0; digit < 16; ++digit, value >>= 4) name += kHex[value & 0xFu];
    return name;
}

}  // namespace

#ifdef _WIN32

namespace {

bool WriteAll(HANDLE file, std::string_view bytes) {
    while (!bytes.empty()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1 << 20));
        DWORD written = 0;
        if (!WriteFile(file, bytes.data(), chunk, &written, nullptr) || written == 0) return false;
        bytes.remove_prefix(written);
    }
    return true;
}

}  // namespace

ReplaceFileResult ReplaceFileContents(const std::string& path, std::string_view bytes) {
    if (path.empty()) return ReplaceFileResult::kFailed;
    const std::wstring target = Utf8ToWide(path);
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        if ((attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE)) != 0) {
            return ReplaceFileResult::kTargetNotRegular;
        }
        if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) return ReplaceFileResult::kTargetReadOnly;
    }
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::wstring temporary = Utf8ToWide(TemporaryName(path));
        // CREATE_NEW never opens what is already there, a planted link included.
        HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            if (GetLastError() == ERROR_FILE_EXISTS || GetLastError() == ERROR_ALREADY_EXISTS) continue;
            return ReplaceFileResult::kFailed;
        }
        const bool written = WriteAll(file, bytes) && FlushFileBuffers(file);
        const bool closed = CloseHandle(file) != 0;
        if (written && closed &&
            MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            return ReplaceFileResult::kReplaced;
        }
        DeleteFileW(temporary.c_str());
        return ReplaceFileResult::kFailed;
    }
    return ReplaceFileResult::kFailed;
}

#else

namespace {

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// True when the existing file may not be written by this process. For root
// the permission bits alone tell it (root could write any file).
bool IsReadOnly(const std::string& path, const struct stat& status) {
    if (geteuid() == 0) return (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
    return faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0 && errno != EROFS;
}

// The folder of |path|, for the flush that makes the rename durable.
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Gives the temporary file the target's permissions and, where allowed, its
// group. When the group cannot be kept, the group bits are dropped: a file
// passes to a new group readable by nobody there.
void KeepPermissions(int fd, const struct stat& target) {
    mode_t mode = target.st_mode & 07777 & ~static_cast<mode_t>(S_ISUID | S_ISGID | S_ISVTX);
    struct stat now {};
    if (fstat(fd, &now) == 0 && now.st_gid != target.st_gid && fchown(fd, static_cast<uid_t>(-1), target.st_gid) != 0) {
        mode &= ~static_cast<mode_t>(S_IRWXG);
    }
    fchmod(fd, mode);
}

}  // namespace

ReplaceFileResult ReplaceFileContents(const std::string& path, std::string_view bytes) {
    if (path.empty()) return ReplaceFileResult::kFailed;
    struct stat target {};
    bool exists = false;
    if (lstat(path.c_str(), &target) == 0) {
        exists = true;
        if (!S_ISREG(target.st_mode)) return ReplaceFileResult::kTargetNotRegular;
        if (IsReadOnly(path, target)) return ReplaceFileResult::kTargetReadOnly;
    } else if (errno != ENOENT) {
        return ReplaceFileResult::kFailed;
    }

    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::string temporary = TemporaryName(path);
        // O_EXCL|O_NOFOLLOW: never opens what is already at that name, a
        // planted symbolic link included. 0600 until the target's own mode.
        const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return ReplaceFileResult::kFailed;
        }
        if (exists) KeepPermissions(fd, target);
        const bool written = WriteAll(fd, bytes) && fsync(fd) == 0;
        const bool closed = close(fd) == 0;
        if (!written || !closed || rename(temporary.c_str(), path.c_str()) != 0) {
            unlink(temporary.c_str());
            return ReplaceFileResult::kFailed;
        }
        // The rename itself reaches the disk with its folder.
        const int folder = open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folder >= 0) {
            fsync(folder);
            close(folder);
        }
        return ReplaceFileResult::kReplaced;
    }
    return ReplaceFileResult::kFailed;
}

#endif

}  // namespace kvr
