#pragma once
// Everything the utility remembers between runs, and the one place that knows
// its keys and defaults: the per-user settings of organisation "KVR",
// application "KVR-508" (QSettings' native format; on Linux
// ~/.config/KVR/KVR-508.conf). A value that is missing, of the wrong type or
// out of range reads as its default, and a file that cannot be read or written
// changes nothing else: a setting never makes anything fail.

#include <QByteArray>
#include <QList>
#include <QRect>
#include <QString>
#include <optional>

#include "res/language.h"

namespace kvr::settings {

// The interface language chosen in the language menu, when a valid one is
// saved (key "language").
std::optional<Language> LoadLanguage();
void SaveLanguage(Language language);

// The adapter the broadcast search goes through; empty means every adapter
// (key "search/adapter").
QString LoadAdapterChoice();
void SaveAdapterChoice(const QString& adapterName);

// Whether "下载" first shows what the write changes; on unless the user
// turned it off (key "download/previewChanges").
bool LoadPreviewBeforeWrite();
void SavePreviewBeforeWrite(bool preview);

// Where and how large the main window was (its normal geometry, without the
// frame) and whether it was maximized.
struct WindowPlacement {
    QRect geometry;
    bool maximized = false;
};
// The saved placement when it is a sane one that one of today's screens shows
// (its top edge reachable to move it); a size larger than that screen is cut
// to it.
std::optional<WindowPlacement> LoadMainWindowPlacement();
void SaveMainWindowPlacement(const WindowPlacement& placement);

// The lists whose column widths are remembered.
enum class List { kDeviceList, kReportList };
// Per column, the width the user gave it or 0 for a column that fits its
// contents; a column whose saved width is not a sane width reads as 0.
QList<int> LoadColumnWidths(List list);
void SaveColumnWidths(List list, const QList<int>& widths);

// The folder of the last configuration file opened or saved, when that
// folder still exists; else empty (the file dialog's own start folder).
QString LoadConfigFileFolder();
void SaveConfigFileFolder(const QString& folder);

// The local port the report window last listened on (1-65535), else 16800.
int LoadListenerPort();
void SaveListenerPort(int port);

}  // namespace kvr::settings
