#pragma once
// The commands of kvr-508-cli, one file each. Every command takes the words
// after its name and returns the exit status.

#include <string>
#include <vector>

namespace kvr::cli {

using Words = std::vector<std::string>;

int RunDiscover(const Words& args);
int RunRead(const Words& args);
int RunWrite(const Words& args);
int RunReset(const Words& args);
int RunListen(const Words& args);
int RunInf(const Words& args);
int RunDiff(const Words& args);

}  // namespace kvr::cli
