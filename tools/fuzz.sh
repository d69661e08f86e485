#!/bin/sh
# The fuzz targets of fuzz/: built with clang (libFuzzer, ASan, UBSan) in build-fuzz, then each run
# for FUZZ_SECONDS seconds (default 20) on a copy of its seed corpus fuzz/corpus/<target>/, FUZZ_JOBS
# targets at a time (default: the number of processors). Any finding (a crash, a sanitizer report,
# a leak, an input that takes over 10 s or 2 GB) fails the run; its input is kept in
# build-fuzz/findings/ and the target's log in build-fuzz/run/<target>.log.
#   sh tools/fuzz.sh [target ...]
set -eu
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-20}
jobs=${FUZZ_JOBS:-$(nproc 2>/dev/null || echo 4)}

CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORNEX_FUZZ=ON \
    -DVORNEX_TESTS=OFF -DVORNEX_BENCH=OFF >/dev/null
cmake --build build-fuzz -j "$jobs" --target vornex_fuzzers

run=build-fuzz/run
findings=build-fuzz/findings
rm -rf "$run" "$findings"
mkdir -p "$run" "$findings"
if [ $# -gt 0 ]; then targets="$*"; else targets=$(cd fuzz/corpus && ls); fi

# One target: a fresh copy of its seeds, its own scratch folder, the run's exit code in <target>.rc.
cat > "$run/one.sh" <<'ONE'
set -u
t=$1 seconds=$2 run=$3 findings=$4
cp -r "fuzz/corpus/$t" "$run/$t.corpus"
mkdir -p "$run/$t.tmp"
TMPDIR="$PWD/$run/$t.tmp" ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    "build-fuzz/fuzz/$t" "$run/$t.corpus" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$findings/$t-" -print_final_stats=1 >"$run/$t.log" 2>&1
echo $? >"$run/$t.rc"
rm -rf "$run/$t.tmp"
ONE
echo "fuzzing $(echo $targets | wc -w) targets for ${seconds} s each, $jobs at a time"
echo $targets | tr ' ' '\n' | xargs -P "$jobs" -I{} sh "$run/one.sh" {} "$seconds" "$run" "$findings"

failed=0
for t in $targets; do
    rc=$(cat "$run/$t.rc" 2>/dev/null || echo missing)
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$run/$t.log" | tail -1)
    if [ "$rc" != 0 ]; then
        echo "FINDING $t (exit $rc): see $run/$t.log"
        tail -40 "$run/$t.log"
        failed=$((failed + 1))
    else
        echo "ok      $t (${runs:-?} inputs)"
    fi
done
if [ -n "$(ls -A "$findings")" ]; then
    echo "inputs of findings:"
    ls -l "$findings"
    [ "$failed" -gt 0 ] || failed=1
fi
total=$(echo $targets | wc -w)
echo "fuzz: $((total - failed)) passed, $failed failed"
[ "$failed" -eq 0 ]
