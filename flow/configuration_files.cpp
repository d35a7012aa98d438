#include "flow/configuration_files.h"

#include <filesystem>
#include <fstream>

#include "flow/replace_file.h"
#include "model/inf_reader.h"
#include "res/gbk.h"
#include "res/text_ids.h"

namespace kvr {
namespace {

std::filesystem::path Utf8Path(const std::string& path) {
    return std::filesystem::path(std::u8string(path.begin(), path.end()));
}

// The configuration caption of an opened file: its name with extension,
// without folder, as GBK text.
std::string FileCaption(const std::string& path) {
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
    std::ifstream file(Utf8Path(path), std::ios::binary);
    std::error_code error;
    if (!file || std::filesystem::is_directory(Utf8Path(path), error)) {
        opened.outcome = OperationOutcome::Failed(OperationStep::kOpen, text::kFileNotFound);
        return opened;
    }
    opened.caption = FileCaption(path);
    std::string bytes(kMaxConfigurationFileBytes, '\0');
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(file.gcount()));
    opened.configuration = std::make_unique<CConfiguration>();
    opened.mode = FromModelMode(ReadInf(bytes, *opened.configuration));
    return opened;
}

OperationOutcome SaveConfigurationFile(const std::string& path, const CConfiguration& configuration,
                                       const InfHeader& header, const FileLabels& labels) {
    if (ReplaceFileContents(path, WriteInf(configuration, header, labels))) {
        return OperationOutcome::Done();
    }
    return OperationOutcome::Failed(OperationStep::kSave, text::kSaveFailed);
}

}  // namespace kvr
