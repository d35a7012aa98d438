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

QString ManualPath() {
    const QDir folder(QCoreApplication::applicationDirPath());
    const QString name = Tr(text::kManualFile);
    QString path = folder.filePath(name);
    // The manual ships as HTML beside the executable under the same base name.
    if (!QFileInfo::exists(path)) path = folder.filePath(QFileInfo(name).completeBaseName() + ".html");
    return path;
}

}  // namespace

QWidget* ShowManualWindow(const QString& path) {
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
    const QString path = ManualPath();
    if (QFileInfo::exists(path) && QDesktopServices::openUrl(QUrl::fromLocalFile(path))) return;
    ShowManualWindow(path);
}

}  // namespace kvr
