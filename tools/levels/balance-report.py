#!/usr/bin/env python3
"""Writes docs/balance.md and docs/balance.png: how each level's winning script fares.

Every tests/scenarios/mapN-win.txt is played headless at seeds 1 to 10 (--seeds) at each
difficulty (casual, normal, veteran); the table gives, per level, the wins of the ten seeds, the
median and least health kept, the stars of the median run and the crystals a first win at those
stars pays (the kills' drops counted apart, median), per difficulty; then the same summarised per
island. The chart shows the median health at normal level by level, with the range over the seeds.

Usage: tools/levels/balance-report.py [--game build/isledefence] [--seeds 10] [--jobs N]
                                      [--out docs/balance.md]
The numbers come from the game itself (its --report); nothing in the page is written by hand.
The bot's best at each difficulty comes from tools/levels/bot-best.json, which the bot's searches
write (tools/levels/autoplay.py --store, tools/levels/regenerate-scripts.sh): the plan it found
for the level at that difficulty, played at seeds 1 to 10.
"""
import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

sys.dont_write_bytecode = True

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
DIFFICULTIES = ("casual", "normal", "veteran")
STAR_CRYSTALS = (2, 3, 6)      # the game's GameBoard::kStarCrystals
GARAGE_PRICES = (5, 10, 15, 20)  # the game's Garage2 kPrices: each kind's four upgrades
LEVELS_PER_ISLAND = 9
BOT_BEST = os.path.join(HERE, "bot-best.json")

sys.path.insert(0, os.path.dirname(HERE))
import tower_catalogue  # noqa: E402


def bot_best(path):
    """{level: {difficulty: entry}} of the bot's stored searches, empty when there is none."""
    if not os.path.exists(path):
        return {}
    with open(path) as fh:
        data = json.load(fh)
    return {int(name[3:]): by for name, by in data.items()}


def bot_cell(entry):
    """The bot's best at one difficulty: the least and median health over the seeds, the wins."""
    if not entry:
        return "–"
    return "%d, %g (%d/%d)" % (entry["least"], entry["median"], entry["wins"], entry["runs"])


def scripts():
    found = {}
    folder = os.path.join(ROOT, "tests", "scenarios")
    for name in os.listdir(folder):
        if name.startswith("map") and name.endswith("-win.txt"):
            found[int(name[3:-8])] = os.path.join(folder, name)
    return dict(sorted(found.items()))


def play(game, level, script, seed, difficulty):
    with tempfile.TemporaryDirectory() as data:
        out = subprocess.run([game, "--headless", "--data-dir", data, "--level", str(level), "--seed", str(seed),
                              "--difficulty", difficulty, "--input", script, "--report", "-"],
                             capture_output=True, text=True, env=dict(os.environ, SDL_VIDEODRIVER="offscreen",
                                                                      SDL_AUDIODRIVER="dummy"))
    try:
        report = json.loads(out.stdout)
    except ValueError:
        raise SystemExit("level %d seed %d %s: no report (%s)" % (level, seed, difficulty, out.stderr.strip()[:300]))
    won = report.get("state") == "won"
    results = report.get("results", {})
    return {"won": won, "health": report.get("health", 0) if won else 0, "stars": results.get("stars", 0) if won else 0,
            "drops": results.get("crystals", 0)}


def summary(runs):
    healths = [r["health"] for r in runs]
    stars = sorted(r["stars"] for r in runs)
    median_stars = stars[len(stars) // 2]
    return {"wins": sum(r["won"] for r in runs), "runs": len(runs), "median": statistics.median(healths),
            "least": min(healths), "stars": median_stars, "star_crystals": sum(STAR_CRYSTALS[:median_stars]),
            "drops": statistics.median(r["drops"] for r in runs)}


def chart_svg(levels, table, bot, path_png):
    """Median health at normal level by level, with the seeds' range, and the least health of the
    bot's best at normal, as an SVG turned into PNG."""
    width, height, left, bottom, top = 900, 360, 50, 40, 20
    plot_w, plot_h = width - left - 20, height - top - bottom
    step = plot_w / max(1, len(levels))
    y = lambda health: top + plot_h * (1 - health / 20.0)
    parts = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" font-family="DejaVu Sans" font-size="11">'
             % (width, height), '<rect width="100%" height="100%" fill="#ffffff"/>']
    for h in range(0, 21, 5):
        parts.append('<line x1="%d" x2="%d" y1="%.1f" y2="%.1f" stroke="#dddddd"/>' % (left, width - 20, y(h), y(h)))
        parts.append('<text x="%d" y="%.1f" text-anchor="end">%d</text>' % (left - 6, y(h) + 4, h))
    for island in range(1, 3):
        x = left + step * LEVELS_PER_ISLAND * island
        parts.append('<line x1="%.1f" x2="%.1f" y1="%d" y2="%d" stroke="#888888" stroke-dasharray="4 3"/>'
                     % (x, x, top, top + plot_h))
    points = []
    for i, level in enumerate(levels):
        s = table[level]["normal"]
        cx = left + step * (i + 0.5)
        lo, hi = s["least"], max(r["health"] for r in s["runs_detail"])
        parts.append('<line x1="%.1f" x2="%.1f" y1="%.1f" y2="%.1f" stroke="#7aa6d8" stroke-width="6"/>'
                     % (cx, cx, y(lo), y(hi)))
        colour = "#2e7d32" if s["wins"] == s["runs"] else "#c62828"
        parts.append('<circle cx="%.1f" cy="%.1f" r="4" fill="%s"/>' % (cx, y(s["median"]), colour))
        points.append("%.1f,%.1f" % (cx, y(s["median"])))
        parts.append('<text x="%.1f" y="%d" text-anchor="middle">%d</text>' % (cx, height - bottom + 16, level + 1))
    parts.append('<polyline points="%s" fill="none" stroke="#333333"/>' % " ".join(points))
    best = ["%.1f,%.1f" % (left + step * (i + 0.5), y(bot[level]["normal"]["least"]))
            for i, level in enumerate(levels) if "normal" in bot.get(level, {})]
    if best:
        parts.append('<polyline points="%s" fill="none" stroke="#e08a00" stroke-dasharray="5 3"/>' % " ".join(best))
    parts.append('<text x="%d" y="%d">health kept at normal (median, and the range over the seeds; red: lost at some seed;'
                 ' dashed: the least of the bot\'s best)</text>' % (left, top - 6))
    parts.append('<text x="%d" y="%d" text-anchor="middle">level</text>' % (left + plot_w // 2, height - 6))
    parts.append("</svg>")
    svg = path_png[:-4] + ".svg"
    with open(svg, "w") as fh:
        fh.write("\n".join(parts))
    try:
        subprocess.run(["rsvg-convert", "-o", path_png, svg], check=True)
    except (OSError, subprocess.CalledProcessError) as e:
        sys.stderr.write("balance-report: the chart stays SVG (%s)\n" % e)
        return os.path.basename(svg)
    os.remove(svg)
    return os.path.basename(path_png)


def campaign_lines(levels, table):
    """What a whole campaign won at 1, 2 and 3 stars everywhere pays, against the garage's price."""
    kinds = len(tower_catalogue.shared().order(tower_catalogue.GARAGE))
    garage = kinds * sum(GARAGE_PRICES)
    drops = sum(table[l]["normal"]["drops"] for l in levels)
    lines = ["", "A campaign of the %d levels won at normal with the same stars everywhere: the stars' crystals,"
             % len(levels),
             "the kills' drops (the sum of the levels' medians at normal), and the share of the whole garage",
             "(%d kinds, %s crystals each: %d) that buys:" % (kinds, " + ".join(map(str, GARAGE_PRICES)), garage), "",
             "| stars | star crystals | drops | total | of the garage |", "|---|---|---|---|---|"]
    for stars in (1, 2, 3):
        paid = len(levels) * sum(STAR_CRYSTALS[:stars])
        lines.append("| %d | %d | %g | %g | %d%% |" % (stars, paid, drops, paid + drops,
                                                     round(100.0 * (paid + drops) / garage)))
    return lines


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--game", default=os.path.join(ROOT, "build", "isledefence"))
    ap.add_argument("--seeds", type=int, default=10)
    ap.add_argument("--jobs", type=int, default=max(1, (os.cpu_count() or 2) // 2))
    ap.add_argument("--out", default=os.path.join(ROOT, "docs", "balance.md"))
    ap.add_argument("--bot", default=BOT_BEST, help="the bot's stored searches")
    args = ap.parse_args()
    bot = bot_best(args.bot)

    levels = scripts()
    jobs = [(level, script, seed, d) for level, script in levels.items() for d in DIFFICULTIES
            for seed in range(1, args.seeds + 1)]
    with ThreadPoolExecutor(args.jobs) as pool:
        results = list(pool.map(lambda j: play(args.game, *j), jobs))
    runs = {}
    for (level, _, _, d), r in zip(jobs, results):
        runs.setdefault(level, {}).setdefault(d, []).append(r)
    table = {}
    for level, by in runs.items():
        table[level] = {}
        for d, rs in by.items():
            table[level][d] = summary(rs)
            table[level][d]["runs_detail"] = rs

    order = list(levels)
    png = chart_svg(order, table, bot, os.path.splitext(args.out)[0] + ".png")
    lines = ["# Balance", "",
             "Written by `tools/levels/balance-report.py` from the game's own reports: each level's winning",
             "script (`tests/scenarios/mapN-win.txt`) played at seeds 1 to %d at each difficulty." % args.seeds,
             "Wins: of the seeds; health: the median and the least kept (0 for a loss); stars: of the median",
             "run; crystals: what a first win at those stars pays (%s for the first, second and third star)"
             % ", ".join(map(str, STAR_CRYSTALS)),
             "with the kills' drops (median) after the plus. The bot's best: the least and the median health",
             "the plan the bot found for the level at that difficulty keeps over the seeds, and its wins",
             "(from `tools/levels/bot-best.json`, written by the bot's searches).", "",
             "![health kept at normal, level by level](%s)" % png, "",
             "| level | " + " | ".join("%s wins | health (median, least) | stars | crystals" % d for d in DIFFICULTIES)
             + " | " + " | ".join("bot's best, %s" % d for d in DIFFICULTIES) + " |",
             "|---|" + "---|---|---|---|" * len(DIFFICULTIES) + "---|" * len(DIFFICULTIES)]
    for level in order:
        cells = []
        for d in DIFFICULTIES:
            s = table[level][d]
            cells.append("%d/%d | %g, %d | %d | %d + %g" % (s["wins"], s["runs"], s["median"], s["least"], s["stars"],
                                                          s["star_crystals"], s["drops"]))
        cells += [bot_cell(bot.get(level, {}).get(d)) for d in DIFFICULTIES]
        lines.append("| %d | %s |" % (level + 1, " | ".join(cells)))
    lines += ["", "Per island (levels 1–9, 10–18, 19–27); the bot's best: the median over the island's levels of",
              "the least health kept, the island's least, and the wins:", "",
              "| island | " + " | ".join("%s wins | median health | least health | crystals at the median stars" % d
                                          for d in DIFFICULTIES)
              + " | " + " | ".join("bot's best, %s" % d for d in DIFFICULTIES) + " |",
              "|---|" + "---|---|---|---|" * len(DIFFICULTIES) + "---|" * len(DIFFICULTIES)]
    for island in range(3):
        ids = [l for l in order if l // LEVELS_PER_ISLAND == island]
        if not ids:
            continue
        cells = []
        for d in DIFFICULTIES:
            wins = sum(table[l][d]["wins"] for l in ids)
            total = sum(table[l][d]["runs"] for l in ids)
            healths = [r["health"] for l in ids for r in table[l][d]["runs_detail"]]
            crystals = sum(table[l][d]["star_crystals"] for l in ids)
            cells.append("%d/%d | %g | %d | %d" % (wins, total, statistics.median(healths), min(healths), crystals))
        for d in DIFFICULTIES:
            entries = [bot[l][d] for l in ids if d in bot.get(l, {})]
            if not entries:
                cells.append("–")
                continue
            cells.append("%g, %d (%d/%d)" % (statistics.median(e["least"] for e in entries),
                                             min(e["least"] for e in entries), sum(e["wins"] for e in entries),
                                             sum(e["runs"] for e in entries)))
        lines.append("| %d | %s |" % (island + 1, " | ".join(cells)))
    lines += campaign_lines(order, table)
    with open(args.out + ".tmp", "w") as fh:
        fh.write("\n".join(lines) + "\n")
    os.replace(args.out + ".tmp", args.out)
    print("wrote %s and %s (%d runs)" % (args.out, png, len(jobs)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
