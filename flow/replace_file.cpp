#include "flow/replace_file.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace kvr {
namespace {

namespace fs = std::filesystem;

fs::path Utf8Path(const std::string& path) {
    return fs::path(std::u8string(path.begin(), path.end()));
}

}  // namespace

bool ReplaceFileContents(const std::string& path, std::string_view bytes) {
    if (path.empty()) return false;
    const fs::path target = Utf8Path(path);
    std::error_code error;
    if (fs::is_directory(target, error)) return false;

    fs::path temporary = target;
    temporary += ".kvr-saving";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            fs::remove(temporary, error);
            return false;
        }
    }
    fs::rename(temporary, target, error);
    if (error) {
        fs::remove(temporary, error);
        return false;
    }
    return true;
}

}  // namespace kvr
