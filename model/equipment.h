#pragma once
// CEquipment: one gateway as discovery knows it, the texts of one row of the
// device list plus file version, administrator-password and remote texts.
// All members are GBK text.

#include <memory>
#include <string>
#include <vector>

namespace kvr {

class CEquipment {
public:
    // Defaults of the record embedded in a configuration.
    CEquipment();
    // Built by discovery: the file version stays empty.
    CEquipment(std::string no, std::string name, std::string model, std::string ip,
               std::string mac, std::string firmware, std::string userPwd, std::string adminPwd,
               std::string remote);
    virtual ~CEquipment() = default;
    CEquipment(const CEquipment&) = delete;
    CEquipment& operator=(const CEquipment&) = delete;

    std::string m_strNo;
    std::string m_strName;
    std::string m_strModel;
    std::string m_strIP;
    std::string m_strMAC;
    std::string m_strFirmware;
    std::string m_strFileVersion;
    std::string m_strUserPwd;
    std::string m_strAdminPwd;
    std::string m_strRemote;
    // The adapter a broadcast search heard this gateway through (name and
    // local address; empty for a search at an address), and whether the
    // gateway's address lies outside that adapter's subnet, so that reading
    // it may fail until one of the two addresses is changed.
    std::string m_strAdapter;
    std::string m_strAdapterAddress;
    bool m_bOutsideAdapterSubnet = false;
};

// The adapter cell of the device list: "eth1 192.0.2.1", with a remark when
// the gateway's address is outside the adapter's subnet; empty when the
// record names no adapter.
std::string AdapterCellText(const CEquipment& device);

// The gateways of the last search in arrival order; row i shows record i.
// The list owns its records.
using DeviceList = std::vector<std::unique_ptr<CEquipment>>;

// The record at |index|, or null when the index is -1 or past the end.
const CEquipment* DeviceAt(const DeviceList& devices, int index);

}  // namespace kvr
