#!/usr/bin/env python3
"""Runs the benchmark writers on the same scenes and prints what they take.

    compare.py BUILD_BENCH_DIR WORK_DIR PAIRS SCENE...      (SCENE: PAGESxSHAPES)
    compare.py --same-content OURS.pdf LIMIT.bin

Every writer runs once per round, our engine first, for a warm-up round and
then PAIRS rounds; each peer's ratio is ours / peer within a round, and the
table gives the median of those ratios with their spread, beside the median
wall time (measured to the microsecond), peak resident memory and size.
The limit rows are the engine's own primitives alone on the same content
bytes (bench/LimitBench.cpp): formatting and writing without compression,
the compressor alone with it. Every PDF must pass qpdf --check, the first
pages must render alike at 36 dpi, and the limit's bytes must be the
engine's content streams.
"""

import os
import re
import statistics
import subprocess
import sys
import time


def run(command, out):
    """Wall seconds, peak resident MB, output bytes and standard output.

    The peak memory comes from /usr/bin/time: a child forked straight from
    this interpreter would count the interpreter's pages as its own."""
    memory = out + ".rss"
    start = time.perf_counter()
    child = subprocess.run(["/usr/bin/time", "-f", "%M", "-o", memory] + command,
                           stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    seconds = time.perf_counter() - start
    if child.returncode != 0:
        sys.exit(f"{' '.join(command)} failed ({child.returncode})")
    kilobytes = int(open(memory).read().split()[-1])
    return seconds, kilobytes / 1024, os.path.getsize(out), child.stdout.decode()


def stream_data(pdf):
    data = open(pdf, "rb").read()
    return b"".join(m.group(1) for m in re.finditer(rb"\r\nstream\r\n(.*?)\r\nendstream", data, re.S))


def same_content(pdf, limit):
    """The limit wrote exactly the data of the engine's content streams."""
    ours, theirs = stream_data(pdf), open(limit, "rb").read()
    if ours != theirs:
        sys.exit(f"the limit's bytes ({len(theirs)}) are not the engine's content streams ({len(ours)})")


def gray_page(pdf, prefix):
    subprocess.run(["pdftoppm", "-r", "36", "-f", "1", "-l", "1", "-gray", pdf, prefix], check=True)
    folder = os.path.dirname(prefix)
    name = next(f for f in sorted(os.listdir(folder)) if f.startswith(os.path.basename(prefix) + "-"))
    parts = open(os.path.join(folder, name), "rb").read().split(maxsplit=4)
    return int(parts[1]), int(parts[2]), parts[4]


def main():
    if sys.argv[1] == "--same-content":
        same_content(sys.argv[2], sys.argv[3])
        return
    bench, work, pairs, scenes = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4:]
    exe = lambda name: os.path.join(bench, name)
    writers = [("ours", exe("pympdf_bench"), True), ("limit", exe("pympdf_limit"), True)]
    for label, name in [("cairo*", "cairo_bench"), ("libharu", "haru_bench"), ("PoDoFo", "podofo_bench")]:
        if os.path.exists(exe(name)):
            writers.append((label, exe(name), name != "cairo_bench"))
        else:
            print(f"({name} not built: {label} left out)")

    print(f"{'scene':<10} {'compr':<5} {'writer':<18} {'time s':>9} {'MB':>7} {'KB':>9}"
          f"   {'ours/x':>6} (spread)")
    for scene in scenes:
        pages, shapes = scene.split("x")
        for compress in ("0", "1"):
            rounds = {label: [] for label, _, _ in writers}
            compressing = []
            for round_ in range(pairs + 1):
                for label, program, takes_mode in writers:
                    out = os.path.join(work, f"{label.strip('*')}-{scene}-{compress}.out")
                    command = [program, pages, shapes, out] + ([compress] if takes_mode else [])
                    result = run(command, out)
                    if round_ == 0:
                        continue  # the warm-up
                    rounds[label].append(result)
                    if label == "limit":
                        compressing.append(float(result[3].split()[0]))
            for label, _, _ in writers:
                if label != "limit":
                    check = subprocess.run(["qpdf", "--check", os.path.join(work, f"{label.strip('*')}-{scene}-{compress}.out")],
                                           capture_output=True, text=True)
                    if check.returncode != 0 or "No syntax or stream encoding errors" not in check.stdout:
                        sys.exit(f"{label} {scene}: qpdf --check failed\n{check.stdout}{check.stderr}")
            ours = [r[0] for r in rounds["ours"]]

            def row(name, times, megabytes, kilobytes):
                line = (f"{scene:<10} {compress:<5} {name:<18} {statistics.median(times):9.3f} "
                        f"{megabytes:7.1f} {kilobytes:9.0f}")
                if name != "ours":
                    ratios = [o / t for o, t in zip(ours, times)]
                    line += f"   {statistics.median(ratios):6.2f} ({min(ratios):.2f}-{max(ratios):.2f})"
                print(line, flush=True)

            for label, _, _ in writers:
                results = rounds[label]
                times = [r[0] for r in results]
                megabytes = max(r[1] for r in results)
                kilobytes = results[-1][2] / 1024
                if label == "limit":
                    if compress == "1":
                        row("limit: compressor", compressing, megabytes, kilobytes)
                    else:
                        row("limit: fmt+write", times, megabytes, kilobytes)
                else:
                    row(label, times, megabytes, kilobytes)
    print("* cairo always compresses (zlib's default level): in the rows without compression its\n"
          "  time and size are still those of compressed output.")

    # The writers drew the same thing, and the limit wrote the same bytes.
    probe = os.path.join(work, "probe")
    os.makedirs(probe, exist_ok=True)
    for compress in ("0", "1"):
        subprocess.run([exe("pympdf_bench"), "10", "1000", f"{probe}/ours.pdf", compress], check=True)
        subprocess.run([exe("pympdf_limit"), "10", "1000", f"{probe}/limit.bin", compress], check=True,
                       stdout=subprocess.DEVNULL)
        same_content(f"{probe}/ours.pdf", f"{probe}/limit.bin")
    print("limit: the same bytes as the engine's content streams (10x1000, both modes)")
    w, h, reference = gray_page(f"{probe}/ours.pdf", f"{probe}/ours")
    status = 0
    for label, program, takes_mode in writers[2:]:
        name = label.strip("*")
        subprocess.run([program, "10", "1000", f"{probe}/{name}.pdf"] + (["1"] if takes_mode else []), check=True)
        w2, h2, page = gray_page(f"{probe}/{name}.pdf", f"{probe}/{name}")
        if (w, h) != (w2, h2):
            sys.exit(f"{name}: page size differs")
        diff = [abs(a - b) for a, b in zip(reference, page)]
        far = sum(1 for d in diff if d > 48)
        print(f"first page at 36 dpi, ours against {name}: mean difference {sum(diff) / len(diff):.2f} of 255, "
              f"{far} of {len(diff)} pixels differ by more than 48")
        status |= far > len(diff) // 100
    sys.exit(status)


if __name__ == "__main__":
    main()
