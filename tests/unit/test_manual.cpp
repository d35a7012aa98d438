// The user manuals quote the utility's messages and field labels word for
// word, and show pictures: every quoted text must be one the text table holds
// in the manual's language, every picture must exist, and both manuals must
// have the same sections.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "res/language.h"
#include "res/text_ids.h"
#include "res/text_table.h"

namespace kvr {
namespace {

// The manuals' folder comes from the KVR_MANUAL_DIR macro, and picture paths in the manuals are
// resolved relative to it as well.
const std::filesystem::path kManualDir = KVR_MANUAL_DIR;

struct Manual {
    const char* file;
    Language language;
};

// The order matters: the section test reads index 0 as the Chinese manual and index 1 as the
// English one.
constexpr Manual kManuals[] = {{"KVR-508_V10_UM.html", Language::kChinese},
                               {"KVR-508_V10_UM_EN.html", Language::kEnglish}};

// Reads in binary so the bytes are kept unchanged. A file that cannot be opened gives an empty
// string, which the callers' emptiness checks and PNG check then catch.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string DecodeEntities(std::string text) {
    // "&amp;" comes last so that an escaped entity decodes only once. For example, "&amp;lt;"
    // becomes "&lt;" and not "<".
    static const std::pair<const char*, const char*> kEntities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&nbsp;", " "}, {"&amp;", "&"}};
    for (const auto& [entity, character] : kEntities) {
        for (std::size_t at = text.find(entity); at != std::string::npos;
             at = text.find(entity, at + 1)) {
            text.replace(at, std::char_traits<char>::length(entity), character);
        }
    }
    return text;
}

// Every capture of |pattern|'s first group in |html|, entities decoded.
std::vector<std::string> Captures(const std::string& html, const std::regex& pattern) {
    std::vector<std::string> found;
    for (std::sregex_iterator it(html.begin(), html.end(), pattern), end; it != end; ++it) {
        // Only group 1, the text between the tags, is kept; the tags around it are dropped.
        found.push_back(DecodeEntities((*it)[1].str()));
    }
    return found;
}

// The texts the manual marks as quotes of the utility: messages
// (<q class="msg">) and names of buttons, fields and pages (<span class="ui">).
std::vector<std::string> QuotedTexts(const std::string& html) {
    // The lazy [\s\S] lets a message span lines and stops at the first closing </q>. Labels must
    // contain no tag, since they match [^<] only.
    static const std::regex kMessage(R"re(<q class="msg">([\s\S]*?)</q>)re");
    static const std::regex kLabel(R"re(<span class="ui">([^<]*?)</span>)re");
    std::vector<std::string> quotes = Captures(html, kMessage);
    // Messages come first and labels after them, so UnknownQuotes reports them in that order, as
    // the checker test expects.
    for (std::string& label : Captures(html, kLabel)) quotes.push_back(std::move(label));
    return quotes;
}

std::set<std::string> TableTexts(Language language) {
    std::set<std::string> texts;
    // Both tables are searched. An entry without English text counts under its Chinese text, so an
    // English manual may quote a text that exists only in Chinese.
    for (const auto& entries : {TextTableEntries(), StringResourceEntries()}) {
        for (const TextEntry& entry : entries) {
            const char* text = language == Language::kChinese || entry.english == nullptr
                                   ? entry.chinese
                                   : entry.english;
            texts.insert(text);
        }
    }
    return texts;
}

// The quotes of |html| that the table does not hold in |language|.
std::vector<std::string> UnknownQuotes(const std::string& html, Language language) {
    const std::set<std::string> table = TableTexts(language);
    // Quotes keep their order in the manual, and a repeated unknown quote is reported each time it
    // occurs.
    std::vector<std::string> unknown;
    for (const std::string& quote : QuotedTexts(html)) {
        if (!table.contains(quote)) unknown.push_back(quote);
    }
    return unknown;
}

TEST(ManualQuotes, CheckerFindsTextsTheTableDoesNotHold) {
    // "&amp;" in the label is decoded to "&" before the lookup, so "是(&Y)" is matched under
    // Chinese. Under English all three Chinese quotes are unknown and the English one is known.
    const std::string html =
        R"(<p><q class="msg">密码错误</q> <q class="msg">密码错了</q> <span class="ui">是(&amp;Y)</span>)"
        R"( <span class="ui">Wrong password</span></p>)";
    EXPECT_EQ(UnknownQuotes(html, Language::kChinese),
              (std::vector<std::string>{"密码错了", "Wrong password"}));
    EXPECT_EQ(UnknownQuotes(html, Language::kEnglish),
              (std::vector<std::string>{"密码错误", "密码错了", "是(&Y)"}));
}

TEST(ManualQuotes, EveryQuotedTextIsInTheTableInTheManualsLanguage) {
    for (const Manual& manual : kManuals) {
        const std::string html = ReadFile(kManualDir / manual.file);
        ASSERT_FALSE(html.empty()) << manual.file;
        // Comparing with an empty vector makes a failure print the quotes that are not in the
        // table.
        EXPECT_EQ(UnknownQuotes(html, manual.language), std::vector<std::string>{}) << manual.file;
    }
}

// The messages the utility can show; each manual explains every one.
TEST(ManualQuotes, EveryMessageIsExplained) {
    // Every listed message must appear word for word inside a <q class="msg"> element of each
    // manual; a mention only in a ui label does not count.
    constexpr TextId kMessages[] = {
        text::kWrongPassword,         text::kRemoteForbiddenRead,  text::kReadNotConnected,
        text::kReadFailed,            text::kReauthNotConnected,   text::kWriteSendFailed,
        text::kWriteFailed,           text::kUnsupportedModelConfiguration,
        text::kResetFailed,           text::kFileNotFound,         text::kSaveFailed,
        text::kNameTooLong,           text::kNameHasSpace,         text::kPasswordsDiffer,
        text::kPasswordTooLong,       text::kPasswordPrompt,       text::kSaveChangesQuestion,
        text::kResetQuestion,         text::kLanguageOnNextStart,  text::kReportTableFull,
        text::kNotARegularFile,       text::kNotAConfigurationFileOpened,
        text::kNotAConfigurationFile, text::kSaveTargetNotRegular, text::kSaveTargetReadOnly,
        text::kPasswordNotEncodable,  text::kNoAnswerAt,           text::kDiscoveryPortBusy,
        text::kListenPortBusy};
    for (const Manual& manual : kManuals) {
        static const std::regex kMessage(R"re(<q class="msg">([\s\S]*?)</q>)re");
        const std::vector<std::string> quoted =
            Captures(ReadFile(kManualDir / manual.file), kMessage);
        const std::set<std::string> explained(quoted.begin(), quoted.end());
        for (TextId id : kMessages) {
            // The message is looked up in the manual's own language and compared with the decoded
            // quotes.
            EXPECT_TRUE(explained.contains(std::string(TextUtf8(id, manual.language))))
                << manual.file << " does not quote message " << id;
        }
    }
}

TEST(ManualPictures, EveryReferencedPictureExists) {
    // Only src attributes preceded by whitespace inside an img tag are captured.
    static const std::regex kImage(R"re(<img[^>]*\ssrc="([^"]+)")re");
    for (const Manual& manual : kManuals) {
        const std::vector<std::string> pictures =
            Captures(ReadFile(kManualDir / manual.file), kImage);
        EXPECT_FALSE(pictures.empty()) << manual.file;
        for (const std::string& picture : pictures) {
            const std::filesystem::path path = kManualDir / picture;
            EXPECT_TRUE(std::filesystem::is_regular_file(path)) << manual.file << ": " << picture;
            // The first eight bytes must be the PNG signature. A missing picture reads as empty
            // and fails here as well.
            EXPECT_EQ(ReadFile(path).substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8))
                << manual.file << ": " << picture << " is not a PNG picture";
        }
    }
}

TEST(ManualStructure, BothManualsHaveTheSameSections) {
    // Section ids of h1 to h3 headings in document order, so the manuals must have the same ids in
    // the same order, not only the same set.
    static const std::regex kSection(R"re(<h[1-3] id="([^"]+)")re");
    const std::vector<std::string> chinese =
        Captures(ReadFile(kManualDir / kManuals[0].file), kSection);
    const std::vector<std::string> english =
        Captures(ReadFile(kManualDir / kManuals[1].file), kSection);
    EXPECT_FALSE(chinese.empty());
    EXPECT_EQ(chinese, english);
}

}  // namespace
}  // namespace kvr
