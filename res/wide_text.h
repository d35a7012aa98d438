#pragma once
// UTF-8 and the UTF-16 that Windows' own interfaces take and give (file
// names, the command line, adapter names). Windows only: elsewhere those
// interfaces take UTF-8 as it is.

#ifdef _WIN32
#include <string>

namespace kvr {

std::wstring Utf8ToWide(const std::string& utf8);
// A zero-terminated UTF-16 text as UTF-8; "" for null.
std::string WideToUtf8(const wchar_t* wide);

}  // namespace kvr
#endif
