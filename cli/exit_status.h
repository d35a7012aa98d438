#pragma once
// The program's exit status: what a script calling it can rely on.

namespace kvr::cli {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitOperationFailed = 1;  // a gateway, file or listener operation failed
inline constexpr int kExitBadUsage = 2;         // the command line was not understood
// diff: 0 and 1 say equal and different, so a comparison that could not be
// made (the gateway not read, the file not opened) has a status of its own.
inline constexpr int kExitDifferent = 1;
inline constexpr int kExitNotCompared = 3;

}  // namespace kvr::cli
