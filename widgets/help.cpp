#include "widgets/help.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include "widgets/qt_text.h"
#include "res/text_ids.h"

namespace kvr {

void OpenManual() {
    const QDir folder(QCoreApplication::applicationDirPath());
    const QString name = Tr(text::kManualFile);
    QString path = folder.filePath(name);
    // The manual ships as HTML beside the executable under the same base name.
    if (!QFileInfo::exists(path)) path = folder.filePath(QFileInfo(name).completeBaseName() + ".html");
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

}  // namespace kvr
