/*
 * Finds the manual for the interface language and shows it, first through the desktop's handler,
 * then in one shared help window. OpenManual asks ManualPath for a path from the executable's
 * folder. ManualPath tries the program folder, then the installed share folder, each through
 * ManualIn. When the file is missing or the desktop cannot open it, ShowManualWindow reuses or
 * creates the single browser window.
 */
#include "widgets/help.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>

#include "widgets/qt_text.h"
#include "res/text_ids.h"

namespace kvr {
namespace {

// The manual in |folder|, under its own name or as HTML under the same base
// name; empty when neither is there.
QString ManualIn(const QDir& folder, const QString& name) {
    // For a manual named "KVR-508_V10_UM.chm" this tries that name first, then
    // "KVR-508_V10_UM.html".
    for (const QString& file : {name, QFileInfo(name).completeBaseName() + QStringLiteral(".html")}) {
        const QString path = folder.filePath(file);
        if (QFileInfo::exists(path)) return path;
    }
    return QString();
}

}  // namespace

QString ManualPath(const QString& programFolder) {
    const QString name = Tr(text::kManualFile);
    const QDir beside(programFolder);
    // From /usr/bin this resolves to /usr/share/kvr-508/manual once the path is cleaned.
    const QDir installed(beside.filePath(QStringLiteral("../share/kvr-508/manual")));
    for (const QDir& folder : {beside, installed}) {
        const QString path = ManualIn(folder, name);
        if (!path.isEmpty()) return QDir::cleanPath(path);
    }
    // The HTML name is returned even though it is absent, so the help window can name the missing
    // file.
    return beside.filePath(QFileInfo(name).completeBaseName() + QStringLiteral(".html"));
}

QWidget* ShowManualWindow(const QString& path) {
    // QPointer turns null when the window deletes itself on close, so the next call builds a fresh
    // one.
    static QPointer<QTextBrowser> window;  // one help window for the whole program
    if (!window) {
        window = new QTextBrowser;
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setObjectName(QStringLiteral("manualWindow"));
        window->setOpenExternalLinks(true);
        window->resize(980, 640);  // wide enough for the pictures of the windows
    }
    window->setWindowTitle(QStringLiteral("KVR-508 - ") + QFileInfo(path).fileName());
    if (QFileInfo::exists(path)) {
        window->setSource(QUrl::fromLocalFile(path));
    } else {
        window->setPlainText(QFileInfo(path).fileName() + QStringLiteral(": ") +
                             Tr(text::kFileNotFound));
    }
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

void OpenManual() {
    const QString path = ManualPath(QCoreApplication::applicationDirPath());
    // A missing file, or a desktop that fails to open it, falls through to the program's own
    // window.
    if (QFileInfo::exists(path) && QDesktopServices::openUrl(QUrl::fromLocalFile(path))) return;
    ShowManualWindow(path);
}

}  // namespace kvr
