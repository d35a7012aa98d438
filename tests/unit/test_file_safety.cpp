// Files that are not what they seem: reading never waits on a FIFO or a
// device, a save never writes through a planted link, never replaces what is
// not a regular file or is read-only, and keeps passwords private (0600 for
// a new file, an existing file's mode kept). Also the file-type line and the
// GBK check of a typed password. Runs with umask 022, the common default.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "res/gbk.h"
#include "flow/regular_file.h"
#include "flow/replace_file.h"
#include "model/inf_reader.h"
#include "unit/support/inf_fixtures.h"
#include "unit/support/temp_dir.h"

namespace kvr {
namespace {

namespace fs = std::filesystem;
using testing::Gbk;
using testing::TempDir;

class FileSafety : public ::testing::Test {
protected:
    void SetUp() override { savedUmask_ = umask(022); }
    void TearDown() override { umask(savedUmask_); }

    static mode_t ModeOf(const std::string& path) {
        struct stat status {};
        EXPECT_EQ(lstat(path.c_str(), &status), 0) << path;
        return status.st_mode & 07777;
    }
    // The names in the folder, so a test sees a temporary file left behind.
    std::size_t Entries() const {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir_.path()), {}));
    }

    TempDir dir_;
    mode_t savedUmask_ = 0;
};

TEST_F(FileSafety, ReadingTakesOnlyRegularFilesAndNeverWaits) {
    const std::string fifo = dir_.File("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string file = dir_.File("plain.inf");
    TempDir::Write(file, "0123456789");
    fs::create_symlink(file, dir_.File("link.inf"));
    struct Case {
        std::string path;
        RegularFileStatus status;
        std::string bytes;
        bool truncated;
    } cases[] = {
        {file, RegularFileStatus::kRead, "01234567", true},
        {dir_.File("link.inf"), RegularFileStatus::kRead, "01234567", true},  // a link to a file is read
        {fifo, RegularFileStatus::kNotRegular, "", false},
        {"/dev/null", RegularFileStatus::kNotRegular, "", false},
        {"/dev/zero", RegularFileStatus::kNotRegular, "", false},
        {dir_.path().string(), RegularFileStatus::kNotRegular, "", false},
        {dir_.File("missing"), RegularFileStatus::kCannotOpen, "", false},
        {"", RegularFileStatus::kCannotOpen, "", false},
    };
    for (const Case& c : cases) {
        const auto start = std::chrono::steady_clock::now();
        const RegularFileContents read = ReadRegularFile(c.path, 8);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2)) << c.path;
        EXPECT_EQ(read.status, c.status) << c.path;
        EXPECT_EQ(read.bytes, c.bytes) << c.path;
        EXPECT_EQ(read.truncated, c.truncated) << c.path;
    }
    EXPECT_EQ(ReadRegularFile(file, 10).truncated, false);
}

TEST_F(FileSafety, SaveRefusesTargetsThatAreNoWritableRegularFileAndLeavesThemAlone) {
    const std::string linked = dir_.File("linked.txt");
    TempDir::Write(linked, "link target");
    fs::create_symlink(linked, dir_.File("symlink.inf"));
    fs::create_symlink(dir_.File("nowhere"), dir_.File("dangling.inf"));
    ASSERT_EQ(mkfifo(dir_.File("fifo.inf").c_str(), 0600), 0);
    fs::create_directory(dir_.File("folder.inf"));
    const std::string readOnly = dir_.File("read-only.inf");
    TempDir::Write(readOnly, "kept");
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::group_read);
    const std::size_t before = Entries();

    const std::pair<std::string, ReplaceFileResult> cases[] = {
        {dir_.File("symlink.inf"), ReplaceFileResult::kTargetNotRegular},
        {dir_.File("dangling.inf"), ReplaceFileResult::kTargetNotRegular},
        {dir_.File("fifo.inf"), ReplaceFileResult::kTargetNotRegular},
        {dir_.File("folder.inf"), ReplaceFileResult::kTargetNotRegular},
        {"/dev/null", ReplaceFileResult::kTargetNotRegular},
        {readOnly, ReplaceFileResult::kTargetReadOnly},
        {dir_.File("no-folder/x.inf"), ReplaceFileResult::kFailed},
        {"", ReplaceFileResult::kFailed},
    };
    for (const auto& [path, result] : cases) {
        EXPECT_EQ(ReplaceFileContents(path, "secret passwords"), result) << path;
    }
    EXPECT_EQ(TempDir::Read(linked), "link target");
    EXPECT_TRUE(fs::is_symlink(dir_.File("symlink.inf")));
    EXPECT_FALSE(fs::exists(dir_.File("nowhere")));
    EXPECT_TRUE(fs::is_fifo(dir_.File("fifo.inf")));
    EXPECT_EQ(TempDir::Read(readOnly), "kept");
    EXPECT_EQ(ModeOf(readOnly), 0440u);
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_EQ(Entries(), before);  // no temporary file left behind
}

TEST_F(FileSafety, SaveNeverWritesThroughLinksPlantedAtTemporaryNames) {
    const std::string target = dir_.File("line7.inf");
    const std::string victim = dir_.File("victim.txt");
    TempDir::Write(victim, "victim");
    // The name the save once used, and the prefix of the names it uses now.
    fs::create_symlink(victim, target + ".kvr-saving");
    fs::create_symlink(victim, target + ".kvr-saving-0000000000000000");
    for (int save = 0; save < 3; ++save) {
        ASSERT_EQ(ReplaceFileContents(target, "configuration " + std::to_string(save)), ReplaceFileResult::kReplaced);
    }
    EXPECT_EQ(TempDir::Read(victim), "victim");
    EXPECT_EQ(TempDir::Read(target), "configuration 2");
    EXPECT_FALSE(fs::is_symlink(target));
    EXPECT_EQ(Entries(), 4u);  // target, victim and the two links: nothing else
}

TEST_F(FileSafety, SavedFilesAreTheOwnersAloneAndKeepTheirMode) {
    struct Case {
        const char* name;
        int existingMode;  // -1: no file there yet
        mode_t expected;
    } cases[] = {
        {"new.inf", -1, 0600},
        {"private.inf", 0600, 0600},   // never widened to 0644
        {"shared.inf", 0640, 0640},    // the owner's choice kept
        {"public.inf", 0644, 0644},
    };
    for (const Case& c : cases) {
        const std::string path = dir_.File(c.name);
        if (c.existingMode >= 0) {
            TempDir::Write(path, "old");
            ASSERT_EQ(chmod(path.c_str(), static_cast<mode_t>(c.existingMode)), 0);
        }
        ASSERT_EQ(ReplaceFileContents(path, "new"), ReplaceFileResult::kReplaced) << c.name;
        EXPECT_EQ(TempDir::Read(path), "new") << c.name;
        EXPECT_EQ(ModeOf(path), c.expected) << c.name;
    }
}

TEST(ConfigurationTypeLine, TellsAConfigurationFileFromAnyOtherFile) {
    const std::string flag = Gbk("用户配置/后台配置标志");
    const std::pair<std::string, bool> cases[] = {
        {flag + "\t\t" + Gbk("用户配置") + "\r\n", true},
        {flag + "\t\t" + Gbk("后台配置") + "\r\n" + Gbk("产品名称") + "\t\tKVR\r\n", true},
        {"", false},
        {std::string("\x00\x01\xff\xfe", 4), false},
        {flag + "\r\n", false},
        {flag + "\t\t" + Gbk("其它配置") + "\r\n", false},
        {Gbk("网络名称") + "\t\tx\r\n" + flag + "\t\t" + Gbk("用户配置") + "\r\n", false},
    };
    for (const auto& [bytes, expected] : cases) EXPECT_EQ(HasConfigurationTypeLine(bytes), expected) << bytes;
}

TEST(PasswordText, RefusesCharactersGbkCannotEncode) {
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {"1234", "1234"},
        {"", ""},
        {"a?b", "a?b"},                         // a real question mark is kept
        {"管理", "\xB9\xDC\xC0\xED"},
        {"pä", std::nullopt},                   // no GBK code
        {"x\xF0\x9F\x98\x80", std::nullopt},    // an emoji
        {"\xFF\xFE", std::nullopt},             // not UTF-8
    };
    for (const auto& [typed, gbk] : cases) EXPECT_EQ(PasswordAsGbk(typed), gbk) << typed;
}

}  // namespace
}  // namespace kvr
