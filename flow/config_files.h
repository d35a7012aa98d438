#pragma once
// The configuration file operations of the main window: New, Open and Save,
// and the configuration-type choice that New and Save share.

#include <cstddef>

#include "flow/flow_context.h"

namespace kvr {

// A configuration file is read up to this size; the entries take well under
// a kilobyte, so a larger file is no configuration file and reads as one that
// ends early.
inline constexpr std::size_t kMaxConfigurationFileBytes = 1 << 20;

// The confirmed configuration-type dialog (ConfigurationTypeDialog OK): caption "新建", a
// fresh configuration with the defaults of |type| (0 user, 1 background) as
// the working configuration, and the configuration mode of that type.
void ApplyConfigurationType(AppState& state, int type);

// New (button 1174): nothing selected, the type dialog, and on OK the sheet
// on the new configuration.
void NewConfiguration(FlowContext& context);

// Open (button 1006): refused for a gateway that forbids remote
// configuration; otherwise the chosen file fills a fresh working
// configuration, sets the configuration mode and the caption (the file name),
// and the sheet opens on it. "文件不存在!" when the file cannot be read.
void OpenConfigurationFile(FlowContext& context);

// Save (button 1108, and the end-of-editing choices with the closing-save
// flag set). From the main window it first asks the configuration type and
// starts from that type's defaults, then reads the selected gateway when a
// row was clicked since the last editing run; at the end of editing it
// writes the working configuration as it is. The file replaces the chosen
// one only when it was written completely; a failure is reported. The
// closing-save flag is 0 afterwards, except when the type dialog was
// cancelled or the read failed. True when the file was written.
bool SaveConfigurationFile(FlowContext& context);

}  // namespace kvr
