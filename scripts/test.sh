#!/bin/sh
# Installs what is missing, builds, and runs every test:
# 1. the full build with the Qt user interface (build/, Release, as the
#    package is built);
#    then the Debian package made from it (scripts/test-package.sh): lintian
#    finds no error, and its programs run from a scratch root;
# 2. the full build again, Qt user interface included, under AddressSanitizer
#    and UndefinedBehaviorSanitizer (build-sanitize/; this covers the Qt-free
#    layers too, so they need no sanitized run of their own here);
# 3. the libFuzzer targets of tests/fuzz (clang, build-fuzz/): once over their
#    seeds and kept regressions, then each fuzzed for a bounded time
#    (KVR_FUZZ_SECONDS, 30 s by default);
# 4. the Windows programs (mingw-w64 cross build, build-windows/) under Wine:
#    the unit tests, a few net tests, and the Windows command line against the
#    Linux simulator (scripts/test-windows.sh).
# Tests that open sockets run inside private network namespaces
# (scripts/netns-run).
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh
export QT_QPA_PLATFORM=offscreen

scripts/build.sh build -DCMAKE_BUILD_TYPE=Release
(cd build && ctest --output-on-failure --timeout 600 -j2)
scripts/test-package.sh build

scripts/build.sh build-sanitize -DKVR_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
(cd build-sanitize && ctest --output-on-failure --timeout 600 -j2)

. scripts/ccache-env.sh
CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DKVR_CORE_ONLY=ON -DKVR_FUZZ=ON $ccache_launcher >/dev/null
cmake --build build-fuzz --target kvr_fuzz_targets --parallel "$(nproc)"
(cd build-fuzz && ctest -L fuzz --output-on-failure)
scripts/fuzz.sh "${KVR_FUZZ_SECONDS:-30}" build-fuzz

scripts/build-windows.sh
scripts/test-windows.sh
