#pragma once
// The *.inf configuration file writer: the settings a user edits (network,
// passwords, IP-address report and, for a background configuration, the
// background parameters) as labelled lines of GBK text in a fixed order.
// Labels and values are separated by one or two TABs; every line end is
// CR LF, as a text-mode file on the original platform writes it.

#include <string>

#include "model/configuration.h"
#include "model/gateway_record.h"
#include "model/file_labels.h"

namespace kvr {

// The lines that do not come from the configuration record alone.
struct InfHeader {
    int mode = kUserMode;      // configuration mode: which lines appear, and the flag value
    std::string firmware;      // firmware version line
    std::string networkName;   // network name line
};

// The file's bytes. Values are written as held, nothing escaped. A coded
// value with an unknown code (flag, report switch, configuration method, work
// mode, unit-identifier use) writes neither a value nor a line end, so the
// next text continues on that line, as files of this format always have.
std::string WriteInf(const CConfiguration& configuration, const InfHeader& header,
                     const FileLabels& labels);

// The firmware version written: that of |selected|, the record of the
// selected row of the device list, when there is one; otherwise the
// configuration's own.
std::string InfFirmware(const GatewayRecord* selected, const CConfiguration& configuration);

// The network name written: the name of |source|, the record of the gateway
// the file belongs to, as the device list shows it, when there is one;
// otherwise the configuration's name, or "Modbus_TCP" when empty.
std::string InfNetworkName(const GatewayRecord* source, const CConfiguration& configuration);

}  // namespace kvr
