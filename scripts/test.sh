#!/bin/sh
# Installs what is missing, builds, and runs every test: the full build with
# the Qt user interface, then the Qt-free layers a second time under
# AddressSanitizer and UndefinedBehaviorSanitizer. Tests that open sockets run
# inside private network namespaces (scripts/netns-run).
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh
export QT_QPA_PLATFORM=offscreen

scripts/build.sh build
(cd build && ctest --output-on-failure --timeout 600 -j2)

scripts/build.sh build-asan -DKVR_CORE_ONLY=ON -DKVR_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
(cd build-asan && ctest --output-on-failure --timeout 600 -j2)
