#!/usr/bin/env python3
"""tallyfern-cli against the tools a script would call instead, on the same
page-cached files, in one sitting: the program and its peer take turns, and
each ratio is the median of the turns' ratios (lower is better).

    bench/cli_bench.py [build/tallyfern-cli] [folder] [turns]

The folder (default: a temporary one under /tmp) receives 100,000 small files
(1 to 8 KiB, in 100 folders) and 10 files of 100 MiB; it is removed at the end.
"""

import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

MIB = 1 << 20


def make_data(root):
    small = os.path.join(root, "small")
    rng = random.Random(1)
    for folder in range(100):
        path = os.path.join(small, f"d{folder:03}")
        os.makedirs(path)
        for i in range(1000):
            with open(os.path.join(path, f"f{i:04}"), "wb") as out:
                out.write(rng.randbytes(rng.randint(1024, 8192)))
    large = os.path.join(root, "large")
    os.makedirs(large)
    block = os.urandom(MIB)
    bigs = []
    for i in range(10):
        name = os.path.join(large, f"big{i}")
        with open(name, "wb") as out:
            for _ in range(100):
                out.write(block[i:] + block[:i])
        bigs.append(name)
    return small, bigs


def seconds(command, cwd=None):
    started = time.perf_counter()
    subprocess.run(command, cwd=cwd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
    return time.perf_counter() - started


def compare(title, ours, peer, turns, cwd=None, target=None):
    ratios, mine, theirs = [], [], []
    for _ in range(turns):
        a = seconds(ours, cwd)
        b = seconds(peer, cwd)
        mine.append(a)
        theirs.append(b)
        ratios.append(a / b)
    ratio = statistics.median(ratios)
    goal = f"  (target {target})" if target else ""
    print(f"{title:58} {statistics.median(mine):7.2f} s  {statistics.median(theirs):7.2f} s  {ratio:5.2f}{goal}")


def main():
    cli = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/tallyfern-cli")
    parent = sys.argv[2] if len(sys.argv) > 2 else None
    turns = int(sys.argv[3]) if len(sys.argv) > 3 else 3
    root = tempfile.mkdtemp(prefix="tallyfern-cli-bench-", dir=parent)
    try:
        small, bigs = make_data(root)
        files = [os.path.join(d, f) for d, _, names in os.walk(small) for f in names]
        # Read everything once, so that every turn finds it in the page cache.
        subprocess.run(["cat"] + bigs, stdout=subprocess.DEVNULL, check=True)
        subprocess.run(["find", small, "-type", "f", "-exec", "cat", "{}", "+"], stdout=subprocess.DEVNULL, check=True)
        with open(os.path.join(root, "SHA256SUMS"), "wb") as sums:
            subprocess.run(["sha256sum"] + [os.path.basename(b) for b in bigs], cwd=os.path.dirname(bigs[0]),
                           stdout=sums, check=True)
        shutil.move(os.path.join(root, "SHA256SUMS"), os.path.join(os.path.dirname(bigs[0]), "SHA256SUMS"))
        print(f"{len(files)} small files and 10 x 100 MiB in {root}; median of {turns} turns; "
              f"{os.cpu_count()} cores")
        print(f"{'task (tallyfern-cli, then the peer)':58} {'ours':>9}  {'peer':>9}  ratio")
        compare("-r -k md5 over 100,000 small files / md5sum", [cli, "-r", "-k", "md5", small],
                ["find", small, "-type", "f", "-exec", "md5sum", "{}", "+"], turns, target="<= 0.6")
        kinds = ["--md5", "--sha1", "--sha256", "--sha512", "--crc32"]
        compare("-k md5,sha1,sha256,sha512,crc32 10 x 100 MiB / rhash",
                [cli, "-k", "md5,sha1,sha256,sha512,crc32"] + bigs, ["rhash"] + kinds + bigs, turns, target="<= 0.6")
        large = os.path.dirname(bigs[0])
        compare("--check SHA256SUMS of 10 x 100 MiB / sha256sum -c", [cli, "--check", "SHA256SUMS"],
                ["sha256sum", "-c", "SHA256SUMS"], turns, cwd=large, target="<= 0.6")
        compare("-k md5 10 x 100 MiB / md5sum", [cli, "-k", "md5"] + bigs, ["md5sum"] + bigs, turns)
    finally:
        shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    main()
