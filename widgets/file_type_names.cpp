/*
 * Names the type column of file dialogs from the text table: folders, files without a suffix, and
 * files by their suffix.
 */
#include "widgets/file_type_names.h"

#include <QFileInfo>

#include "res/text_ids.h"
#include "widgets/qt_text.h"

namespace kvr {

QString FileTypeNames::type(const QFileInfo& info) const {
    if (info.isDir()) return Tr(text::kFolderType);
    const QString suffix = info.suffix();
    if (suffix.isEmpty()) return Tr(text::kFileType);
    return Tr(text::kSuffixFileType).arg(suffix);
}

}  // namespace kvr
