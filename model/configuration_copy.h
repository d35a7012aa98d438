#pragma once
// A configuration is filled in place and never copied by assignment (its
// lists own their entries); CopyConfiguration makes a deep copy where a
// second one is needed, such as the state a configuration was loaded in.

#include <memory>

#include "model/configuration.h"

namespace kvr {

std::unique_ptr<CConfiguration> CopyConfiguration(const CConfiguration& source);

}  // namespace kvr
