#pragma once
// A fresh directory for one test, removed with everything in it afterwards.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

namespace kvr::testing {

class TempDir {
public:
    // A new directory with a random name; create_directory says false for
    // a name that exists, so a clash with another test only draws again.
    TempDir() {
        std::random_device seed;
        std::mt19937_64 random(seed());
        const std::filesystem::path base = std::filesystem::temp_directory_path();
        for (;;) {
            path_ = base / ("kvr-test-" + std::to_string(random()));
            if (std::filesystem::create_directory(path_)) break;
        }
    }
    ~TempDir() {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // Names and paths are UTF-8, as the program's own are (on Windows a plain
    // std::string path would be taken in the system's code page).
    std::string File(const std::string& name) const {
        const std::u8string path = (path_ / Utf8Path(name)).u8string();
        return std::string(path.begin(), path.end());
    }
    const std::filesystem::path& path() const { return path_; }

    static std::string Read(const std::string& file) {
        std::ifstream in(Utf8Path(file), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void Write(const std::string& file, const std::string& bytes) {
        std::ofstream(Utf8Path(file), std::ios::binary) << bytes;
    }
    static std::filesystem::path Utf8Path(const std::string& utf8) {
        return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
    }

private:
    std::filesystem::path path_;
};

}  // namespace kvr::testing
