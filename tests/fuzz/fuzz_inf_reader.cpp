// *.inf configuration files as a user may open them, with password labels of
// either language.
// Properties: any bytes give a configuration of mode 0 or 1 whose name and
// passwords fit their 20-byte fields and whose other texts fit a token; the
// file that Save writes from it (no gateway row selected) under the Chinese
// and under the English password labels reads back to the
// same configuration, apart from what the format documents: an empty network
// name is saved as "Modbus_TCP", and a user file carries no administrator
// password; writing what was read back gives the same file again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/file_labels.h"
#include "model/inf_reader.h"
#include "model/inf_token_stream.h"
#include "model/inf_writer.h"
#include "support/fuzz_check.h"

namespace kvr {
namespace {

bool IsTokenText(std::string_view text) {
    if (text.size() > InfTokenStream::kMaxTokenBytes) return false;
    for (const char c : text) {
        if (c == ' ' || (c >= '\t' && c <= '\r')) return false;
    }
    return true;
}

void Check(std::string_view bytes, const FileLabels& labels) {
    CConfiguration first;
    const int mode = ReadInf(bytes, first);
    KVR_FUZZ_CHECK(mode == kUserMode || mode == kBackgroundMode, std::to_string(mode));
    fuzz::CheckTextLimits(first);
    for (const std::string* text :
         {&first.m_versions.firmware, &first.m_versions.fileVersion,
          &first.m_ethernet.m_strIP, &first.m_ethernet.m_strMask, &first.m_ethernet.m_strGateway,
          &first.m_ethernet.m_strDNS1, &first.m_ethernet.m_strDNS2, &first.m_ipReport.m_strIP,
          &first.m_parameter.m_strValue1, &first.m_parameter.m_strValue2,
          &first.m_parameter.m_strValue3}) {
        KVR_FUZZ_CHECK(IsTokenText(*text), *text);
    }

    const InfHeader header{mode, InfFirmware(nullptr, first),
                           InfNetworkName(nullptr, first)};
    const std::string file = WriteInf(first, header, labels);

    CConfiguration second;
    const int secondMode = ReadInf(file, second);
    KVR_FUZZ_CHECK(secondMode == mode, "mode");
    if (first.m_ethernet.m_strName.empty()) {
        KVR_FUZZ_CHECK(second.m_ethernet.m_strName == "Modbus_TCP", second.m_ethernet.m_strName);
        second.m_ethernet.m_strName.clear();
    }
    if (mode == kUserMode) first.m_advance.m_strAdminPassword.clear();
    const std::string difference = fuzz::FirstDifference(first, second);
    KVR_FUZZ_CHECK(difference.empty(), difference);

    const InfHeader again{secondMode, InfFirmware(nullptr, second),
                          InfNetworkName(nullptr, second)};
    KVR_FUZZ_CHECK(WriteInf(second, again, labels) == file, "written again");
}

}  // namespace
}  // namespace kvr

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const kvr::FileLabels chinese = kvr::ChineseFileLabels();
    static const kvr::FileLabels english = kvr::EnglishFileLabels();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    kvr::Check(bytes, chinese);
    kvr::Check(bytes, english);
    return 0;
}
