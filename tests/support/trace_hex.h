#pragma once
// Bytes as the frame trace writes them: two lower-case hex digits each,
// separated by blanks ("70 77" for "pw").

#include <string>
#include <string_view>

namespace kvr::test {

inline std::string TraceHex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (const unsigned char c : bytes) {
        if (!out.empty()) out += ' ';
        out += kDigits[c >> 4];
        out += kDigits[c & 0xFu];
    }
    return out;
}

}  // namespace kvr::test
