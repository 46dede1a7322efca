#!/usr/bin/env bash
# Runs one fuzz target with libFuzzer for a while, outside CI: builds the
# clang configuration in build/fuzz, fuzzes into a scratch folder seeded
# with the committed corpus, and leaves crashes in build/fuzz/findings.
# Usage: scripts/fuzz.sh <Name>Fuzz [seconds, default 300] [jobs, default 1]
# Inputs worth keeping go into tests/fuzz/corpus/<Name>Fuzz by hand (a few,
# small; libFuzzer's -merge=1 picks those that add coverage).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
ensure_packages "${PYMPDF_BUILD_PACKAGES[@]}" "${PYMPDF_FUZZ_PACKAGES[@]}"

name=${1:?usage: scripts/fuzz.sh <Name>Fuzz [seconds] [jobs]}
seconds=${2:-300}
jobs=${3:-1}
cmake -S . -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DPYMPDF_FUZZ=ON \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/fuzz --target "fuzz_$name"
scratch=build/fuzz/scratch/$name
findings=build/fuzz/findings/$name
mkdir -p "$scratch" "$findings"
parallel=()
# Parallel workers write their logs to the current folder: keep them there.
if [ "$jobs" -gt 1 ]; then parallel=(-jobs="$jobs" -workers="$jobs"); fi
corpus=$PWD/tests/fuzz/corpus/$name
cd build/fuzz
exec "tests/fuzz_$name" -max_total_time="$seconds" "${parallel[@]}" \
     -artifact_prefix="findings/$name/" "scratch/$name" "$corpus"
