#!/usr/bin/env python3
"""tallyfern-cli against the tools a script would call instead, on the same
page-cached files, in one sitting: the program and its peer take turns, and
each ratio is the median of the turns' ratios (lower is better), for the wall
time and for the processor time (user and system, all threads).

    bench/cli_bench.py [build/tallyfern-cli] [folder] [turns]

The folder (default: a temporary one under /tmp) receives 100,000 small files
(1 to 8 KiB, in 100 folders) and 10 files of 100 MiB; it is removed at the end.
"""

import os
import random
import resource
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
    """Wall time and processor time (user and system, all threads) of one run."""
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    started = time.perf_counter()
    subprocess.run(command, cwd=cwd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
    wall = time.perf_counter() - started
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    return wall, (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)


def compare(title, ours, peer, turns, cwd=None, target=None):
    ratios, mine, theirs, cpu_ratios = [], [], [], []
    for _ in range(turns):
        a, a_cpu = seconds(ours, cwd)
        b, b_cpu = seconds(peer, cwd)
        mine.append(a)
        theirs.append(b)
        ratios.append(a / b)
        cpu_ratios.append(a_cpu / b_cpu)
    ratio = statistics.median(ratios)
    goal = f"  (target {target})" if target else ""
    print(f"{title:58} {statistics.median(mine):7.2f} s  {statistics.median(theirs):7.2f} s  {ratio:5.2f}"
          f"  cpu {statistics.median(cpu_ratios):4.2f}{goal}")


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
        large = os.path.dirname(bigs[0])
        with open(os.path.join(large, "SHA256SUMS"), "wb") as sums:
            subprocess.run(["sha256sum"] + [os.path.basename(b) for b in bigs], cwd=large, stdout=sums, check=True)
        print(f"{len(files)} small files and 10 x 100 MiB in {root}; median of {turns} turns; "
              f"{os.cpu_count()} cores")
        print(f"{'task (tallyfern-cli, then the peer)':58} {'ours':>9}  {'peer':>9}  ratio  (processor time ratio)")
        with open("/proc/loadavg") as load:
            print("load average before the runs:", load.read().split()[0])
        compare("-r -k md5 over 100,000 small files / md5sum", [cli, "-r", "-k", "md5", small],
                ["find", small, "-type", "f", "-exec", "md5sum", "{}", "+"], turns, target="<= 0.6")
        kinds = ["--md5", "--sha1", "--sha256", "--sha512", "--crc32"]
        compare("-k md5,sha1,sha256,sha512,crc32 10 x 100 MiB / rhash",
                [cli, "-k", "md5,sha1,sha256,sha512,crc32"] + bigs, ["rhash"] + kinds + bigs, turns, target="<= 0.6")
        compare("--check SHA256SUMS of 10 x 100 MiB / sha256sum -c", [cli, "--check", "SHA256SUMS"],
                ["sha256sum", "-c", "SHA256SUMS"], turns, cwd=large, target="<= 0.6")
        compare("-k md5 10 x 100 MiB / md5sum", [cli, "-k", "md5"] + bigs, ["md5sum"] + bigs, turns)
    finally:
        shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    main()
