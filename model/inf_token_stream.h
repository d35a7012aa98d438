#pragma once
// The configuration file as the reader sees it: a sequence of tokens
// separated by white space (blanks, TABs, line ends), and signed decimal
// numbers read straight from the text. Line structure plays no part.

#include <cstddef>
#include <string>
#include <string_view>

namespace kvr {

class InfTokenStream {
public:
    // A token holds at most this many bytes (a 128-byte buffer with its end mark).
    static constexpr std::size_t kMaxTokenBytes = 127;

    explicit InfTokenStream(std::string_view bytes) : bytes_(bytes) {}

    // The next token; empty at the end of the text. A zero byte ends the
    // token's text (the rest of the token is consumed and dropped), so no text
    // read from a file holds a zero byte. A longer token is consumed whole and
    // cut to its first 127 bytes, never inside a double-byte character; being
    // longer than every label, it matches none.
    std::string ReadToken();

    // A number read as a C++ stream reads an int: white space skipped, an
    // optional sign, decimal digits up to the first other character (which
    // stays for the next read). A number beyond the int range gives the
    // nearest limit. When no digit follows, the result is -1 and only the
    // white space and the sign are consumed.
    int ReadNumber();

    bool AtEnd() const;

private:
    void SkipSpace();

    std::string_view bytes_;
    std::size_t pos_ = 0;
};

}  // namespace kvr
