#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds a release and a sanitizer
# configuration and runs every test in both, then runs the concurrency
# tests (those with "Concurrent" in their suite or test name) under
# ThreadSanitizer, building only the test programs that hold them.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
ensure_packages "${PYMPDF_BUILD_PACKAGES[@]}" "${PYMPDF_TEST_PACKAGES[@]}"
ensure_test_locale

jobs=$(nproc)
status=0
concurrency_targets=($(grep -rlE --include='*Test.cpp' '^TEST(_F)?\(.*Concurrent' tests |
                        cut -d/ -f2 | sort -u | sed 's/^/test_/'))
# GCC 12's ThreadSanitizer cannot place its shadow memory when the kernel
# randomises mmap with more than 28 bits; without address randomisation it can.
no_aslr=()
if [ "$(cat /proc/sys/vm/mmap_rnd_bits 2>/dev/null || echo 28)" -gt 28 ]; then
  no_aslr=(setarch "$(uname -m)" -R)
fi
for config in release asan tsan; do
  dir="build/$config"
  extra=()
  targets=()
  select=()
  run=()
  if [ "$config" = asan ]; then
    extra=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DPYMPDF_SANITIZE=ON -DPYMPDF_TSAN=OFF -DPYMPDF_TESTS=ON)
  elif [ "$config" = tsan ]; then
    extra=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DPYMPDF_SANITIZE=OFF -DPYMPDF_TSAN=ON -DPYMPDF_TESTS=ON)
    targets=(--target "${concurrency_targets[@]}")
    select=(-R 'Concurrent')
    run=("${no_aslr[@]}")
  else
    extra=(-DCMAKE_BUILD_TYPE=Release -DPYMPDF_SANITIZE=OFF -DPYMPDF_TSAN=OFF -DPYMPDF_TESTS=ON)
  fi
  cmake -S . -B "$dir" -G Ninja "${extra[@]}" >/dev/null
  # The build runs the test programs to list their tests.
  "${run[@]}" cmake --build "$dir" -j "$jobs" "${targets[@]}"
  echo "== tests ($config)"
  if ! (cd "$dir" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
          TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
          "${run[@]}" ctest --output-on-failure -j "$jobs" "${select[@]}"); then
    status=1
  fi
done
exit $status
