#pragma once
// The program's exit status: what a script calling it can rely on.

namespace kvr::cli {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitOperationFailed = 1;  // a gateway, file or listener operation failed
inline constexpr int kExitBadUsage = 2;         // the command line was not understood

}  // namespace kvr::cli
