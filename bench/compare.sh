#!/usr/bin/env bash
# Runs our export, the writer's limit and the peers (cairo's PDF surface,
# libharu, PoDoFo) round by round on the same scenes and prints, for each,
# the median wall time, peak resident memory, output size and the median
# of the per-round ratios ours / peer with their spread (bench/compare.py).
# Usage: bench/compare.sh [pairs] [scene...]
#   (default 5 rounds after a warm-up, scenes 10x1000 100x2000 1000x2000)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
# The peers are installed for the comparison only, not for the build.
ensure_packages "${PYMPDF_BUILD_PACKAGES[@]}" qpdf poppler-utils python3 time \
  libcairo2-dev libhpdf-dev libpodofo-dev

pairs="${1:-5}"
shift || true
scenes=("$@")
[ ${#scenes[@]} -gt 0 ] || scenes=(10x1000 100x2000 1000x2000)
build=build/bench
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPYMPDF_TESTS=OFF >/dev/null
cmake --build "$build" -j 8 --target pympdf_bench pympdf_limit cairo_bench haru_bench podofo_bench >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The engine's settings object reads and writes its INI file: keep it here.
export XDG_CONFIG_HOME="$work/config" HOME="$work"
python3 bench/compare.py "$build/bench" "$work" "$pairs" "${scenes[@]}"
