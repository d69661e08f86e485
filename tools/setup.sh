#!/bin/sh
# Installs what a fresh Debian 12 machine lacks, builds Vornex and then
# either starts it ("run") or runs every test ("test").
set -eu
mode=${1:-run}
cd "$(dirname "$0")/.."
root=$(pwd)

SUDO=""
if [ "$(id -u)" != 0 ]; then SUDO=sudo; fi

PACKAGES="cmake ninja-build g++ qt6-base-dev qt6-translations-l10n libgl1-mesa-dev libgeotranz3-dev libeigen3-dev libcanberra-dev famfamfam-flag-png proj-data python3"
if [ "$mode" = test ]; then
    PACKAGES="$PACKAGES libgtest-dev libproj-dev proj-bin xvfb xauth"
fi
if [ "$mode" = test ]; then
    # the fuzz targets: clang with its sanitizer and libFuzzer runtimes
    PACKAGES="$PACKAGES clang libclang-rt-14-dev"
fi
missing=""
for p in $PACKAGES; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing
fi

jobs=$(nproc 2>/dev/null || echo 4)
if [ "$mode" = test ]; then
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORNEX_TESTS=ON
    cmake --build build -j "$jobs"
    (cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs")

    # The whole suite once more under AddressSanitizer (with LeakSanitizer) and UBSan, in a build
    # folder of its own: any report ends its test with a failure, and so fails this command.
    cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORNEX_TESTS=ON \
        -DVORNEX_BENCH=OFF -DVORNEX_ASAN=ON
    cmake --build build-asan -j "$jobs"
    (cd build-asan && QT_QPA_PLATFORM=offscreen \
        ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1 \
        UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
        ctest --output-on-failure -j "$jobs")
else
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DVORNEX_TESTS=OFF -DVORNEX_BENCH=OFF
    cmake --build build -j "$jobs"
    exec ./build/Vornex
fi

# Fuzz targets (test mode, where clang is installed): every reader of outside bytes runs under
# libFuzzer with ASan and UBSan for a short time (tools/fuzz.sh); any finding fails the run.
if [ "$mode" = test ] && command -v clang++ >/dev/null 2>&1; then
    cd "$root"
    sh tools/fuzz.sh
fi
