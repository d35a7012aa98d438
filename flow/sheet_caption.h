#pragma once
// What the editing windows name: the sheet's caption and the gateway that
// "下载" writes to. Texts are GBK bytes.

#include <string>

#include "flow/app_state.h"

namespace kvr {

// The sheet's caption. A configuration read from a gateway: the mode's
// caption, the gateway's name and its address ("用户参数配置 - 名称
// (127.0.0.3)"); otherwise the configuration caption as it stands (the file
// name after Open, "新建" after New).
std::string SheetCaption(const AppState& state);

// The gateway "下载" writes to: its name and address when the row last
// clicked is at the address every exchange connects to, else the address
// alone; empty when there is no address.
std::string DownloadTargetText(const AppState& state);

}  // namespace kvr
