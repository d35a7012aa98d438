/*
 * Makes a deep copy of a configuration field by field, because the class forbids copying. Value
 * members are assigned, and each owned list gets freshly allocated copies of its entries.
 */
#include "model/configuration_copy.h"

namespace kvr {
namespace {

template <typename T>
void CopyEntries(const std::vector<std::unique_ptr<T>>& source, std::vector<std::unique_ptr<T>>& copy) {
    // Clearing first drops whatever the target held instead of merging with it.
    copy.clear();
    copy.reserve(source.size());
    for (const auto& entry : source) {
        // A null entry stays null, so the copy keeps the source's length and positions.
        copy.push_back(entry ? std::make_unique<T>(*entry) : nullptr);
    }
}

}  // namespace

std::unique_ptr<CConfiguration> CopyConfiguration(const CConfiguration& source) {
    auto copy = std::make_unique<CConfiguration>();
    copy->m_ethernet = source.m_ethernet;
    copy->m_serial = source.m_serial;
    CopyEntries(source.m_idMaps, copy->m_idMaps);
    CopyEntries(source.m_specMasters, copy->m_specMasters);
    CopyEntries(source.m_specRequests, copy->m_specRequests);
    copy->m_advance = source.m_advance;
    copy->m_ipReport = source.m_ipReport;
    copy->m_nModelCode = source.m_nModelCode;
    copy->m_parameter = source.m_parameter;
    copy->m_versions = source.m_versions;
    return copy;
}

}  // namespace kvr
