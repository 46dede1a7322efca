#!/usr/bin/env bash
# Proves that a change to the writer keeps every PDF byte: exports the
# benchmark scene and the demo document with the library of a base revision
# and with the working tree, and compares the files byte for byte with the
# dates and file identifiers masked. Uncompressed exports must be identical;
# compressed ones, whose Flate data may differ, must decode to identical
# files (qpdf with the streams uncompressed).
# Usage: bench/same-bytes.sh [base revision]   (default main)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
ensure_packages "${PYMPDF_BUILD_PACKAGES[@]}" qpdf python3

base="${1:-main}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config" HOME="$work"

mkdir -p "$work/base-src"
git archive "$base" | tar -x -C "$work/base-src"
for tree in base new; do
  src="$work/base-src"
  [ "$tree" = new ] && src="$PWD"
  cmake -S "$src" -B "$work/build-$tree" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPYMPDF_TESTS=OFF >/dev/null
  cmake --build "$work/build-$tree" -j 8 --target pympdf_bench pympdf_demo >/dev/null
  mkdir -p "$work/$tree"
  for compress in 0 1; do
    "$work/build-$tree/bench/pympdf_bench" 10 1000 "$work/$tree/scene-$compress.pdf" "$compress"
    "$work/build-$tree/bench/pympdf_bench" 3 20000 "$work/$tree/dense-$compress.pdf" "$compress"
  done
  "$work/build-$tree/tools/pympdf_demo" "$work/$tree/demo-0.pdf" >/dev/null
done

# Dates and identifiers change from run to run; they keep their length, so
# masking their digits leaves every offset in place.
mask() {
  python3 - "$1" <<'PY'
import re, sys
data = open(sys.argv[1], "rb").read()
data = re.sub(rb"D:\d{14}[^)]*", lambda m: b"D:" + b"X" * (len(m.group(0)) - 2), data)
data = re.sub(rb"/ID \[<[0-9A-Fa-f]*><[0-9A-Fa-f]*>\]", lambda m: b"/ID " + b"X" * (len(m.group(0)) - 4), data)
sys.stdout.buffer.write(data)
PY
}

status=0
for file in "$work"/base/*.pdf; do
  name=$(basename "$file")
  a="$work/base/$name" b="$work/new/$name"
  case "$name" in
    *-1.pdf)  # Flate data may differ: compare what it decodes to
      for f in "$a" "$b"; do
        qpdf --static-id --stream-data=uncompress --decode-level=generalized \
             --object-streams=disable "$f" "$f.decoded.pdf"
      done
      a="$a.decoded.pdf" b="$b.decoded.pdf" how="decoded" ;;
    *) how="bytes" ;;
  esac
  if cmp -s <(mask "$a") <(mask "$b"); then
    echo "$name: identical $how ($(stat -c %s "$a") bytes)"
  else
    echo "$name: DIFFERENT $how: $(cmp <(mask "$a") <(mask "$b") | head -1)"
    status=1
  fi
done
exit $status
