#!/usr/bin/env python3
"""What the user waits for: the real program started with a folder under a
private X server, timed from launch until the run is complete, in alternating
turns with `find | xargs md5sum` and `rhash` over the same files, page-cached.

    bench/launch_bench.py [--program build/tallyfern] [--baseline other/tallyfern]
                          [--work /tmp] [--turns 3] [--keep]
                          [--sets small-100k,small-300k,small-1m,empty-1m]

Sets: small-100k, small-300k, small-1m (files of 0-16 KiB, 1,000 a folder),
empty-1m (empty files), no-files (an empty folder: start-up alone). Each set is made on the fly under --work and removed
afterwards unless --keep is given (a kept set is reused by the next run).

For Tallyfern it prints wall time, processor time of the window's thread and
of the other threads (the workers), peak memory (VmHWM) and the longest pause
of the window's event loop, which the program reports itself on standard
error under TALLYFERN_REPORT_RUN_END; --baseline times another build of the
program in the same turns. Not a test: nothing fails on timing.
"""

import argparse
import os
import random
import resource
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

SETS = {
    "small-100k": (100_000, 16 * 1024),
    "small-300k": (300_000, 16 * 1024),
    "small-1m": (1_000_000, 16 * 1024),
    "empty-1m": (1_000_000, 0),
    "no-files": (0, 0),  # start-up alone
}
FILES_PER_FOLDER = 1000
TICK = os.sysconf("SC_CLK_TCK")
END_LINE = "tallyfern: run complete"


def make_set(root, count, max_bytes):
    """count files of 0..max_bytes bytes, reproducible, incompressible enough."""
    if os.path.isfile(os.path.join(root, ".complete")):
        return
    shutil.rmtree(root, ignore_errors=True)
    os.makedirs(root)
    rng = random.Random(count * 31 + max_bytes)
    pool = rng.randbytes(max_bytes + 4096) if max_bytes else b""
    for n in range(count):
        folder = os.path.join(root, "d%04d" % (n // FILES_PER_FOLDER))
        if n % FILES_PER_FOLDER == 0:
            os.makedirs(folder, exist_ok=True)
        size = rng.randint(0, max_bytes) if max_bytes else 0
        start = rng.randint(0, 4095) if max_bytes else 0
        fd = os.open(os.path.join(folder, "f%07d.bin" % n), os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644)
        if size:
            os.write(fd, pool[start:start + size])
        os.close(fd)
    open(os.path.join(root, ".complete"), "w").close()


def timed_shell(command):
    """Wall and processor seconds of a shell command and all it starts."""
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.perf_counter()
    subprocess.run(["bash", "-c", command], check=True, stdout=subprocess.DEVNULL)
    wall = time.perf_counter() - start
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    return {"wall": wall, "cpu": cpu}


def thread_ticks(stat_path):
    with open(stat_path) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime, stime (fields 14 and 15)


def peak_mib(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024
    return float("nan")


class Desktop:
    """A private X server, HOME and program copy with its own Set.ini."""

    def __init__(self, program):
        self.dir = tempfile.mkdtemp(prefix="tallyfern-launch.")
        self.bin = os.path.join(self.dir, "bin")
        home = os.path.join(self.dir, "home")
        runtime = os.path.join(self.dir, "runtime")
        for d in (self.bin, home + "/.config", home + "/.local/share", home + "/.cache", runtime):
            os.makedirs(d)
        os.chmod(runtime, 0o700)
        shutil.copy2(program, os.path.join(self.bin, "tallyfern"))
        self.env = {k: v for k, v in os.environ.items()
                    if k not in ("DBUS_SESSION_BUS_ADDRESS", "WAYLAND_DISPLAY", "SESSION_MANAGER",
                                 "XDG_CURRENT_DESKTOP", "QT_QPA_PLATFORMTHEME", "QT_STYLE_OVERRIDE")}
        self.env.update(HOME=home, XDG_CONFIG_HOME=home + "/.config",
                        XDG_DATA_HOME=home + "/.local/share", XDG_CACHE_HOME=home + "/.cache",
                        XDG_RUNTIME_DIR=runtime, LANG="C.UTF-8", LC_ALL="C.UTF-8", TZ="UTC",
                        QT_QPA_PLATFORM="xcb", TALLYFERN_REPORT_RUN_END="1")
        self.xvfb = None
        self.start_x()

    def start_x(self):
        """A server of its own; started again should it have gone."""
        if self.xvfb and self.xvfb.poll() is None:
            return
        # A display number far from the ones other sessions pick (they start at 0).
        for number in range(100 + os.getpid() % 100, 400):
            if os.path.exists("/tmp/.X%d-lock" % number):
                continue
            self.xvfb = subprocess.Popen(["Xvfb", ":%d" % number, "-screen", "0", "1280x800x24", "-nolisten", "tcp",
                                          "-noreset"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            socket = "/tmp/.X11-unix/X%d" % number
            while self.xvfb.poll() is None and not os.path.exists(socket):
                time.sleep(0.05)
            if self.xvfb.poll() is None:
                self.env["DISPLAY"] = ":%d" % number
                return
        sys.exit("no X server would start")

    def run(self, folder, retry=True):
        """Launch to the program's end line; then it is ended. A program that
        could not reach its X server gets a fresh server and one more try."""
        self.start_x()
        ini = os.path.join(self.bin, "Set.ini")
        if os.path.exists(ini):
            os.remove(ini)  # every turn starts from the defaults: MD5 alone
        start = time.perf_counter()
        proc = subprocess.Popen([os.path.join(self.bin, "tallyfern"), folder], env=self.env, cwd=self.dir,
                                stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        pause = None
        output = []
        for line in proc.stderr:
            if line.startswith(END_LINE):
                pause = float(line.rsplit("pause", 1)[1].split()[0])
                break
            output.append(line)
        if pause is None:
            proc.wait()
            if retry:
                sys.stderr.write("  tallyfern ended early; once more with a fresh X server\n")
                self.xvfb.terminate()
                self.xvfb.wait()
                return self.run(folder, retry=False)
            sys.exit("tallyfern ended (status %d) before its run did:\n%s" % (proc.returncode, "".join(output)))
        wall = time.perf_counter() - start
        total = thread_ticks("/proc/%d/stat" % proc.pid) / TICK
        window = thread_ticks("/proc/%d/task/%d/stat" % (proc.pid, proc.pid)) / TICK
        peak = peak_mib(proc.pid)
        proc.send_signal(signal.SIGTERM)
        proc.stderr.close()
        proc.wait()
        return {"wall": wall, "cpu": total, "window": window, "workers": total - window, "peak": peak,
                "pause": pause}

    def close(self):
        self.xvfb.terminate()
        self.xvfb.wait()
        shutil.rmtree(self.dir, ignore_errors=True)


def median(turns, key):
    return statistics.median(t[key] for t in turns)


def bench_set(programs, name, folder, turns):
    """programs: caption to Desktop; each takes its turn beside the peers."""
    quoted = "'" + folder.replace("'", "'\\''") + "'"
    tools = {
        "md5sum": lambda: timed_shell("find %s -type f -print0 | xargs -0 -r md5sum" % quoted),
        "rhash": lambda: timed_shell("rhash --md5 -r %s" % quoted),
    }
    tools["md5sum"]()  # brings every file into the page cache
    results = {caption: [] for caption in list(programs) + list(tools)}
    for turn in range(turns):
        for caption, desktop in programs.items():
            results[caption].append(desktop.run(folder))
        for tool, work in tools.items():
            results[tool].append(work())
        sys.stderr.write("  %s turn %d: %s\n" % (name, turn + 1, ", ".join(
            "%s %.2f s" % (caption, runs[-1]["wall"]) for caption, runs in results.items())))
    md5sum = results["md5sum"]
    for caption in programs:
        t = results[caption]
        ratios = [a["wall"] / b["wall"] for a, b in zip(t, md5sum)]
        print("%-10s %-9s %6.2f s (cpu %6.2f: window %6.2f, workers %6.2f)  md5sum %6.2f s (cpu %6.2f)  "
              "rhash %6.2f s  ratio/md5sum %.2f (%.2f-%.2f)  ratio/rhash %.2f  peak %5.0f MiB  pause %5.1f ms"
              % (name, caption, median(t, "wall"), median(t, "cpu"), median(t, "window"), median(t, "workers"),
                 median(md5sum, "wall"), median(md5sum, "cpu"), median(results["rhash"], "wall"),
                 statistics.median(ratios), min(ratios), max(ratios),
                 median(t, "wall") / median(results["rhash"], "wall"), max(x["peak"] for x in t),
                 max(x["pause"] for x in t)), flush=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--program", default=os.path.join(os.path.dirname(__file__), "..", "build", "tallyfern"))
    parser.add_argument("--work", default=tempfile.gettempdir())
    parser.add_argument("--turns", type=int, default=3)
    parser.add_argument("--sets", default="small-100k,small-300k,small-1m,empty-1m")
    parser.add_argument("--keep", action="store_true")
    parser.add_argument("--baseline", help="another build of the program, timed in the same turns")
    args = parser.parse_args()
    for tool in ("Xvfb", "md5sum", "rhash", "find", "xargs"):
        if not shutil.which(tool):
            sys.exit("%s is missing" % tool)
    programs = {"tallyfern": Desktop(os.path.abspath(args.program))}
    if args.baseline:
        programs["baseline"] = Desktop(os.path.abspath(args.baseline))
    try:
        for name in args.sets.split(","):
            count, max_bytes = SETS[name]
            folder = os.path.join(args.work, "tallyfern-bench-" + name)
            started = time.perf_counter()
            make_set(folder, count, max_bytes)
            sys.stderr.write("%s ready in %.0f s\n" % (name, time.perf_counter() - started))
            try:
                bench_set(programs, name, folder, args.turns)
            finally:
                if not args.keep:
                    shutil.rmtree(folder, ignore_errors=True)
    finally:
        for desktop in programs.values():
            desktop.close()


if __name__ == "__main__":
    main()
