/*
 * Looks up the two password labels of a configuration file in one language's string table; the
 * Chinese, English and interface variants all go through FileLabelsFor.
 */
#include "model/file_labels.h"

#include "res/text_ids.h"
#include "res/text_table.h"

namespace kvr {

FileLabels FileLabelsFor(Language language) {
    return {StringResource(text::kStrUserPasswordLabel, language),
            StringResource(text::kStrAdminPasswordLabel, language)};
}

FileLabels ChineseFileLabels() { return FileLabelsFor(Language::kChinese); }

FileLabels EnglishFileLabels() { return FileLabelsFor(Language::kEnglish); }

FileLabels InterfaceFileLabels() { return FileLabelsFor(CurrentLanguage()); }

}  // namespace kvr
