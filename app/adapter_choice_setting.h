#pragma once
// The adapter the broadcast search goes through, remembered between runs in
// the per-user settings (organisation "KVR", application "KVR-508"). An
// empty text means every adapter.

#include <QString>

namespace kvr {

QString LoadAdapterChoice();
void SaveAdapterChoice(const QString& adapterName);

}  // namespace kvr
