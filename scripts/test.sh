#!/usr/bin/env bash
# Installs what is missing, builds the Debug test build (AddressSanitizer + UndefinedBehaviorSanitizer)
# and runs every test through CTest. Warnings are errors. Without arguments it then also runs the
# write-protection tests as an unprivileged user (root ignores file permissions, so they skip as root),
# builds the Release build with the benchmarks and runs each benchmark one short pass.
# Arguments go to CTest (e.g. -R test_pruefung) and leave out the steps after it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
BUILD=build/test
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKP_SANITIZE=ON -DKP_BENCH=OFF -DKP_WERROR=ON >/dev/null
cmake --build "$BUILD" --parallel "$(nproc)"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir "$BUILD" --output-on-failure --parallel "$(nproc)" "$@"
if (($#)); then
  exit 0
fi

bash scripts/ohne_rechte.sh "$BUILD"

REL=build/rel
cmake -S . -B "$REL" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKP_SANITIZE=OFF -DKP_TESTS=OFF -DKP_BENCH=ON \
  -DKP_WERROR=ON >/dev/null
cmake --build "$REL" --parallel "$(nproc)"
# One short pass each: they must run, not measure.
for bench in "$REL"/bench/bench_*; do
  # Only the programs: the build also leaves its generated-source folders here.
  [[ -f "$bench" && -x "$bench" ]] || continue
  echo "bench: $(basename "$bench")"
  "$bench" --benchmark_min_time=0.001 >/dev/null
done
