#pragma once
// The configuration file operations: a new configuration with the defaults of
// its mode, opening an *.inf file, and saving one.

#include <cstddef>
#include <memory>
#include <string>

#include "flow/configuration_mode.h"
#include "flow/operation_outcome.h"
#include "model/configuration.h"
#include "model/file_labels.h"
#include "model/inf_writer.h"

namespace kvr {

// A configuration file is read up to this size; the entries take well under
// a kilobyte, so a larger file is no configuration file and reads as one that
// ends early.
inline constexpr std::size_t kMaxConfigurationFileBytes = 1 << 20;

// A fresh configuration with the defaults of a new configuration of |mode|.
std::unique_ptr<CConfiguration> NewConfiguration(ConfigurationMode mode);

struct OpenedFile {
    // Failing step kOpen with "文件不存在!" when the file cannot be read, and
    // with kNotARegularFile for a FIFO, device or directory (never read, so
    // never waited on).
    OperationOutcome outcome;
    std::unique_ptr<CConfiguration> configuration;  // as the file fills it; null when not read
    ConfigurationMode mode = ConfigurationMode::kUser;  // as the file declares it
    std::string caption;  // the file's name with extension, without folder (GBK)
    // False when the file does not begin with the type line of a user or
    // background configuration: the configuration then holds the defaults
    // the reader gives, and is no reason to send anything to a gateway.
    bool configurationFile = false;
};

// Reads the file at |path| (UTF-8); its password labels may be of either
// language.
OpenedFile OpenConfigurationFile(const std::string& path);

// Writes |configuration| as an *.inf file to |path| (UTF-8). The file
// replaces the one there only when it was written completely; failing step
// kSave with "配置文件保存失败，文件未写入!" otherwise, or with its own message
// for a target that is no regular file or is read-only (left untouched).
// |labels| are the password labels written (those of the interface language).
OperationOutcome SaveConfigurationFile(const std::string& path, const CConfiguration& configuration,
                                       const InfHeader& header, const FileLabels& labels);

}  // namespace kvr
