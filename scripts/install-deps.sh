#!/bin/sh
# Installs what building, running and testing KVR-508 need, by Debian package
# name. Safe to run again: it installs only what is missing.
set -eu
packages="cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev
  libgtest-dev libgmock-dev nlohmann-json3-dev libcli11-dev
  clang libclang-rt-14-dev
  qt6-translations-l10n
  fonts-wqy-zenhei
  iproute2 util-linux
  xvfb xauth
  dpkg-dev file lintian librsvg2-bin ccache"
missing=""
for p in $packages; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed"; then
        missing="$missing $p"
    fi
done
[ -z "$missing" ] && exit 0
if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
echo "Installing:$missing"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing
