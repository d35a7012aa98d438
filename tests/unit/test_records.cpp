// Device and configuration records: construction defaults and ownership.
#include <gtest/gtest.h>

#include "model/configuration.h"
#include "model/gateway_record.h"

namespace kvr {
namespace {

// A default-constructed record sits at position 1, carries the slim model code, has both password
// flags off and remote access allowed, and has all four text fields empty.
TEST(GatewayRecord, DefaultRecordIsAConfigurableGatewayWithoutPasswords) {
    const GatewayRecord record;
    EXPECT_EQ(record.position, 1);
    EXPECT_FALSE(record.foundAtAddress);
    EXPECT_EQ(record.modelCode, kModelCodeKvr640Slim);
    EXPECT_FALSE(record.userPassword);
    EXPECT_FALSE(record.backgroundPassword);
    EXPECT_TRUE(record.remoteAllowed);
    EXPECT_FALSE(record.outsideAdapterSubnet);
    for (const std::string* empty :
         {&record.name, &record.address, &record.adapter, &record.adapterAddress}) {
        EXPECT_EQ(*empty, "");
    }
}

// A one-element list rejects -1 and 1, where 1 equals the size, with nullptr instead of indexing
// out of range.
TEST(DeviceList, IndexOutsideTheListGivesNoRecord) {
    DeviceList devices(1);
    EXPECT_EQ(RecordAt(devices, -1), nullptr);
    EXPECT_EQ(RecordAt(devices, 1), nullptr);
    EXPECT_EQ(RecordAt(devices, 0), &devices[0]);
}

TEST(CConfiguration, ConstructionDefaults) {
    const CConfiguration c;
    EXPECT_TRUE(c.m_idMaps.empty());
    EXPECT_TRUE(c.m_specMasters.empty());
    EXPECT_TRUE(c.m_specRequests.empty());
    // Every serial port in the array is checked, whatever its count, and every timing and framing
    // field must start at zero.
    for (const CSerialPort& port : c.m_serial) {
        EXPECT_EQ(port.m_nBaud, 0);
        EXPECT_EQ(port.m_nParity, 0);
        EXPECT_EQ(port.m_nStopBits, 0);
        EXPECT_EQ(port.m_nDataBits, 0);
        EXPECT_EQ(port.m_nCharDelay, 0);
        EXPECT_EQ(port.m_nRespTimeout, 0);
        EXPECT_EQ(port.m_nFrameDelay, 0);
    }
    EXPECT_EQ(c.m_ipReport.m_nEnable, 0);
    EXPECT_EQ(c.m_ipReport.m_nPort, 16800);
    EXPECT_EQ(c.m_ipReport.m_nPeriod, 10);
    EXPECT_EQ(c.m_parameter.m_strValue1, "300");
    EXPECT_EQ(c.m_parameter.m_strValue2, "0");
    EXPECT_EQ(c.m_parameter.m_strValue3, "1");
    EXPECT_EQ(c.m_parameter.m_nUnitIdMode, 0);
    EXPECT_EQ(c.m_versions.firmware, "");
    EXPECT_EQ(c.m_versions.fileVersion, "1.0");
    EXPECT_EQ(c.m_nModelCode, 0);
    EXPECT_EQ(c.m_ethernet.m_nIPMode, 0);
    EXPECT_EQ(c.m_ethernet.m_strName, "");
}

// Counts live entries so the test can see every entry deleted exactly once.
struct CountedMap : CIDMap {
    // live_ is a reference to a counter owned by the test, which must outlive every map. The
    // override shows that CIDMap's destructor is virtual, which lets deletion through the list's
    // base pointers reach this destructor.
    explicit CountedMap(int& live) : live_(live) { ++live_; }
    ~CountedMap() override { --live_; }
    int& live_;
};

// Leaving the inner scope destroys c; live dropping from 2 to 0 shows that both id-map destructors
// ran. The master and request entries are added so their deletion runs too, but they are not
// counted.
TEST(CConfiguration, DestructionDeletesEveryEntry) {
    int live = 0;
    {
        CConfiguration c;
        c.m_idMaps.push_back(std::make_unique<CountedMap>(live));
        c.m_idMaps.push_back(std::make_unique<CountedMap>(live));
        c.m_specMasters.push_back(std::make_unique<CSpecifiedMaster>("1.2.3.4", 1));
        c.m_specRequests.push_back(std::make_unique<CSpecifiedRequest>(1, "3", 0, "16"));
        EXPECT_EQ(live, 2);
    }
    EXPECT_EQ(live, 0);
}

// Both modes get the same model code and the same static addresses; only the Ethernet name
// differs, empty in user mode and "Modbus_TCP" in background mode. The passwords preset to "old"
// must come back empty, so the function overwrites them rather than leaving earlier values.
TEST(NewConfiguration, DefaultsPerMode) {
    struct Case {
        int mode;
        const char* name;
    };
    for (const Case& k : {Case{kUserMode, ""}, Case{kBackgroundMode, "Modbus_TCP"}}) {
        CConfiguration c;
        c.m_advance.m_strUserPassword = "old";
        c.m_advance.m_strAdminPassword = "old";
        ApplyNewConfigurationDefaults(c, k.mode);
        // Tags every failure in the rest of this iteration with the mode being tested.
        SCOPED_TRACE(k.mode);
        EXPECT_EQ(c.m_nModelCode, 148206);
        EXPECT_EQ(c.m_ethernet.m_strName, k.name);
        EXPECT_EQ(c.m_ethernet.m_nIPMode, 1);
        EXPECT_EQ(c.m_ethernet.m_strIP, "192.168.0.11");
        EXPECT_EQ(c.m_ethernet.m_strMask, "255.255.255.0");
        EXPECT_EQ(c.m_ethernet.m_strGateway, "192.168.0.1");
        EXPECT_EQ(c.m_ethernet.m_strDNS1, "0.0.0.0");
        EXPECT_EQ(c.m_ethernet.m_strDNS2, "0.0.0.0");
        EXPECT_EQ(c.m_advance.m_strUserPassword, "");
        EXPECT_EQ(c.m_advance.m_strAdminPassword, "");
    }
}

}  // namespace
}  // namespace kvr
