/*
 * Stores the adapter choice under one key of the per-user QSettings store. A key that was never
 * saved reads back as an empty string.
 */
#include "app/adapter_choice_setting.h"

#include <QSettings>

namespace kvr {
namespace {

constexpr auto kOrganisation = "KVR";
constexpr auto kApplication = "KVR-508";
constexpr auto kKey = "search/adapter";

}  // namespace

QString LoadAdapterChoice() {
    const QSettings settings(QString::fromLatin1(kOrganisation), QString::fromLatin1(kApplication));
    return settings.value(QString::fromLatin1(kKey)).toString();
}

void SaveAdapterChoice(const QString& adapterName) {
    QSettings settings(QString::fromLatin1(kOrganisation), QString::fromLatin1(kApplication));
    settings.setValue(QString::fromLatin1(kKey), adapterName);
}

}  // namespace kvr
