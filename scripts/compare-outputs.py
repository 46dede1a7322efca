#!/usr/bin/env python3
"""Compares the PDF files of two builds pair by pair (scripts/compare-outputs.sh
collects them). Each file gets one line:

  identical         the bytes are the same
  masked            the same once dates, times and file identifiers are masked
  encrypted         an encrypted file whose ciphertext differs, as new keys and
                    initialisation vectors make it, and whose length may differ
                    by the escapes its literal strings need: the files must
                    agree with every string and stream data reduced to its
                    length in bytes and the cross-reference offsets set aside;
                    where qpdf opens both without a password, their decrypted
                    files must agree as well (dates and offsets set aside)
  unstable          differs, but so does a second run of the same test on the
                    base build: the test's output is not fixed (clocks or random
                    sources that change under it)
  DIFFERENT         differs: the first differing byte and some context
  missing in head   a file of the base with no counterpart in the head
  new in head       a file of the head with no counterpart in the base

The exit code is 1 when a file is DIFFERENT or missing in head, else 0.
"""

import argparse
import os
import re
import subprocess
import sys
import tempfile

# Masks keep the length of what they cover, so that offsets (and with them
# the cross-reference table) stay comparable.
MASKS = [
    # PDF dates: D:YYYYMMDDHHmmSS with an optional zone, Z or +HH'mm'.
    re.compile(rb"D:\d{4}(?:\d{2}){0,5}(?:Z|[+\-]\d{2}'?(?:\d{2}'?)?)?"),
    # XMP and other ISO 8601 date-times (xmp:CreateDate, ModifyDate, MetadataDate).
    re.compile(rb"\d{4}-\d{2}-\d{2}T\d{2}:\d{2}(?::\d{2}(?:\.\d+)?)?(?:Z|[+\-]\d{2}:\d{2})?"),
    # The XMP packet's document and instance identifiers.
    re.compile(rb"uuid:[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}"),
]
FILE_ID = re.compile(rb"/ID\s*\[\s*<([0-9A-Fa-f]*)>\s*<([0-9A-Fa-f]*)>\s*\]")
ENCRYPTED = re.compile(rb"/Encrypt\s+\d+\s+\d+\s+R")


def mask(data):
    data = bytearray(data)
    for pattern in MASKS:
        for m in pattern.finditer(data):
            data[m.start():m.end()] = b"X" * (m.end() - m.start())
    for m in FILE_ID.finditer(data):
        for group in (1, 2):
            data[m.start(group):m.end(group)] = b"0" * (m.end(group) - m.start(group))
    return bytes(data)


OCTAL = b"01234567"


def literal_string(data, i):
    """(length in bytes, index past the closing parenthesis) of the literal
    string that opens at data[i]."""
    depth, j, length, n = 1, i + 1, 0, len(data)
    while j < n:
        c = data[j]
        if c == 0x5C:  # backslash
            j += 1
            if data[j:j + 2] == b"\r\n":  # a line continuation: no byte
                j += 2
                continue
            if data[j:j + 1] in (b"\r", b"\n"):
                j += 1
                continue
            if data[j:j + 1] and data[j] in OCTAL:
                k = j
                while j < n and j - k < 3 and data[j] in OCTAL:
                    j += 1
            else:
                j += 1
            length += 1
            continue
        if c == 0x28:
            depth += 1
        elif c == 0x29:
            depth -= 1
            if not depth:
                return length, j + 1
        elif data[j:j + 2] == b"\r\n":  # an end of line reads as one LF
            j += 1
        length += 1
        j += 1
    return length, n


def without_ciphertext(data):
    """The file with each string reduced to its length in bytes, "(17)" or
    "<17>", each stream's data to its /Length, and the byte offsets of the
    cross-reference table and startxref zeroed: what an encrypted file keeps
    whatever its keys."""
    out = bytearray()
    i, n = 0, len(data)
    while i < n:
        c = data[i:i + 1]
        if c == b"%":  # a comment: to the line end
            end = i
            while end < n and data[end] not in b"\r\n":
                end += 1
            out += data[i:end]
            i = end
        elif c == b"(":
            length, i = literal_string(data, i)
            out += b"(%d)" % length
        elif c == b"<" and data[i + 1:i + 2] != b"<":
            end = data.find(b">", i)
            end = n if end < 0 else end
            digits = len(re.sub(rb"\s", b"", data[i + 1:end]))
            out += b"<%d>" % ((digits + 1) // 2)
            i = end + 1
        elif c == b"<":
            out += b"<<"
            i += 2
        elif (data.startswith(b"stream", i) and data[i + 6:i + 7] in (b"\r", b"\n") and
              data[i - 1:i] in b" \t\r\n>"):  # the keyword, not the end of "endstream"
            start = i + 6 + (2 if data[i + 6:i + 8] == b"\r\n" else 1)
            dictionary = out[out.rfind(b" obj"):]
            lengths = re.findall(rb"/Length\s+(\d+)\b(?!\s+\d+\s+R)", dictionary)
            if lengths:
                end = start + int(lengths[-1])
            else:
                end = data.find(b"endstream", start)
                end = n if end < 0 else end
            out += b"stream [%d bytes]" % (end - start)
            i = end
        else:
            out += c
            i += 1
    # A date's length follows the clock's time zone.
    out = re.sub(rb"/(CreationDate|ModDate)(\s*)\(\d+\)", rb"/\1\2(date)", bytes(out))
    return without_offsets(out)


def without_offsets(data):
    data = re.sub(rb"(?m)^\d{10}( \d{5} [nf])", rb"0000000000\1", data)
    return re.sub(rb"startxref(\s+)\d+", rb"startxref\g<1>0", data)


def without_dates(data):
    """Dates of any length as one word, and the offsets that they move set
    aside: for decrypted files, whose dates may come from clocks in other
    time zones."""
    for pattern in MASKS[:2]:
        data = pattern.sub(b"DATE", data)
    return without_offsets(data)


def first_difference(a, b):
    n = min(len(a), len(b))
    for i in range(n):
        if a[i] != b[i]:
            return i
    return n


def context(data, at):
    return repr(data[max(0, at - 12):at + 20])[1:]


def describe_difference(a, b):
    at = first_difference(a, b)
    return (f"at byte {at} of {len(a)} / {len(b)}: base {context(a, at)}  head {context(b, at)}")


def decrypted(path, scratch):
    """qpdf's decrypted rewrite of a file with a fixed identifier, or None when
    it cannot open the file without a password."""
    out = os.path.join(scratch, os.path.basename(path) + ".decrypted")
    run = subprocess.run(["qpdf", "--decrypt", "--static-id", path, out],
                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    if run.returncode not in (0, 3) or not os.path.exists(out):  # 3: warnings only
        return None
    with open(out, "rb") as f:
        return f.read()


def classify(a_path, b_path, scratch):
    """(category, detail); category is one of those of the module's header."""
    with open(a_path, "rb") as f:
        a = f.read()
    with open(b_path, "rb") as f:
        b = f.read()
    if a == b:
        return "identical", f"{len(a)} bytes"
    ma, mb = mask(a), mask(b)
    if ma == mb:
        return "masked", f"{len(a)} bytes"
    if ENCRYPTED.search(a) and ENCRYPTED.search(b):
        sa, sb = without_ciphertext(ma), without_ciphertext(mb)
        if sa != sb:
            return "DIFFERENT", "apart from ciphertext " + describe_difference(sa, sb)
        size = f"{len(a)} bytes" if len(a) == len(b) else f"{len(a)} / {len(b)} bytes"
        da, db = decrypted(a_path, scratch), decrypted(b_path, scratch)
        if da is None or db is None:
            return "encrypted", f"{size}, not decrypted: needs a password"
        da, db = mask(without_dates(da)), mask(without_dates(db))
        if da == db:
            return "encrypted", f"{size}, decrypted identical"
        return "DIFFERENT", "decrypted " + describe_difference(da, db)
    return "DIFFERENT", describe_difference(ma, mb)


def test_of(name):
    """The ctest name of a kept test output (see tests/support/KeptOutputs.h)."""
    if "__" not in name:
        return None
    return re.sub(r"#\d+$", "", name.split("__", 1)[0]).replace("~", "/")


def rerun(tests, base_build, folder):
    """Runs the tests once more on the base build, keeping their outputs in folder."""
    pattern = "^(" + "|".join(re.escape(t) for t in sorted(tests)) + ")$"
    env = dict(os.environ, PYMPDF_KEEP_OUTPUTS=folder)
    subprocess.run(["ctest", "-j8", "-R", pattern], cwd=base_build, env=env,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


ORDER = ["identical", "masked", "encrypted", "unstable", "new in head", "DIFFERENT",
         "missing in head"]


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("base", help="folder of the base build's files")
    parser.add_argument("head", help="folder of the head build's files")
    parser.add_argument("--base-build", help="the base build folder, to run a differing "
                        "test a second time and tell an unstable test from a change")
    args = parser.parse_args()

    base, head = set(os.listdir(args.base)), set(os.listdir(args.head))
    results = {}
    with tempfile.TemporaryDirectory() as scratch:
        for name in sorted(base & head):
            results[name] = classify(os.path.join(args.base, name),
                                     os.path.join(args.head, name), scratch)
        suspects = {test_of(n) for n, (c, _) in results.items() if c == "DIFFERENT"} - {None}
        if suspects and args.base_build:
            again = os.path.join(scratch, "base-again")
            rerun(suspects, args.base_build, again)
            for name, (category, detail) in results.items():
                second = os.path.join(again, name)
                if category != "DIFFERENT" or not os.path.exists(second):
                    continue
                if classify(os.path.join(args.base, name), second, scratch)[0] == "DIFFERENT":
                    results[name] = ("unstable", "two runs of the base differ as well; " + detail)
    for name in sorted(base - head):
        results[name] = ("missing in head", "")
    for name in sorted(head - base):
        results[name] = ("new in head", "")

    counts = {category: 0 for category in ORDER}
    for category in ORDER:
        for name in sorted(n for n, (c, _) in results.items() if c == category):
            detail = results[name][1]
            print(f"{category:16s} {name}" + (f" ({detail})" if detail else ""))
            counts[category] += 1
    print(f"{len(results)} files: " +
          ", ".join(f"{counts[c]} {c}" for c in ORDER if counts[c] or c == "DIFFERENT"))
    return 1 if counts["DIFFERENT"] or counts["missing in head"] else 0


if __name__ == "__main__":
    sys.exit(main())
