/*
 * Sets up the application object. It sets the name and version, chooses the interface language and
 * installs Qt's translations for that language. It sets the themed icon, falling back to a drawn
 * one, and filters every event so that F1 anywhere opens the manual.
 */
#include "app/application.h"

#include <QFont>
#include <QIcon>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>

#include "app/interface_language.h"
#include "res/version.h"
#include "widgets/help.h"

namespace kvr {
namespace {

// Fallback icon: a filled 32×32 square with a white bold 18-pixel "K" centred on it.
QIcon MakeApplicationIcon() {
    QPixmap pixmap(32, 32);
    pixmap.fill(QColor(0, 84, 147));
    QPainter painter(&pixmap);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(18);
    painter.setFont(font);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("K"));
    return QIcon(pixmap);
}

}  // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("KVR-508"));
    setApplicationVersion(QString::fromUtf8(kVersion));
    // The language must be set first, because the translations installed next are looked up with
    // CurrentLanguage().
    SetLanguage(StartLanguage());
    InstallQtTranslations(*this, CurrentLanguage());
    // The installed icon (share/icons/hicolor) when the desktop's theme finds
    // it, else one drawn here; the desktop entry names the program for
    // task bars.
    setWindowIcon(QIcon::fromTheme(QStringLiteral("kvr-508"), MakeApplicationIcon()));
    setDesktopFileName(QStringLiteral("kvr-508"));
    // A filter installed on the application object sees the events of every object, which is why
    // the F1 check in eventFilter covers every window.
    installEventFilter(this);
}

bool Application::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Only a plain F1 on a widget is taken. Returning true consumes it, so the focused widget
        // never sees it. F1 with any modifier passes on unchanged.
        if (key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier) {
            OpenManual();
            return true;
        }
    }
    return QApplication::eventFilter(watched, event);
}

}  // namespace kvr
