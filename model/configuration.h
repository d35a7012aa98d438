#pragma once
// CConfiguration: every setting of one gateway, with its sub-records. A
// configuration is never copied: a filler (read, Open, New) constructs a fresh
// one with the defaults below and fills it in place. Texts are GBK bytes.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "model/gateway_models.h"

namespace kvr {

// The two version texts a configuration file carries about itself: the
// firmware of the gateway it was saved from, and the file format's version.
struct FileVersions {
    std::string firmware;
    std::string fileVersion = "1.0";
};

class CEthernet {
public:
    virtual ~CEthernet() = default;
    std::string m_strName;
    int m_nIPMode = 0;  // 0 static, 1 DHCP, 2 BOOTP
    std::string m_strIP;
    std::string m_strMask;
    std::string m_strGateway;
    std::string m_strDNS1;
    std::string m_strDNS2;
};

class CSerialPort {
public:
    virtual ~CSerialPort() = default;
    int m_nBaud = 0;
    int m_nParity = 0;
    int m_nStopBits = 0;
    int m_nDataBits = 0;
    int m_nCharDelay = 0;
    int m_nRespTimeout = 0;
    int m_nFrameDelay = 0;
};

class CIDMap {
public:
    CIDMap() = default;
    CIDMap(std::string ip, std::string port, int serialIndex, int idMin, int idMax,
           unsigned char negative, int offset)
        : m_strIP(std::move(ip)),
          m_strPort(std::move(port)),
          m_nSerialIndex(serialIndex),
          m_nIdMin(idMin),
          m_nIdMax(idMax),
          m_bNegative(negative),
          m_nOffset(offset) {}
    virtual ~CIDMap() = default;
    std::string m_strIP;
    std::string m_strPort;
    int m_nSerialIndex = 0;
    int m_nIdMin = 0;
    int m_nIdMax = 0;
    unsigned char m_bNegative = 0;
    int m_nOffset = 0;
};

class CSpecifiedMaster {
public:
    CSpecifiedMaster() = default;
    CSpecifiedMaster(std::string ip, int serialPort)
        : m_strIP(std::move(ip)), m_nSerialPort(serialPort) {}
    virtual ~CSpecifiedMaster() = default;
    std::string m_strIP;
    int m_nSerialPort = 0;
};

class CSpecifiedRequest {
public:
    CSpecifiedRequest() = default;
    CSpecifiedRequest(unsigned char slaveIdOn, std::string slaveId, unsigned char funcCodeOn,
                      std::string funcCode)
        : m_bSlaveIdOn(slaveIdOn),
          m_strSlaveId(std::move(slaveId)),
          m_bFuncCodeOn(funcCodeOn),
          m_strFuncCode(std::move(funcCode)) {}
    virtual ~CSpecifiedRequest() = default;
    unsigned char m_bSlaveIdOn = 0;
    std::string m_strSlaveId;
    unsigned char m_bFuncCodeOn = 0;
    std::string m_strFuncCode;
};

class CAdvance {
public:
    virtual ~CAdvance() = default;
    std::string m_strUserPassword;
    std::string m_strAdminPassword;
    std::string m_strAdvPort;
    int m_nStartDelay = 0;
    std::array<unsigned char, 6> m_bIpLimit{};
    std::array<std::string, 6> m_strIpLow;
    std::array<std::string, 6> m_strIpHigh;
};

class IPReport {
public:
    virtual ~IPReport() = default;
    int m_nEnable = 0;
    std::string m_strIP;
    int m_nPort = 16800;
    int m_nPeriod = 10;
};

class CParameter {
public:
    virtual ~CParameter() = default;
    int m_nConfigMethod = 0;  // 0 PC software, 1 serial port (UART)
    int m_nWorkMode = 0;      // 0 Modbus RTU, 1 custom protocol
    std::string m_strValue1 = "300";
    std::string m_strValue2 = "0";
    std::string m_strValue3 = "1";
    int m_nUnitIdMode = 0;    // custom protocol: 0 ignore the unit identifier, 1 use it
};

class CConfiguration {
public:
    CConfiguration() = default;
    CConfiguration(const CConfiguration&) = delete;
    CConfiguration& operator=(const CConfiguration&) = delete;

    CEthernet m_ethernet;
    std::array<CSerialPort, 16> m_serial;
    std::vector<std::unique_ptr<CIDMap>> m_idMaps;
    std::vector<std::unique_ptr<CSpecifiedMaster>> m_specMasters;
    std::vector<std::unique_ptr<CSpecifiedRequest>> m_specRequests;
    CAdvance m_advance;
    IPReport m_ipReport;
    // Left unset by construction in the original design; 0 until a filler sets it.
    int m_nModelCode = 0;
    CParameter m_parameter;
    FileVersions m_versions;
};

// Configuration modes.
inline constexpr int kUserMode = 0;
inline constexpr int kBackgroundMode = 1;

// Applies the defaults of a new configuration of |mode| (user or background)
// to a freshly constructed configuration.
void ApplyNewConfigurationDefaults(CConfiguration& configuration, int mode);

}  // namespace kvr
