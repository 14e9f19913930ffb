#!/usr/bin/env python3
"""The economy report: plots and one Markdown page from the simulator's CSV.

    report.py OUT                      one profile's folder (days.csv, runs.csv, meta.txt)
    report.py --compare PAGE DIR...    one page over several profiles' folders

Plots are drawn with matplotlib (Debian: python3-matplotlib) into PNG files
beside the page.
"""
import csv
import os
import sys
from collections import defaultdict

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
import matplotlib.ticker  # noqa: E402

RUNNERS = [1000, 1001, 1002, 1003]
RUNNER_NAMES = {1000: "Tavo", 1001: "Keffa", 1002: "Wendo", 1003: "Ulgar"}
LEVELS_ASKED = [1, 10, 20]


def read_csv(path):
    with open(path, newline="") as f:
        return [{k: num(v) for k, v in row.items()} for row in csv.DictReader(f)]


def num(text):
    try:
        return int(text)
    except ValueError:
        try:
            return float(text)
        except ValueError:
            return text


def read_meta(folder):
    meta = {}
    path = os.path.join(folder, "meta.txt")
    if os.path.exists(path):
        for line in open(path):
            key, _, value = line.partition(":")
            meta[key.strip()] = value.strip()
    return meta


class Life:
    def __init__(self, folder):
        self.folder = folder
        self.days = read_csv(os.path.join(folder, "days.csv"))
        self.runs = read_csv(os.path.join(folder, "runs.csv"))
        self.meta = read_meta(folder)
        self.name = self.meta.get("profile", os.path.basename(folder.rstrip("/"))).split(" ")[0]

    def day_of_runner(self, code):
        for row in self.days:
            if row["lvl_%d" % code] > 0:
                return row["day"]
        return None

    def day_of_runner_count(self, count):
        for row in self.days:
            if row["runners"] >= count:
                return row["day"]
        return None

    def gold_by_level(self):
        by = defaultdict(list)
        for run in self.runs:
            by[run["player_level"]].append(run["gold"])
        return by

    def gold_by_speed(self):
        by = defaultdict(list)
        for run in self.runs:
            by[run["speed_level"]].append(run["gold"])
        return by


def mean(values):
    return sum(values) / len(values) if values else None


def save(fig, folder, name):
    path = os.path.join(folder, name)
    fig.tight_layout()
    fig.savefig(path, dpi=90)
    plt.close(fig)
    return name


def plot_gold_level(lives, folder, name):
    fig, ax = plt.subplots(figsize=(8, 4.2))
    ax2 = ax.twinx()
    for i, life in enumerate(lives):
        colour = "C%d" % i
        days = [r["day"] for r in life.days]
        ax.plot(days, [r["gold"] for r in life.days], color=colour, label="%s gold" % life.name)
        ax2.plot(days, [r["level"] for r in life.days], color=colour, linestyle="--", label="%s level" % life.name)
    ax.set_xlabel("day")
    ax.set_ylabel("gold at the end of the day (solid)")
    ax2.set_ylabel("player level (dashed)")
    ax.set_title("Gold and level over days")
    lines = ax.get_legend_handles_labels()
    lines2 = ax2.get_legend_handles_labels()
    ax.legend(lines[0] + lines2[0], lines[1] + lines2[1], fontsize=8, loc="upper left")
    ax.grid(alpha=0.3)
    return save(fig, folder, name)


def plot_runners(lives, folder, name):
    fig, ax = plt.subplots(figsize=(8, 3.6))
    width = 0.8 / max(1, len(lives))
    days_max = max(len(l.days) for l in lives)
    for i, life in enumerate(lives):
        xs, hs, labels = [], [], []
        for k, code in enumerate(RUNNERS[1:]):
            day = life.day_of_runner(code)
            xs.append(k + i * width)
            hs.append(day if day else 0)
            labels.append(str(day) if day else "not in %d" % len(life.days))
        bars = ax.bar(xs, hs, width=width, label=life.name, color="C%d" % i)
        for bar, label in zip(bars, labels):
            ax.annotate(label, (bar.get_x() + bar.get_width() / 2, bar.get_height()), ha="center",
                        va="bottom", fontsize=8)
    ax.set_xticks([k + width * (len(lives) - 1) / 2 for k in range(3)])
    ax.set_xticklabels(["%s (%d)" % (RUNNER_NAMES[c], c) for c in RUNNERS[1:]])
    ax.set_ylabel("day bought")
    ax.set_ylim(0, days_max + 3)
    ax.set_title("Days to each runner (no bar: not bought in the days simulated)")
    ax.legend(fontsize=8)
    return save(fig, folder, name)


def plot_gold_per_run(lives, folder, name):
    fig, (left, right) = plt.subplots(1, 2, figsize=(9, 3.8))
    for i, life in enumerate(lives):
        colour = "C%d" % i
        by_level = life.gold_by_level()
        levels = sorted(by_level)
        left.scatter([r["player_level"] for r in life.runs], [r["gold"] for r in life.runs], s=4,
                     alpha=0.25, color=colour)
        left.plot(levels, [mean(by_level[l]) for l in levels], color=colour, marker="o", label=life.name)
        by_speed = life.gold_by_speed()
        speeds = sorted(by_speed)
        right.plot(speeds, [mean(by_speed[s]) for s in speeds], color=colour, marker="o", label=life.name)
    left.set_xlabel("player level at the run's start")
    left.set_ylabel("gold from the run (dots: runs, line: mean)")
    left.set_title("Gold per run against level")
    right.set_xlabel("highest speed level of the run")
    right.set_ylabel("mean gold from the run")
    right.set_title("Gold per run against speed level")
    for ax in (left, right):
        ax.xaxis.set_major_locator(matplotlib.ticker.MaxNLocator(integer=True))
        ax.grid(alpha=0.3)
        ax.legend(fontsize=8)
    return save(fig, folder, name)


def plot_potions(lives, folder, name):
    fig, ax = plt.subplots(figsize=(8, 3.6))
    width = 0.8 / max(1, len(lives))
    for i, life in enumerate(lives):
        days = [r["day"] + i * width for r in life.days]
        ax.bar(days, [r["wait_minutes"] for r in life.days], width=width, color="C%d" % i,
               label="%s: minutes waited" % life.name)
        ax.plot([r["day"] + i * width for r in life.days], [r["potions_short"] * 10 for r in life.days],
                linestyle="none", marker="x", color="C%d" % i, label="%s: runs started short x10" % life.name)
    ax.set_xlabel("day")
    ax.set_ylabel("minutes waited for potions")
    ax.set_title("Waiting for potions")
    ax.legend(fontsize=8)
    ax.grid(alpha=0.3)
    return save(fig, folder, name)


def plot_abilities(life, folder, name):
    fig, ax = plt.subplots(figsize=(8, 3.4))
    days = [r["day"] for r in life.days]
    for code in RUNNERS:
        ax.plot(days, [r["lvl_%d" % code] for r in life.days], marker=".", label=RUNNER_NAMES[code])
    ax.set_xlabel("day")
    ax.set_ylabel("ability level (0: not owned)")
    ax.set_ylim(-0.3, 10.3)
    ax.set_title("Runners' ability levels")
    ax.legend(fontsize=8)
    ax.grid(alpha=0.3)
    return save(fig, folder, name)


def answers(life):
    lines = []
    second = life.day_of_runner_count(2)
    lines.append("- **Days to the second runner:** %s." % (
        "day %d" % second if second else "not within the %d days simulated" % len(life.days)))
    by_level = life.gold_by_level()
    parts = []
    for level in LEVELS_ASKED:
        values = by_level.get(level)
        parts.append("level %d: %s" % (level, "%.0f (%d runs)" % (mean(values), len(values)) if values
                                      else "not reached"))
    lines.append("- **Gold per run:** " + "; ".join(parts) + ".")
    short = sum(r["potions_short"] for r in life.days)
    waited = sum(r["wait_minutes"] for r in life.days)
    bought = sum(r["spent_potions"] for r in life.days) // 500
    short_days = sum(1 for r in life.days if r["potions_short"] > 0)
    runs = sum(r["runs"] for r in life.days)
    if short == 0:
        verdict = "no: the player never found the potions empty"
    else:
        verdict = ("yes, %d times in %d runs the potions were empty (on %d of %d days): %d minutes waited, "
                   "%d potions bought for gold" % (short, runs, short_days, len(life.days), waited, bought))
    lines.append("- **Do potions cap play?** " + verdict + ".")
    return lines


def single(folder):
    life = Life(folder)
    pictures = [
        plot_gold_level([life], folder, "gold-level.png"),
        plot_runners([life], folder, "runners.png"),
        plot_gold_per_run([life], folder, "gold-per-run.png"),
        plot_potions([life], folder, "potions.png"),
        plot_abilities(life, folder, "abilities.png"),
    ]
    last = life.days[-1]
    spent = {k: sum(r["spent_" + k] for r in life.days) for k in ("runners", "levels", "boosters", "potions")}
    # Runs and quests are the only sources of gold: what the day's change
    # holds beyond the runs' gold and the spending came from quest rewards.
    quest_gold = last["gold"] - sum(r["run_gold"] for r in life.days) + sum(spent.values())
    page = ["# Economy: %s, %d days" % (life.name, len(life.days)), ""]
    page += ["%s: %s  " % (k, v) for k, v in life.meta.items()]
    page += ["", "## Answers", ""] + answers(life)
    page += ["", "## At the end", "",
             "level %d, gold %d, gems %d, %d runners, %d runs (%d m in all, best %d m), %d quests claimed." % (
                 last["level"], last["gold"], last["gems"], last["runners"], last["runs_total"],
                 sum(r["meters"] for r in life.days), last["best_meters"], last["quests_claimed_total"]),
             "Gold earned by runs: %d, by quest rewards: %d; spent on runners %d, ability levels %d, "
             "boosters %d, potions %d." % (
                 sum(r["run_gold"] for r in life.days), quest_gold, spent["runners"], spent["levels"],
                 spent["boosters"], spent["potions"]),
             ""]
    for picture in pictures:
        page += ["![%s](%s)" % (picture[:-4], picture), ""]
    with open(os.path.join(folder, "report.md"), "w") as f:
        f.write("\n".join(page))


def compare(page_path, folders):
    lives = [Life(f) for f in folders]
    folder = os.path.dirname(os.path.abspath(page_path))
    pictures = [
        plot_gold_level(lives, folder, "compare-gold-level.png"),
        plot_runners(lives, folder, "compare-runners.png"),
        plot_gold_per_run(lives, folder, "compare-gold-per-run.png"),
        plot_potions(lives, folder, "compare-potions.png"),
    ]
    page = ["# Economy of the three committed players", ""]
    page += ["| profile | days | runs | level at the end | second runner | %s | gold per run at level %s |" % (
        " | ".join("%s (%d)" % (RUNNER_NAMES[c], c) for c in RUNNERS[1:]), " / ".join(map(str, LEVELS_ASKED))),
        "|---|---|---|---|---|---|---|---|---|"]
    for life in lives:
        by_level = life.gold_by_level()
        gold = " / ".join("%.0f" % mean(by_level[l]) if by_level.get(l) else "-" for l in LEVELS_ASKED)
        second = life.day_of_runner_count(2)
        runners = " | ".join("day %d" % d if d else "-" for d in (life.day_of_runner(c) for c in RUNNERS[1:]))
        page.append("| [%s](%s/report.md) | %d | %d | %d | %s | %s | %s |" % (
            life.name, os.path.relpath(life.folder, folder), len(life.days), life.days[-1]["runs_total"],
            life.days[-1]["level"], "day %d" % second if second else "-", runners, gold))
    page.append("")
    for life in lives:
        page += ["## %s" % life.name, ""] + answers(life) + [""]
        page += ["%s: %s  " % (k, v) for k, v in life.meta.items() if k in ("date", "build", "seed", "seconds")]
        page.append("")
    for picture in pictures:
        page += ["![%s](%s)" % (picture[:-4], picture), ""]
    with open(page_path, "w") as f:
        f.write("\n".join(page))


def main(argv):
    if len(argv) >= 3 and argv[1] == "--compare":
        compare(argv[2], argv[3:])
    elif len(argv) == 2:
        single(argv[1])
    else:
        print(__doc__, file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
