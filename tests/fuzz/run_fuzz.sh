#!/usr/bin/env bash
# Builds the fuzzing targets with clang and runs each for a short while.
# Usage: run_fuzz.sh BUILD_DIR [SECONDS_PER_TARGET]
# Exits 77 (a skipped test for CTest) when clang or libFuzzer is missing.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$1"
seconds="${2:-20}"

if ! command -v clang++ >/dev/null 2>&1; then
  echo "SKIPPED: clang++ not found (scripts/setup installs clang and libclang-rt-dev)."
  exit 77
fi
probe="$(mktemp -d)"
trap 'rm -rf "$probe"' EXIT
printf 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char *, unsigned long) { return 0; }\n' >"$probe/p.cpp"
if ! clang++ -fsanitize=fuzzer "$probe/p.cpp" -o "$probe/p" >/dev/null 2>&1; then
  echo "SKIPPED: clang++ cannot link libFuzzer (scripts/setup installs libclang-rt-dev)."
  exit 77
fi

cmake -S "$here" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  ${CMAKE_CXX_COMPILER_LAUNCHER:+-DCMAKE_CXX_COMPILER_LAUNCHER=$CMAKE_CXX_COMPILER_LAUNCHER} >/dev/null
cmake --build "$build" --parallel 2 >/dev/null

status=0
for target in fuzz_data_packet fuzz_ini_file fuzz_field_format; do
  corpus="$build/corpus/$target"
  mkdir -p "$corpus" "$build/crashes"
  echo "== $target (${seconds}s)"
  # The checked-in seeds start the search; new inputs stay in the build tree.
  if ! (cd "$build/crashes" && "$build/$target" -max_total_time="$seconds" -max_len=4096 \
          -print_final_stats=1 "$corpus" "$here/seeds/$target" 2>&1 | tail -n 15); then
    status=1
  fi
  if ls "$build/crashes"/crash-* >/dev/null 2>&1; then
    echo "Crash inputs in $build/crashes: turn each into a test case."
    status=1
  fi
done
exit $status
