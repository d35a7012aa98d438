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
. "$(dirname "$0")/install-packages.sh"
# shellcheck disable=SC2086
install_missing $packages
