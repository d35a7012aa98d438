/*
 * Converts between UTF-8 and UTF-16 with the Windows code-page calls. Each conversion makes two
 * passes: one to learn the length, one to write into a buffer of that size.
 */
#include "res/wide_text.h"

#ifdef _WIN32
#include <windows.h>

namespace kvr {

std::wstring Utf8ToWide(const std::string& utf8) {
    const int size =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), size);
    return wide;
}

std::string WideToUtf8(const wchar_t* wide) {
    if (wide == nullptr) return {};
    // With -1 as the length, the count includes the terminating zero. A result of 1 therefore
    // means an empty text, and pop_back drops the zero written into the string.
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1) return {};
    std::string text(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, text.data(), size, nullptr, nullptr);
    text.pop_back();  // the terminating zero
    return text;
}

}  // namespace kvr
#endif
