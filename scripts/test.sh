#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds a release and a sanitizer
# configuration and runs every test in both.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
ensure_packages "${PYMPDF_BUILD_PACKAGES[@]}" "${PYMPDF_TEST_PACKAGES[@]}"
ensure_test_locale

jobs=$(nproc)
status=0
for config in release asan; do
  dir="build/$config"
  extra=()
  if [ "$config" = asan ]; then
    extra=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DPYMPDF_SANITIZE=ON -DPYMPDF_TESTS=ON)
  else
    extra=(-DCMAKE_BUILD_TYPE=Release -DPYMPDF_SANITIZE=OFF -DPYMPDF_TESTS=ON)
  fi
  cmake -S . -B "$dir" -G Ninja "${extra[@]}" >/dev/null
  cmake --build "$dir" -j "$jobs"
  echo "== tests ($config)"
  if ! (cd "$dir" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
          ctest --output-on-failure -j "$jobs"); then
    status=1
  fi
done
exit $status
