#include "res/gbk.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>

#include <cerrno>
#include <stdexcept>
#endif

#include <algorithm>

namespace kvr {
namespace {

std::size_t Utf8SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;
}

#ifdef _WIN32

// Code page 936 is Windows' GBK. The conversion goes one character at a time
// so that a bad unit is replaced on its own, as the iconv branch does.
constexpr UINT kGbkCodePage = 936;
constexpr std::string_view kUtf8Replacement = "\xEF\xBF\xBD";  // U+FFFD

// |bytes| in |codePage| as UTF-16; empty when they are not one valid text.
std::wstring ToWide(UINT codePage, std::string_view bytes) {
    const int size = static_cast<int>(bytes.size());
    const int n = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), size, nullptr, 0);
    if (n <= 0) return {};
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), size, wide.data(), n);
    return wide;
}

// UTF-16 in |codePage|; false when a character has no form there.
bool FromWide(UINT codePage, std::wstring_view wide, std::string& out) {
    const int size = static_cast<int>(wide.size());
    BOOL usedDefault = FALSE;
    BOOL* usedDefaultFlag = codePage == CP_UTF8 ? nullptr : &usedDefault;
    const int n = WideCharToMultiByte(codePage, 0, wide.data(), size, nullptr, 0, nullptr,
                                      usedDefaultFlag);
    if (n <= 0 || usedDefault) return false;
    const std::size_t start = out.size();
    out.resize(start + static_cast<std::size_t>(n));
    WideCharToMultiByte(codePage, 0, wide.data(), size, out.data() + start, n, nullptr, nullptr);
    return true;
}

}  // namespace

std::string Utf8ToGbk(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    while (!utf8.empty()) {
        const auto lead = static_cast<unsigned char>(utf8.front());
        const std::size_t n = std::min(Utf8SequenceLength(lead), utf8.size());
        if (lead < 0x80) {
            out.push_back(static_cast<char>(lead));
        } else {
            const std::wstring wide = ToWide(CP_UTF8, utf8.substr(0, n));
            if (wide.empty() || !FromWide(kGbkCodePage, wide, out)) out.push_back('?');
        }
        utf8.remove_prefix(n);
    }
    return out;
}

std::string GbkToUtf8(std::string_view gbk) {
    std::string out;
    out.reserve(gbk.size() * 2);
    while (!gbk.empty()) {
        const auto lead = static_cast<unsigned char>(gbk.front());
        if (lead < 0x80) {
            out.push_back(static_cast<char>(lead));
            gbk.remove_prefix(1);
            continue;
        }
        // A two-byte character, else a single byte (0x80 is the euro sign);
        // a unit that is neither is replaced and skipped byte by byte.
        std::wstring wide;
        std::size_t used = 0;
        if (gbk.size() >= 2 && lead != 0x80 && lead != 0xFF) {
            wide = ToWide(kGbkCodePage, gbk.substr(0, 2));
            used = 2;
        }
        if (wide.empty()) {
            wide = ToWide(kGbkCodePage, gbk.substr(0, 1));
            used = 1;
        }
        if (wide.empty() || !FromWide(CP_UTF8, wide, out)) out.append(kUtf8Replacement);
        gbk.remove_prefix(used);
    }
    return out;
}

#else  // iconv

// One converter per direction and thread: an iconv descriptor keeps shift
// state and must not be shared between threads.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
        if (cd_ == reinterpret_cast<iconv_t>(-1)) {
            throw std::runtime_error(std::string("no text converter from ") + from + " to " + to);
        }
    }
    ~Converter() { iconv_close(cd_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts the whole input; an unconvertible or truncated unit is
    // replaced by |replacement| and skipped (|unitLength| tells its size).
    template <typename UnitLength>
    std::string Convert(std::string_view in, std::string_view replacement, UnitLength unitLength) {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        std::string out;
        out.reserve(in.size() * 2 + 4);
        char* src = const_cast<char*>(in.data());
        std::size_t srcLeft = in.size();
        char buffer[256];
        while (srcLeft > 0) {
            char* dst = buffer;
            std::size_t dstLeft = sizeof buffer;
            const std::size_t rc = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
            out.append(buffer, dst);
            if (rc != static_cast<std::size_t>(-1)) break;
            if (errno == E2BIG) continue;
            // EILSEQ or EINVAL: replace the offending unit and go on.
            out.append(replacement);
            const std::size_t n =
                std::min<std::size_t>(unitLength(static_cast<unsigned char>(*src)), srcLeft);
            src += n;
            srcLeft -= n;
            iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        }
        return out;
    }

private:
    iconv_t cd_;
};

}  // namespace

std::string Utf8ToGbk(std::string_view utf8) {
    thread_local Converter converter("CP936", "UTF-8");
    return converter.Convert(utf8, "?", Utf8SequenceLength);
}

std::string GbkToUtf8(std::string_view gbk) {
    thread_local Converter converter("UTF-8", "CP936");
    return converter.Convert(gbk, "\xEF\xBF\xBD", [](unsigned char) { return 1; });
}

#endif

std::size_t GbkLength(std::string_view utf8) { return Utf8ToGbk(utf8).size(); }

std::optional<std::string> PasswordAsGbk(std::string_view utf8) {
    std::string gbk = Utf8ToGbk(utf8);
    // The conversion writes '?' for every character it cannot encode. '?' is
    // never part of a GBK double-byte character (second bytes are 0x40 and
    // up), so more of them than the text had means a character was lost.
    if (std::count(gbk.begin(), gbk.end(), '?') != std::count(utf8.begin(), utf8.end(), '?')) {
        return std::nullopt;
    }
    return gbk;
}

}  // namespace kvr
