#!/usr/bin/env bash
# Runs our export and cairo's PDF surface alternately on the same scenes and
# prints median wall time, peak resident memory, output size and the ratios.
# Usage: bench/compare.sh [pairs]   (default 5 pairs after one warm-up pair)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
ensure_packages "${PYMPDF_BUILD_PACKAGES[@]}" qpdf poppler-utils libcairo2-dev time python3

pairs="${1:-5}"
build=build/bench
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPYMPDF_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target pympdf_bench cairo_bench >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The engine's settings object reads and writes its INI file: keep it here.
export XDG_CONFIG_HOME="$work/config" HOME="$work"

# One run: prints "seconds kilobytes bytes".
run() {
  local out="$1"; shift
  /usr/bin/time -f "%e %M" -o "$work/time" "$@" >/dev/null
  echo "$(cat "$work/time") $(stat -c %s "$out")"
}

scenes=("10 1000" "100 2000" "1000 2000")
printf "%-12s %-6s %9s %9s %10s %10s %11s %11s %7s %7s\n" scene compr "ours s" "cairo s" \
  "ours MB" "cairo MB" "ours KB" "cairo KB" "t o/c" "m o/c"
declare -A perpage
for scene in "${scenes[@]}"; do
  read -r pages shapes <<<"$scene"
  for compress in 0 1; do
    ours=() cairo=()
    for i in $(seq 0 "$pairs"); do
      o=$(run "$work/ours.pdf" "$build/bench/pympdf_bench" "$pages" "$shapes" "$work/ours.pdf" "$compress")
      c=$(run "$work/cairo.pdf" "$build/bench/cairo_bench" "$pages" "$shapes" "$work/cairo.pdf")
      if [ "$i" -gt 0 ]; then ours+=("$o"); cairo+=("$c"); fi  # run 0 is the warm-up
    done
    qpdf --check "$work/ours.pdf" >/dev/null
    qpdf --check "$work/cairo.pdf" >/dev/null
    python3 - "$pages" "$shapes" "$compress" "${ours[@]}" -- "${cairo[@]}" <<'PY'
import statistics, sys
pages, shapes, compress = sys.argv[1:4]
rest = sys.argv[4:]
split = rest.index("--")
def columns(runs):
    t = [float(r.split()[0]) for r in runs]
    m = [float(r.split()[1]) for r in runs]
    s = [float(r.split()[2]) for r in runs]
    return statistics.median(t), max(m) / 1024, s[-1] / 1024
ot, om, os_ = columns(rest[:split])
ct, cm, cs = columns(rest[split + 1:])
print(f"{pages+'x'+shapes:<12} {compress:<6} {ot:9.3f} {ct:9.3f} {om:10.1f} {cm:10.1f} "
      f"{os_:11.0f} {cs:11.0f} {ot/ct:7.2f} {om/cm:7.2f}   ours/page {1000*ot/int(pages):.2f} ms")
PY
  done
done

# Both drew the same thing: the first pages render alike at 36 dpi.
"$build/bench/pympdf_bench" 10 1000 "$work/ours.pdf" 1
"$build/bench/cairo_bench" 10 1000 "$work/cairo.pdf"
pdftoppm -r 36 -f 1 -l 1 -gray "$work/ours.pdf" "$work/o"
pdftoppm -r 36 -f 1 -l 1 -gray "$work/cairo.pdf" "$work/c"
python3 - "$work"/o-*.pgm "$work"/c-*.pgm <<'PY'
import sys
def pgm(path):
    data = open(path, "rb").read()
    parts = data.split(maxsplit=4)
    return int(parts[1]), int(parts[2]), parts[4]
(w1, h1, a), (w2, h2, b) = pgm(sys.argv[1]), pgm(sys.argv[2])
assert (w1, h1) == (w2, h2), "page sizes differ"
diff = [abs(x - y) for x, y in zip(a, b)]
far = sum(1 for d in diff if d > 48)
print(f"first page at 36 dpi: mean difference {sum(diff)/len(diff):.2f} of 255, "
      f"{far} of {len(diff)} pixels differ by more than 48")
sys.exit(0 if far <= len(diff) // 100 else 1)
PY
