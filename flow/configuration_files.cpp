/*
 * Turns configuration files into configurations and back. Opening reads at most
 * kMaxConfigurationFileBytes through ReadRegularFile and maps each read status onto an
 * OperationOutcome; it then lets ReadInf fill a fresh CConfiguration and report the mode. Saving
 * serializes with WriteInf, passes the bytes to ReplaceFileContents and maps that result the same
 * way. Paths arrive as UTF-8 strings, and captions leave as GBK text.
 */
#include "flow/configuration_files.h"

#include <filesystem>

#include "flow/regular_file.h"
#include "flow/replace_file.h"
#include "model/inf_reader.h"
#include "res/gbk.h"
#include "res/text_ids.h"

namespace kvr {
namespace {

// The path is built from a u8string so that its bytes are taken as UTF-8 rather than in the
// platform's narrow encoding.
std::filesystem::path Utf8Path(const std::string& path) {
    return std::filesystem::path(std::u8string(path.begin(), path.end()));
}

// The configuration caption of an opened file: its name with extension,
// without folder, as GBK text.
std::string FileCaption(const std::string& path) {
    // filename() drops the folders and keeps the extension, so "dir/gw.inf" gives "gw.inf".
    const std::u8string name = Utf8Path(path).filename().u8string();
    return Utf8ToGbk(std::string(name.begin(), name.end()));
}

}  // namespace

std::unique_ptr<CConfiguration> NewConfiguration(ConfigurationMode mode) {
    auto configuration = std::make_unique<CConfiguration>();
    ApplyNewConfigurationDefaults(*configuration, ToModelMode(mode));
    return configuration;
}

OpenedFile OpenConfigurationFile(const std::string& path) {
    OpenedFile opened;
    const RegularFileContents file = ReadRegularFile(path, kMaxConfigurationFileBytes);
    switch (file.status) {
        case RegularFileStatus::kRead:
            break;
        case RegularFileStatus::kCannotOpen:
            // On either failure the caption stays empty and the configuration stays null, so
            // callers must check outcome before using them.
            opened.outcome = OperationOutcome::Failed(OperationStep::kOpen, Failure::kFile, text::kFileNotFound);
            return opened;
        case RegularFileStatus::kNotRegular:
            opened.outcome = OperationOutcome::Failed(OperationStep::kOpen, Failure::kFile,
                                                      text::kNotARegularFile);
            return opened;
    }
    opened.caption = FileCaption(path);
    opened.configuration = std::make_unique<CConfiguration>();
    // ReadInf returns the model's mode integer, and FromModelMode treats any value other than
    // kBackgroundMode as the user configuration.
    opened.mode = FromModelMode(ReadInf(file.bytes, *opened.configuration));
    // This is checked on the raw bytes, separately from what ReadInf filled. A file without the
    // type line therefore still opens, holding the reader's defaults.
    opened.configurationFile = HasConfigurationTypeLine(file.bytes);
    return opened;
}

OperationOutcome SaveConfigurationFile(const std::string& path, const CConfiguration& configuration,
                                       const InfHeader& header, const FileLabels& labels) {
    switch (ReplaceFileContents(path, WriteInf(configuration, header, labels))) {
        case ReplaceFileResult::kReplaced:
            return OperationOutcome::Done();
        case ReplaceFileResult::kTargetNotRegular:
            return OperationOutcome::Failed(OperationStep::kSave, Failure::kFile,
                                            text::kSaveTargetNotRegular);
        case ReplaceFileResult::kTargetReadOnly:
            return OperationOutcome::Failed(OperationStep::kSave, Failure::kFile,
                                            text::kSaveTargetReadOnly);
        case ReplaceFileResult::kFailed:
            break;
    }
    // kFailed, and any result the switch does not list, ends here with the generic save-failed
    // message.
    return OperationOutcome::Failed(OperationStep::kSave, Failure::kFile, text::kSaveFailed);
}

}  // namespace kvr
