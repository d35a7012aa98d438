/*
 * Reads and writes each remembered setting through a fresh QSettings for organisation KVR,
 * application KVR-508. Loads read each stored value as text and check it, so a missing, malformed
 * or out-of-range value falls back to a default or to nothing rather than failing. Saves write
 * forms that the loads accept.
 */
#include "app/user_settings.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QStringList>

#include "report/core/listener_port.h"

namespace kvr::settings {
namespace {

const QString kLanguageKey = QStringLiteral("language");
const QString kAdapterKey = QStringLiteral("search/adapter");
const QString kGeometryKey = QStringLiteral("mainWindow/geometry");
const QString kMaximizedKey = QStringLiteral("mainWindow/maximized");
const QString kDeviceListWidthsKey = QStringLiteral("mainWindow/deviceListColumnWidths");
const QString kReportListWidthsKey = QStringLiteral("reportWindow/columnWidths");
const QString kConfigFileFolderKey = QStringLiteral("files/lastFolder");
const QString kListenerPortKey = QStringLiteral("reportWindow/listenerPort");
const QString kPreviewKey = QStringLiteral("download/previewChanges");

// Widths and window sides beyond this are no screen's.
constexpr int kLargestSide = 16384;
// The smallest window side worth restoring.
constexpr int kSmallestSide = 100;
// How much of the window's top edge must lie on a screen to grab it.
constexpr int kGripWidth = 64;
// The strip of the top edge that is tested against each screen is this tall; any overlap of
// nonzero height counts.
constexpr int kGripHeight = 8;

QSettings Store() { return QSettings(QStringLiteral("KVR"), QStringLiteral("KVR-508")); }

// Trims before parsing, so " 42 " reads as 42, while "", "4x" or a number beyond int range read as
// nothing.
std::optional<int> ReadInt(const QVariant& value) {
    bool ok = false;
    const int number = value.toString().trimmed().toInt(&ok);
    return ok ? std::optional<int>(number) : std::nullopt;
}

const QString& WidthsKey(List list) {
    return list == List::kDeviceList ? kDeviceListWidthsKey : kReportListWidthsKey;
}

// The screen that shows enough of the top edge of |geometry| to grab it.
const QScreen* ScreenShowingTopOf(const QRect& geometry) {
    // Only the top kGripHeight pixels of the window matter; e.g. an 800x600 window at (100, -4)
    // tests the strip from y -4 to y 3.
    const QRect topEdge(geometry.x(), geometry.y(), geometry.width(), kGripHeight);
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect shown = screen->availableGeometry().intersected(topEdge);
        // A window narrower than kGripWidth needs its full width shown, otherwise 64 pixels
        // suffice: a 50-wide window needs 50, an 800-wide one 64.
        if (shown.width() >= std::min(kGripWidth, geometry.width()) && shown.height() > 0) {
            return screen;
        }
    }
    return nullptr;
}

}  // namespace

std::optional<Language> LoadLanguage() {
    return ParseLanguageCode(Store().value(kLanguageKey).toString().toStdString());
}

void SaveLanguage(Language language) {
    Store().setValue(kLanguageKey, QString::fromUtf8(LanguageCode(language).data()));
}

QString LoadAdapterChoice() {
    const QVariant value = Store().value(kAdapterKey);
    return value.canConvert<QString>() ? value.toString() : QString();
}

void SaveAdapterChoice(const QString& adapterName) { Store().setValue(kAdapterKey, adapterName); }

bool LoadPreviewBeforeWrite() {
    // Only a clear "false" turns the preview off; nonsense keeps it on.
    return Store().value(kPreviewKey).toString().trimmed() != QStringLiteral("false");
}

void SavePreviewBeforeWrite(bool preview) {
    Store().setValue(kPreviewKey, preview ? QStringLiteral("true") : QStringLiteral("false"));
}

std::optional<WindowPlacement> LoadMainWindowPlacement() {
    const QSettings store = Store();
    const QStringList parts = store.value(kGeometryKey).toStringList();
    // Exactly four numbers are expected, x, y, width, height, in the order SaveMainWindowPlacement
    // writes them; any other count discards the placement.
    if (parts.size() != 4) return std::nullopt;
    int numbers[4];
    for (int i = 0; i < 4; ++i) {
        const std::optional<int> number = ReadInt(parts[i]);
        // The bound applies to each of the four, so a width of 20000 or an x of -20000 drops the
        // whole placement.
        if (!number || *number < -kLargestSide || *number > kLargestSide) return std::nullopt;
        numbers[i] = *number;
    }
    QRect geometry(numbers[0], numbers[1], numbers[2], numbers[3]);
    if (geometry.width() < kSmallestSide || geometry.height() < kSmallestSide) return std::nullopt;
    const QScreen* screen = ScreenShowingTopOf(geometry);
    if (screen == nullptr) return std::nullopt;
    const QSize room = screen->availableGeometry().size();
    // Only the size is cut to the screen's available area and the position stays; e.g. 3000x900 on
    // a 1920x1040 area becomes 1920x900.
    geometry.setSize(geometry.size().boundedTo(room));
    const QString maximized = store.value(kMaximizedKey).toString();
    // Only the exact text "true" maximizes; a missing value reads as not maximized.
    return WindowPlacement{geometry, maximized == QStringLiteral("true")};
}

void SaveMainWindowPlacement(const WindowPlacement& placement) {
    QSettings store = Store();
    const QRect& g = placement.geometry;
    store.setValue(kGeometryKey, QStringList{QString::number(g.x()), QString::number(g.y()),
                                             QString::number(g.width()),
                                             QString::number(g.height())});
    store.setValue(kMaximizedKey, placement.maximized ? QStringLiteral("true")
                                                      : QStringLiteral("false"));
}

QList<int> LoadColumnWidths(List list) {
    QList<int> widths;
    for (const QString& part : Store().value(WidthsKey(list)).toStringList()) {
        const std::optional<int> width = ReadInt(part);
        // A bad entry keeps its slot as 0 rather than being dropped, so later columns keep their
        // positions; e.g. "120", "x", "-5" reads as 120, 0, 0.
        widths.push_back(width && *width > 0 && *width <= kLargestSide ? *width : 0);
    }
    return widths;
}

void SaveColumnWidths(List list, const QList<int>& widths) {
    QStringList parts;
    for (const int width : widths) parts.push_back(QString::number(std::max(width, 0)));
    Store().setValue(WidthsKey(list), parts);
}

QString LoadConfigFileFolder() {
    const QString folder = Store().value(kConfigFileFolderKey).toString();
    // A relative path, or a folder that has since been removed, reads as empty.
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder) || !QFileInfo(folder).isDir()) {
        return QString();
    }
    return folder;
}

void SaveConfigFileFolder(const QString& folder) { Store().setValue(kConfigFileFolderKey, folder); }

int LoadListenerPort() {
    const std::optional<int> port = ReadInt(Store().value(kListenerPortKey));
    // Anything outside 1 to 65535, such as 0 or 70000, reads as report::kDefaultListenerPort.
    return port && *port >= 1 && *port <= 65535 ? *port : report::kDefaultListenerPort;
}

void SaveListenerPort(int port) { Store().setValue(kListenerPortKey, port); }

}  // namespace kvr::settings
