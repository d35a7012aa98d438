#pragma once
// Writing a file so that a failure never destroys what was there, and so that
// nobody else can read or redirect it: configuration files hold passwords in
// plain text. The bytes go to a temporary file created exclusively, under an
// unpredictable name, beside the target and readable by its owner only; it
// is flushed to the disk and renamed over the target only when everything
// was written. Every platform call of the save lives in this file.

#include <string>
#include <string_view>

namespace kvr {

enum class ReplaceFileResult {
    kReplaced,
    kTargetNotRegular,  // a symbolic link, FIFO, device or directory: left alone
    kTargetReadOnly,    // an existing file without write permission: left alone
    kFailed,            // the temporary file could not be made, written or renamed
};

// Writes |bytes| to |path| (UTF-8). A new file is readable and writable by
// its owner only; a replaced file keeps its permissions (never widened). On
// every result but kReplaced the target is unchanged and no temporary file
// is left behind.
ReplaceFileResult ReplaceFileContents(const std::string& path, std::string_view bytes);

}  // namespace kvr
