#pragma once
// The *.inf configuration file writer: the settings a user edits (network,
// passwords, IP-address report and, for a background configuration, the
// background parameters) as labelled lines of GBK text in a fixed order.
// Labels and values are separated by one or two TABs; every line end is
// CR LF, as a text-mode file on the original platform writes it.

#include <string>

#include "model/configuration.h"
#include "model/equipment.h"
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

// The firmware version written: the selected gateway's, when a row of the
// device list is selected; otherwise the configuration's own.
std::string InfFirmware(const DeviceList& devices, int selectedDevice,
                        const CConfiguration& configuration);

// The network name written: the name of the gateway at the save source
// (background mode) or at the selected device (user mode) when that index is
// in the list; otherwise the configuration's name, or "Modbus_TCP" when empty.
std::string InfNetworkName(const DeviceList& devices, int mode, int selectedDevice,
                           int saveSource, const CConfiguration& configuration);

// The firmware version a configuration carries itself (as a file gave it).
std::string InfOwnFirmware(const CConfiguration& configuration);

// The network name a configuration carries itself, or "Modbus_TCP" when it
// has none.
std::string InfOwnNetworkName(const CConfiguration& configuration);

}  // namespace kvr
