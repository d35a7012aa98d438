#include "model/file_labels.h"

#include "res/text_ids.h"
#include "res/text_table.h"

namespace kvr {

FileLabels ChineseFileLabels() {
    return {StringResource(text::kStrUserPasswordLabel), StringResource(text::kStrAdminPasswordLabel)};
}

FileLabels EnglishFileLabels() { return {"Password", "Admin_Password"}; }

}  // namespace kvr
