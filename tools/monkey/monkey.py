#!/usr/bin/env python3
"""Random taps, drags, multi-touch and back keys over every screen of the game.

A seeded generator writes input scripts (the --input format) and plays them headless on each
start: the main menu (from where taps reach the map, the garage and the battles), a battle with
towers (a winning script's first minute, then random input over the battle, its pause and its
results), and the level editor. A run fails on a crash, a sanitizer report, a failed consistency
check or a step that took more than a second; the failure names the seed and the index of the
first event that brings it about, found by replaying shorter and shorter prefixes.

Usage: tools/monkey/monkey.py [--binary PATH] [--seed N] [--events N] [--keep DIR]
  --events  events in all (default $ISLE_MONKEY_EVENTS, else --default-events, 20000), shared
            between the starts
  --seed    first seed (default 1); each start and each round takes the next
Exit status: 0 when every run was clean, 1 otherwise.
"""
import argparse
import json
import os
import random
import subprocess
import sys
import tempfile

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
W, H = 1366, 768
RATE = 12.0          # events a second of game time
CHUNK = 4000         # events of one run

# What a run's standard error must never hold.
FAULTS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:", "WARNING: ThreadSanitizer",
          "Consistency check failed", "isledefence: frame ")


def events(rng, count, start):
    """`count` random events from time `start` on, as script lines (each event one or more lines)."""
    out = []
    t = start
    for _ in range(count):
        t += rng.expovariate(RATE)
        kind = rng.random()
        x, y = rng.uniform(-20, W + 20), rng.uniform(-20, H + 20)
        if kind < 0.55:
            out.append(["%.3f tap %.1f %.1f" % (t, x, y)])
        elif kind < 0.80:
            # A drag: down, a few moves, up.
            lines = ["%.3f down 1 %.1f %.1f" % (t, x, y)]
            for _ in range(rng.randint(1, 6)):
                t += rng.uniform(0.01, 0.1)
                x, y = x + rng.uniform(-150, 150), y + rng.uniform(-150, 150)
                lines.append("%.3f move 1 %.1f %.1f" % (t, x, y))
            t += rng.uniform(0.01, 0.1)
            lines.append("%.3f up 1 %.1f %.1f" % (t, x, y))
            out.append(lines)
        elif kind < 0.95:
            # Two fingers at once, lifted in either order.
            x2, y2 = rng.uniform(0, W), rng.uniform(0, H)
            t2 = t + rng.uniform(0, 0.05)
            t3 = t2 + rng.uniform(0.01, 0.3)
            ups = [(1, x, y), (2, x2, y2)]
            rng.shuffle(ups)
            lines = ["%.3f down 1 %.1f %.1f" % (t, x, y), "%.3f down 2 %.1f %.1f" % (t2, x2, y2),
                     "%.3f move 2 %.1f %.1f" % (t3, x2 + 40, y2 - 30)]
            for i, (fid, fx, fy) in enumerate(ups):
                lines.append("%.3f up %d %.1f %.1f" % (t3 + 0.02 * (i + 1), fid, fx, fy))
            t = t3 + 0.05
            out.append(lines)
        elif kind < 0.995:
            out.append(["%.3f tap %.1f %.1f" % (t, rng.uniform(0, W), rng.uniform(0, H))])
        else:
            # Rare: on the main menu it ends the game, and the next run takes over.
            out.append(["%.3f key back" % t])
    return out, t


def prefix_script(path, seconds):
    """The lines of a winning script up to `seconds` of game time."""
    keep = []
    end = 0.0
    with open(path) as f:
        for line in f:
            words = line.split()
            if not words or words[0].startswith("#"):
                continue
            t = float(words[0])
            if t > seconds:
                break
            keep.append(line.rstrip("\n"))
            end = t
    return keep, end


def play(binary, args, lines, end, workdir, seed):
    script = os.path.join(workdir, "monkey-%d.txt" % seed)
    with open(script, "w") as f:
        f.write("\n".join(lines) + "\n")
    frames = int((end + 2.0) * 45)
    data = os.path.join(workdir, "data-%d" % seed)
    os.makedirs(data, exist_ok=True)
    report = os.path.join(workdir, "report-%d.json" % seed)
    cmd = [binary, "--headless", "--seed", str(seed), "--frames", str(frames), "--input", script,
           "--data-dir", data, "--report", report] + args
    p = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, errors="replace",
                       timeout=3600)
    fault = None
    if p.returncode < 0 or p.returncode > 128:
        fault = "ended by signal / status %d" % p.returncode
    elif p.returncode not in (0,):
        fault = "exit status %d" % p.returncode
    for line in p.stderr.splitlines():
        if any(f in line for f in FAULTS):
            fault = (fault + "; " if fault else "") + line.strip()
            break
    played = end
    try:
        with open(report) as f:
            played = json.load(f)["frames"] / 45.0
    except (OSError, ValueError, KeyError):
        pass
    return fault, p.stderr, cmd, played


def first_failing(binary, args, head, groups, workdir, seed):
    """The smallest number of groups after `head` that still fails (binary search)."""
    lo, hi = 0, len(groups)
    while lo < hi:
        mid = (lo + hi) // 2
        lines = head + [l for g in groups[:mid + 1] for l in g]
        end = float(lines[-1].split()[0])
        fault = play(binary, args, lines, end, workdir, seed)[0]
        if fault:
            hi = mid
        else:
            lo = mid + 1
    return lo


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--binary", default=os.path.join(REPO, "build", "isledefence"))
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--events", type=int, help="events in all (default $ISLE_MONKEY_EVENTS, else --default-events)")
    ap.add_argument("--default-events", type=int, default=20000)
    ap.add_argument("--keep", help="folder to keep the scripts in (default: a temporary one)")
    a = ap.parse_args()
    if a.events is None:
        a.events = int(os.environ.get("ISLE_MONKEY_EVENTS", a.default_events))

    starts = [
        ("main menu", [], None, 0.0),
        ("battle with towers", ["--level", "1"], os.path.join(REPO, "tests", "scenarios", "map1-win.txt"), 60.0),
        ("battle of the last island", ["--level", "20"], os.path.join(REPO, "tests", "scenarios", "map20-win.txt"), 45.0),
        ("level editor", ["--editor", "3"], None, 0.0),
    ]
    workdir = a.keep or tempfile.mkdtemp(prefix="isle-monkey-")
    os.makedirs(workdir, exist_ok=True)
    done = 0
    seed = a.seed
    failures = 0
    runs = 0
    share = (a.events + len(starts) - 1) // len(starts)
    for name, args, win, seconds in starts:
        reached = 0
        while reached < share and done < a.events:
            rng = random.Random(seed)
            head, start = prefix_script(win, seconds) if win and os.path.exists(win) else ([], 0.5)
            count = min(CHUNK, share - reached, a.events - done)
            groups, end = events(rng, count, start + 0.5)
            lines = head + [l for g in groups for l in g]
            fault, err, cmd, played = play(a.binary, args, lines, end, workdir, seed)
            # The events the game took before it ended (a back key on the main menu ends it).
            took = sum(1 for g in groups if float(g[0].split()[0]) <= played)
            runs += 1
            if fault:
                failures += 1
                index = first_failing(a.binary, args, head, groups, workdir, seed)
                print("monkey: %s, seed %d: %s" % (name, seed, fault), file=sys.stderr)
                print("monkey: the first event that brings it about is event %d (time %s); reproduce with:"
                      % (index, groups[index][0].split()[0] if index < len(groups) else "?"), file=sys.stderr)
                print("  " + " ".join(cmd), file=sys.stderr)
                print("\n".join(err.splitlines()[-30:]), file=sys.stderr)
                took = max(took, 1)
            reached += max(took, 1)
            done += max(took, 1)
            seed += 1
        print("monkey: %s: %d events" % (name, reached))
    print("monkey: %d events in all over %d runs, %d failing" % (done, runs, failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
