/*
 * Builds gateway records with the defaults of an embedded configuration or from discovery's texts,
 * and derives from them the adapter cell and a checked row lookup.
 */
#include "model/equipment.h"

#include "res/text_ids.h"
#include "res/text_table.h"

namespace kvr {

// Both password texts start as the table text kNo; number, model, address and adapter stay empty.
CEquipment::CEquipment()
    : m_strName("Modbus_TCP"),
      m_strFileVersion("1.0"),
      m_strUserPwd(Text(text::kNo)),
      m_strAdminPwd(Text(text::kNo)) {}

CEquipment::CEquipment(std::string no, std::string name, std::string model, std::string ip,
                       std::string mac, std::string firmware, std::string userPwd,
                       std::string adminPwd, std::string remote)
    : m_strNo(std::move(no)),
      m_strName(std::move(name)),
      m_strModel(std::move(model)),
      m_strIP(std::move(ip)),
      m_strMAC(std::move(mac)),
      m_strFirmware(std::move(firmware)),
      m_strUserPwd(std::move(userPwd)),
      m_strAdminPwd(std::move(adminPwd)),
      m_strRemote(std::move(remote)) {}

std::string AdapterCellText(const CEquipment& device) {
    if (device.m_strAdapter.empty()) return {};
    std::string text = device.m_strAdapter + " " + device.m_strAdapterAddress;
    if (device.m_bOutsideAdapterSubnet) text += Text(text::kOutsideAdapterSubnet);
    return text;
}

const CEquipment* DeviceAt(const DeviceList& devices, int index) {
    // The sign check comes before the cast, so -1 gives null rather than a huge index.
    if (index < 0 || static_cast<std::size_t>(index) >= devices.size()) return nullptr;
    return devices[static_cast<std::size_t>(index)].get();
}

}  // namespace kvr
