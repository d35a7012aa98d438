/*
 * Reads and writes one boolean in the per-user QSettings store, defaulting to true when nothing
 * was saved.
 */
#include "app/preview_setting.h"

#include <QSettings>

namespace kvr {
namespace {

constexpr auto kOrganisation = "KVR";
constexpr auto kApplication = "KVR-508";
constexpr auto kKey = "download/previewChanges";

}  // namespace

bool LoadPreviewSetting() {
    const QSettings settings(QString::fromLatin1(kOrganisation), QString::fromLatin1(kApplication));
    return settings.value(QString::fromLatin1(kKey), true).toBool();
}

void SavePreviewSetting(bool previewBeforeWrite) {
    QSettings settings(QString::fromLatin1(kOrganisation), QString::fromLatin1(kApplication));
    // Written under the same organisation, application and key that the load reads.
    settings.setValue(QString::fromLatin1(kKey), previewBeforeWrite);
}

}  // namespace kvr
