#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Renames followed by the whole program, for any layout of it.

Starts PROGRAM with its window on the offscreen platform over a player made
by make_player.sh, waits until start-up is over (its main thread has used no
CPU for a second and its change watch is in place), renames RENAMES of the
listed tracks as fast as it can (every n-th track, all MP3 by the way
make_player.sh mixes them, so the same number in every list), and reads the
playlist files every 2 ms until every list file holds each new name and none
of the old ones. Prints how long that took after the last rename and from
the first one.

With strace at hand, the program runs under `strace --seccomp-bpf -e
trace=poll,ppoll` on its own threads: the longest stretch of the main thread
between leaving one poll and entering the next, while the renames were being
followed, is how long its event loop did not answer.

  follow_renames.py PROGRAM PLAYER LISTS TRACKS [RENAMES=500]
Exits 1 when a goal is missed, 2 when the run itself failed.
"""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

GOAL_LATENCY_MS = 300
GOAL_GAP_MS = 100
START_TIMEOUT_S = 900  # older layouts took over a minute on 50,000 rows
FOLLOW_TIMEOUT_S = 120


def cpu_ticks(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime + stime


def inotify_watches(pid):
    count = 0
    for fd in os.listdir(f"/proc/{pid}/fd"):
        try:
            if os.readlink(f"/proc/{pid}/fd/{fd}") != "anon_inode:inotify":
                continue
            with open(f"/proc/{pid}/fdinfo/{fd}") as info:
                count += sum(line.startswith("inotify ") for line in info)
        except OSError:
            continue
    return count


def descendant_running(pid, program, timeout_s=10):
    """The process below pid that runs program (strace forks more than one)."""
    target = os.path.realpath(program)
    deadline = time.time() + timeout_s
    while time.time() < deadline:
        queue = [pid]
        while queue:
            parent = queue.pop()
            try:
                with open(f"/proc/{parent}/task/{parent}/children") as children:
                    found = [int(c) for c in children.read().split()]
            except OSError:
                continue
            for child in found:
                try:
                    if os.path.realpath(f"/proc/{child}/exe") == target:
                        return child
                except OSError:
                    pass
                queue.append(child)
        time.sleep(0.005)
    return None


def wait_until_idle(pid, launcher):
    """Start-up is over when the program watches and has been idle for 1 s."""
    deadline = time.time() + START_TIMEOUT_S
    last, idle_since = cpu_ticks(pid), time.time()
    while time.time() < deadline:
        time.sleep(0.1)
        if launcher.poll() is not None:
            return False
        now_ticks = cpu_ticks(pid)
        if now_ticks != last:
            last, idle_since = now_ticks, time.time()
        elif time.time() - idle_since >= 1.0 and inotify_watches(pid) > 0:
            return True
    return False


def list_file(list_number):
    return "我的播放列表.m3u" if list_number == 1 else f"列表{list_number}.m3u"


def poll_stretches(trace_path, pid):
    """(start, end) of each poll of the main thread, in wall-clock seconds."""
    calls, pending = [], None
    with open(trace_path, errors="replace") as trace:
        for line in trace:
            parts = line.split(None, 2)
            if len(parts) < 3 or parts[0] != str(pid):
                continue
            stamp, rest = float(parts[1]), parts[2]
            duration = None
            if rest.rstrip().endswith(">") and "<" in rest:
                try:
                    duration = float(rest.rstrip()[rest.rstrip().rfind("<") + 1:-1])
                except ValueError:
                    duration = None
            if "resumed>" in rest:
                if pending is not None and duration is not None:
                    calls.append((pending, pending + duration))
                pending = None
            elif "<unfinished" in rest:
                pending = stamp
            elif duration is not None:
                calls.append((stamp, stamp + duration))
    return calls


def main():
    if len(sys.argv) < 5:
        print(__doc__, file=sys.stderr)
        return 2
    program, player = sys.argv[1], sys.argv[2]
    lists, tracks = int(sys.argv[3]), int(sys.argv[4])
    renames = int(sys.argv[5]) if len(sys.argv) > 5 else 500
    rows = lists * tracks
    stride = rows // renames
    music = os.path.join(player, "Music")

    # Track n's file, whatever its extension, and its new name.
    names = {}
    for name in os.listdir(music):
        if name.startswith("曲目"):
            names[int(name[2:7])] = name
    plan = []  # (list number, old name, new name)
    for k in range(renames):
        n = k * stride
        old = names[n]
        plan.append((n // tracks + 1, old, "改名" + old[2:]))

    def line(name):
        return ("\\Music\\" + name + "\r\n").encode("gbk")

    wanted = {}
    for list_number, old, new in plan:
        wanted.setdefault(list_number, []).append((line(old), line(new)))

    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", TUNELET_DRIVES=f"T={player}")
    env.pop("DECKLIST_EXIT_AFTER_START", None)
    work = tempfile.mkdtemp()
    trace_path = os.path.join(work, "trace")
    strace = shutil.which("strace")
    command = [program]
    if strace:
        command = [strace, "--seccomp-bpf", "-f", "-qq", "-e", "trace=poll,ppoll", "-ttt", "-T", "-o",
                   trace_path, program]
    launcher = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    pid = descendant_running(launcher.pid, program) if strace else launcher.pid
    try:
        launched = time.time()
        if pid is None or not wait_until_idle(pid, launcher):
            print("follow_renames: the program did not start (another copy running?)", file=sys.stderr)
            return 2
        started = time.time()

        first = time.time()
        for _, old, new in plan:
            os.rename(os.path.join(music, old), os.path.join(music, new))
        last = time.time()

        done = None
        while time.time() - last < FOLLOW_TIMEOUT_S:
            ok = True
            for list_number, lines in wanted.items():
                with open(os.path.join(player, "System", list_file(list_number)), "rb") as f:
                    content = f.read()
                if not all(new in content and old not in content for old, new in lines):
                    ok = False
                    break
            if ok:
                done = time.time()
                break
            time.sleep(0.002)
    finally:
        if pid is not None:
            try:
                os.kill(pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
        try:
            launcher.wait(timeout=30)
        except subprocess.TimeoutExpired:
            for stuck in (pid, launcher.pid):
                try:
                    os.kill(stuck, signal.SIGKILL)
                except (ProcessLookupError, TypeError):
                    pass
            launcher.wait()
        # The tracks get their names back (the caller restores the lists).
        for _, old, new in plan:
            if os.path.lexists(os.path.join(music, new)):
                os.rename(os.path.join(music, new), os.path.join(music, old))

    print(f"program: started in {started - launched:.1f} s (until idle for 1 s: {started - launched - 1:.1f} s); "
          f"{renames} renames in {(last - first) * 1000:.1f} ms")
    if done is None:
        print(f"follow_renames: the list files did not show every new name within {FOLLOW_TIMEOUT_S} s",
              file=sys.stderr)
        shutil.rmtree(work, ignore_errors=True)
        return 2
    latency_ms, total_ms = (done - last) * 1000, (done - first) * 1000
    gap_text, gap_ms = "", None
    if strace:
        calls = poll_stretches(trace_path, pid)
        stretches = [b[0] - a[1] for a, b in zip(calls, calls[1:]) if a[1] < done and b[0] > first]
        if stretches:
            gap_ms = max(stretches) * 1000
            if os.environ.get("FOLLOW_RENAMES_DETAIL"):
                longest = sorted(stretches, reverse=True)[:5]
                print(f"stretches: {len(stretches)}, longest {', '.join(f'{x * 1000:.1f}' for x in longest)} ms")
            gap_text = f"; longest stretch without polling {gap_ms:.1f} ms (goal < {GOAL_GAP_MS} ms)"
    shutil.rmtree(work, ignore_errors=True)
    print(f"{renames} renames on {lists} x {tracks} tracks, whole program: {latency_ms:.1f} ms after the last "
          f"rename (goal < {GOAL_LATENCY_MS} ms), {total_ms:.1f} ms in all{gap_text}")
    met = latency_ms < GOAL_LATENCY_MS and (gap_ms is None or gap_ms < GOAL_GAP_MS)
    return 0 if met else 1


if __name__ == "__main__":
    sys.exit(main())
