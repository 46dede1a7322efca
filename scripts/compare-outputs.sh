#!/usr/bin/env bash
# Proves that a change keeps every PDF byte: builds two revisions in release,
# collects every PDF that the test suite, the demo host and the benchmark
# write with each, and compares them pair by pair with dates, times and file
# identifiers masked.
#
# Usage: scripts/compare-outputs.sh BASE [HEAD]
#   BASE, HEAD  revisions (anything git understands); HEAD defaults to the
#               working tree as it stands, uncommitted changes included.
# Run it from inside the checkout to compare; the script itself may come
# from another checkout of the repository.
#
# A revision is checked out with `git worktree add` into a temporary folder,
# built beside it and removed afterwards; the working tree is built in its
# build/compare-head. The tests run through ctest with PYMPDF_KEEP_OUTPUTS
# set, which makes every scratch folder keep its PDFs under the test's name
# (tests/support/KeptOutputs.h); a revision older than that hook gets it
# copied in (a working tree without it is copied and built from the copy).
# scripts/compare-outputs.py then prints one line a file: identical, masked,
# encrypted (fresh keys: compared apart from the ciphertext), unstable (a
# second run of the test on BASE differs too), DIFFERENT, missing in head or
# new in head (its header says more), and a summary line.
# Exit code 0 when nothing is DIFFERENT or missing in head, 1 when something
# is, 2 when a build fails or the arguments are wrong.
set -euo pipefail

cleanup() {
  for w in "${worktrees[@]}"; do git -C "$tree" worktree remove --force "$w" >/dev/null 2>&1 || true; done
  rm -rf "$work"
}

# A source folder for a revision: a temporary worktree.
checkout() {
  local rev=$1 dir=$2
  git rev-parse --verify --quiet "$rev^{commit}" >/dev/null || { echo "no revision $rev" >&2; exit 2; }
  git worktree add --detach --quiet "$dir" "$rev"
  worktrees+=("$dir")
}

# Gives a source folder the keep-outputs hook when it has none.
add_hook() {
  local src=$1 files=$1/tests/support/TestFiles.cpp
  grep -q 'KeepOutputs(' "$files" && return 0
  cp "$scripts/../tests/support/KeptOutputs.h" "$scripts/../tests/support/KeptOutputs.cpp" \
     "$src/tests/support/"
  python3 - "$files" <<'PY'
import re, sys
path = sys.argv[1]
text = open(path).read()
text, n = re.subn(r"(ScratchDir::~ScratchDir\(\) \{.*?\n)(\s*)(std::filesystem::remove_all\(path_)",
                  r"\1\2KeepOutputs(path_);\n\2\3", text, count=1, flags=re.S)
if n != 1:
    sys.exit(f"{path}: no ScratchDir destructor to give the keep-outputs hook")
text = text.replace('#include "support/TestFiles.h"\n',
                    '#include "support/TestFiles.h"\n#include "support/KeptOutputs.h"\n', 1)
open(path, "w").write(text)
PY
}

# Builds one side and collects its PDFs into $work/<side>.
collect() {
  local side=$1 label=$2 src=$3 build=$4
  local out=$work/$side
  mkdir -p "$out"
  echo "== $side: building $label"
  cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPYMPDF_SANITIZE=OFF \
        -DPYMPDF_TSAN=OFF -DPYMPDF_TESTS=ON >/dev/null
  cmake --build "$build" -j 8 >"$work/$side-build.log" 2>&1 ||
    { tail -30 "$work/$side-build.log" >&2; echo "$side: the build failed" >&2; exit 2; }
  echo "== $side: tests, demo and bench"
  if ! (cd "$build" && PYMPDF_KEEP_OUTPUTS="$out" ctest -j 8 >"$work/$side-ctest.log" 2>&1); then
    echo "   $side: tests failed (their files may be missing):"
    sed -n '/The following tests FAILED/,$p' "$work/$side-ctest.log" | grep -E '^\s+[0-9]+ - ' |
      sed 's/^\s*[0-9]* - /     /' || true
  fi
  # The demo and the bench read and write settings: a private home for them.
  local home=$work/$side-home
  mkdir -p "$home"
  if [ -x "$build/tools/pympdf_demo" ]; then
    HOME=$home XDG_CONFIG_HOME=$home/config "$build/tools/pympdf_demo" "$out/demo.pdf" >/dev/null ||
      echo "   $side: the demo failed"
  fi
  if [ -x "$build/bench/pympdf_bench" ]; then
    for scene in "3 200" "10 1000"; do
      for compress in 0 1; do
        HOME=$home XDG_CONFIG_HOME=$home/config "$build/bench/pympdf_bench" $scene \
          "$out/bench-${scene/ /x}-$compress.pdf" "$compress" >/dev/null ||
          echo "   $side: the bench failed on $scene $compress"
      done
    done
  fi
}

describe() { git log -1 --format='%h %s' "$1" | cut -c1-72; }

# All in one function, so that bash has read the whole script before it runs
# (an edit of the file while it runs cannot break the run).
main() {
  scripts=$(cd "$(dirname "$0")" && pwd)
  if [ $# -lt 1 ] || [ $# -gt 2 ]; then
    sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//' >&2
    exit 2
  fi
  tree=$(git rev-parse --show-toplevel)
  cd "$tree"
  source "$scripts/packages.sh"
  ensure_packages "${PYMPDF_BUILD_PACKAGES[@]}" "${PYMPDF_TEST_PACKAGES[@]}"
  ensure_test_locale
  work=$(mktemp -d)
  worktrees=()
  trap cleanup EXIT
  base_src=$work/base-src
  checkout "$1" "$base_src"
  add_hook "$base_src"
  if [ $# -eq 2 ]; then
    head_src=$work/head-src head_build=$work/head-build
    checkout "$2" "$head_src"
    add_hook "$head_src"
  elif grep -q 'KeepOutputs(' tests/support/TestFiles.cpp; then
    head_src=$tree head_build=$tree/build/compare-head
  else
    head_src=$work/head-src head_build=$work/head-build
    mkdir -p "$head_src"
    git ls-files -z --cached --others --exclude-standard | xargs -0 cp --parents -t "$head_src" 2>/dev/null || true
    add_hook "$head_src"
  fi
  collect base "$(describe "$1")" "$base_src" "$work/base-build"
  collect head "$(if [ $# -eq 2 ]; then describe "$2"; else echo "the working tree"; fi)" "$head_src" "$head_build"
  echo "== comparing"
  python3 "$scripts/compare-outputs.py" --base-build "$work/base-build" "$work/base" "$work/head"
}

main "$@"
exit
