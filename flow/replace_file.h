#pragma once
// Writing a file so that a failure never destroys what was there: the bytes
// go to a temporary file beside the target, which replaces the target only
// when everything was written.

#include <string>
#include <string_view>

namespace kvr {

// Writes |bytes| to |path| (UTF-8). False when the temporary file cannot be
// created or written, or cannot be renamed over the target; the target is
// then unchanged and no temporary file is left behind.
bool ReplaceFileContents(const std::string& path, std::string_view bytes);

}  // namespace kvr
