#include "flow/password_text.h"

#include <algorithm>

#include "res/gbk.h"

namespace kvr {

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
