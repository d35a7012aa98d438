#pragma once
// Whether "下载" first shows what it changes, remembered between runs in the
// per-user settings (organisation "KVR", application "KVR-508"); on until the
// user turns it off.

namespace kvr {

bool LoadPreviewSetting();
void SavePreviewSetting(bool previewBeforeWrite);

}  // namespace kvr
