/*
 * Resets a configuration's model code, network settings and passwords to the values a new one
 * starts with. The network name is set only in background mode. The report, parameters and
 * versions keep whatever they held.
 */
#include "model/configuration.h"

namespace kvr {

void ApplyNewConfigurationDefaults(CConfiguration& configuration, int mode) {
    configuration.m_nModelCode = static_cast<int>(kModelCodeKvr640Slim);
    if (mode == kBackgroundMode) configuration.m_ethernet.m_strName = "Modbus_TCP";
    CEthernet& ethernet = configuration.m_ethernet;
    ethernet.m_nIPMode = 1;
    ethernet.m_strIP = "192.168.0.11";
    ethernet.m_strMask = "255.255.255.0";
    ethernet.m_strGateway = "192.168.0.1";
    ethernet.m_strDNS1 = "0.0.0.0";
    ethernet.m_strDNS2 = "0.0.0.0";
    configuration.m_advance.m_strUserPassword.clear();
    configuration.m_advance.m_strAdminPassword.clear();
}

}  // namespace kvr
