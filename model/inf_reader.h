#pragma once
// The *.inf configuration file reader: a sequential token reader. It expects
// the entries in the order the writer puts them; every step either finds the
// label it expects and takes the value after it, or gives its field the
// step's default and goes on with the next token. No input is rejected: any
// bytes give a configuration.

#include <string_view>

#include "model/configuration.h"
#include "model/file_labels.h"

namespace kvr {

// Fills |configuration|, which must be freshly constructed, from the file's
// bytes and gives the configuration mode the file declares (0 user, 1
// background). The password labels are taken in either language (Chinese or
// English), whatever the interface language, so a file written under one
// interface reads back whole under the other.
int ReadInf(std::string_view bytes, CConfiguration& configuration);

// True when the file's first entry is the type line of a user or a background
// configuration: what tells a configuration file from any other file.
bool HasConfigurationTypeLine(std::string_view bytes);

}  // namespace kvr
