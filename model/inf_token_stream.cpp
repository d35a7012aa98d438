#include "model/inf_token_stream.h"

#include <climits>

namespace kvr {
namespace {

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool IsGbkLeadByte(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x81 && byte <= 0xFE;
}

// The longest prefix of |token| of at most |limit| bytes that does not end
// inside a double-byte GBK character.
std::size_t CutAtCharacter(std::string_view token, std::size_t limit) {
    std::size_t end = 0;
    while (end < token.size()) {
        const std::size_t width = IsGbkLeadByte(token[end]) && end + 1 < token.size() ? 2 : 1;
        if (end + width > limit) break;
        end += width;
    }
    return end;
}

}  // namespace

void InfTokenStream::SkipSpace() {
    while (pos_ < bytes_.size() && IsSpace(bytes_[pos_])) ++pos_;
}

bool InfTokenStream::AtEnd() const {
    std::size_t pos = pos_;
    while (pos < bytes_.size() && IsSpace(bytes_[pos])) ++pos;
    return pos >= bytes_.size();
}

std::string InfTokenStream::ReadToken() {
    SkipSpace();
    const std::size_t start = pos_;
    while (pos_ < bytes_.size() && !IsSpace(bytes_[pos_])) ++pos_;
    std::string_view token = bytes_.substr(start, pos_ - start);
    // The token is held as a C string: a zero byte ends its text, and the
    // bytes after it are consumed with the token but kept nowhere.
    token = token.substr(0, token.find('\0'));
    if (token.size() <= kMaxTokenBytes) return std::string(token);
    return std::string(token.substr(0, CutAtCharacter(token, kMaxTokenBytes)));
}

int InfTokenStream::ReadNumber() {
    SkipSpace();
    bool negative = false;
    if (pos_ < bytes_.size() && (bytes_[pos_] == '+' || bytes_[pos_] == '-')) {
        negative = bytes_[pos_] == '-';
        ++pos_;
    }
    if (pos_ >= bytes_.size() || bytes_[pos_] < '0' || bytes_[pos_] > '9') return -1;
    long long magnitude = 0;
    const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
    bool overflow = false;
    while (pos_ < bytes_.size() && bytes_[pos_] >= '0' && bytes_[pos_] <= '9') {
        if (!overflow) {
            magnitude = magnitude * 10 + (bytes_[pos_] - '0');
            if (magnitude > limit) overflow = true;
        }
        ++pos_;
    }
    if (overflow) return negative ? INT_MIN : INT_MAX;
    return static_cast<int>(negative ? -magnitude : magnitude);
}

}  // namespace kvr
