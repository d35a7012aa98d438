#pragma once
// The configuration sheet's caption. Texts are GBK bytes.

#include <string>

#include "flow/edit_session.h"

namespace kvr {

// A configuration read from a gateway: the mode's caption, the gateway's name
// and its address ("用户参数配置 - 名称 (127.0.0.3)"); an opened file: its
// name; a new configuration: "新建".
std::string SheetCaption(const EditSession& session);

}  // namespace kvr
