#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds the library and the demo host and
# runs the demo export.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
ensure_packages "${PYMPDF_BUILD_PACKAGES[@]}" qpdf fonts-dejavu-core fonts-ipaexfont-gothic
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DPYMPDF_SANITIZE=OFF -DPYMPDF_TESTS=ON >/dev/null
cmake --build build/release -j "$(nproc)" --target pympdf_demo
out="${1:-$PWD/build/demo/sample.pdf}"
mkdir -p "$(dirname "$out")"
# A second argument names a saved style to export with.
build/release/tools/pympdf_demo "$out" ${2:+"$2"}
qpdf --check "$out" >/dev/null && echo "qpdf --check: ok"
