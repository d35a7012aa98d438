/*
 * Pairs each golden .inf file of tests/fixtures/inf with the header and CConfiguration it
 * corresponds to, so a test can compare written bytes with ReadFixture or compare a read file with
 * the configuration. Every builder starts from NewConfiguration, which applies the mode's
 * new-configuration defaults, and then sets only the fields that file differs in. Texts the files
 * hold in GBK go through Gbk.
 */
#pragma once
// The configurations behind the golden *.inf files of tests/fixtures/inf,
// shared by the writer and reader tests.

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "model/configuration.h"
#include "model/inf_writer.h"
#include "res/gbk.h"

namespace kvr::testing {

// Texts written in UTF-8 in the source come out as GBK, so they compare byte for byte with the GBK
// the files hold.
inline std::string Gbk(const char* utf8) { return Utf8ToGbk(utf8); }

// Binary mode keeps line endings as stored. KVR_FIXTURES_DIR is not defined in this header and
// must be supplied by the build.
inline std::string ReadFixture(const std::string& name) {
    std::ifstream file(std::string(KVR_FIXTURES_DIR) + "/inf/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// One golden file: the configuration and header that give it.
struct GoldenFile {
    const char* fixture;
    InfHeader header;
    std::unique_ptr<CConfiguration> configuration;
};

inline std::unique_ptr<CConfiguration> NewConfiguration(int mode) {
    auto configuration = std::make_unique<CConfiguration>();
    ApplyNewConfigurationDefaults(*configuration, mode);
    return configuration;
}

inline GoldenFile UserNewExample() {
    // New user configuration, main-window save with no row selected.
    return {"user_new_example.inf", {kUserMode, "", "Modbus_TCP"}, NewConfiguration(kUserMode)};
}

inline GoldenFile UserReportOpen() {
    auto c = NewConfiguration(kUserMode);
    c->m_ethernet.m_nIPMode = 0;
    c->m_ethernet.m_strIP = "10.1.2.3";
    c->m_ethernet.m_strMask = "255.255.0.0";
    c->m_ethernet.m_strGateway = "10.1.0.1";
    c->m_ethernet.m_strDNS1 = "8.8.8.8";
    c->m_ethernet.m_strDNS2 = "8.8.4.4";
    c->m_advance.m_strUserPassword = "user123";
    c->m_ipReport.m_nEnable = 1;
    c->m_ipReport.m_strIP = "10.1.0.200";
    c->m_ipReport.m_nPort = 16801;
    c->m_ipReport.m_nPeriod = 60;
    return {"user_report_open.inf", {kUserMode, "2.7", Gbk("车间网关")}, std::move(c)};
}

// Builds only the configuration; the firmware "1.3" set here matches the version in the header
// that BackgroundRtuReportOpen pairs it with.
inline std::unique_ptr<CConfiguration> BackgroundRtu() {
    auto c = NewConfiguration(kBackgroundMode);
    c->m_versions.firmware = "1.3";
    c->m_advance.m_strUserPassword = "user";
    c->m_advance.m_strAdminPassword = "admin";
    c->m_ipReport.m_nEnable = 1;
    c->m_ipReport.m_strIP = "192.168.0.100";
    c->m_parameter.m_nWorkMode = 0;
    c->m_parameter.m_strValue1 = "500";
    c->m_parameter.m_strValue2 = "20";
    return c;
}

inline GoldenFile BackgroundRtuReportOpen() {
    return {"background_rtu_report_open.inf", {kBackgroundMode, "1.3", "Modbus_TCP"},
            BackgroundRtu()};
}

// Custom work mode with configuration method 1 and unit identifier mode 0, so value 2 is never set
// and stays at its default.
inline GoldenFile BackgroundCustomIgnoreUnitId() {
    auto c = NewConfiguration(kBackgroundMode);
    c->m_ethernet.m_strName = "line_2";
    c->m_ethernet.m_nIPMode = 0;
    c->m_ethernet.m_strIP = "172.16.0.9";
    c->m_ethernet.m_strGateway = "172.16.0.1";
    c->m_parameter.m_nConfigMethod = 1;
    c->m_parameter.m_nWorkMode = 1;
    c->m_parameter.m_strValue1 = "128";
    c->m_parameter.m_strValue3 = "64";
    c->m_parameter.m_nUnitIdMode = 0;
    return {"background_custom_ignore_unit_id.inf", {kBackgroundMode, "1.3", "line_2"},
            std::move(c)};
}

// Unit identifier mode 1 with value 2 set to 17, IP mode 2 and a user password converted to GBK.
inline GoldenFile BackgroundCustomUnitId() {
    auto c = NewConfiguration(kBackgroundMode);
    c->m_ethernet.m_strName = "line_3";
    c->m_ethernet.m_nIPMode = 2;
    c->m_ethernet.m_strIP = "172.16.0.10";
    c->m_ethernet.m_strGateway = "172.16.0.1";
    c->m_advance.m_strUserPassword = Gbk("密码一");
    c->m_advance.m_strAdminPassword = "root";
    c->m_parameter.m_nWorkMode = 1;
    c->m_parameter.m_strValue1 = "256";
    c->m_parameter.m_strValue2 = "17";
    c->m_parameter.m_strValue3 = "32";
    c->m_parameter.m_nUnitIdMode = 1;
    return {"background_custom_unit_id.inf", {kBackgroundMode, "1.3", "line_3"}, std::move(c)};
}

}  // namespace kvr::testing
