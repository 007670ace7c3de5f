#!/usr/bin/env python3
"""Checks that the folders of game/ include downward only, in the order game/LAYERS gives (lowest first).

  tools/layering.py            fails, naming file, line and include, for every include of a higher folder's
                               header from a lower folder, and for a folder of game/ missing from the order
  tools/layering.py --report   prints the same and exits 0, while the last upward includes are being removed
  --root DIR                   checks the tree at DIR instead of this repository
"""
import argparse
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*["<]game/([^/">]+)/[^">]*[">]')
SOURCES = (".h", ".hpp", ".cpp", ".inl")


def read_order(path):
    with open(path) as f:
        names = [line.split("#", 1)[0].strip() for line in f]
    return [n for n in names if n]


def check(root):
    """Every fault, one line each: "file:line: what"."""
    game = os.path.join(root, "game")
    order_path = os.path.join(game, "LAYERS")
    if not os.path.exists(order_path):
        return ["game/LAYERS: missing: it gives the order of the folders of game/"]
    order = read_order(order_path)
    rank = {name: i for i, name in enumerate(order)}
    faults = []
    folders = sorted(d for d in os.listdir(game) if os.path.isdir(os.path.join(game, d)))
    for name in folders:
        if name not in rank:
            faults.append("game/LAYERS: folder game/%s is missing from the order" % name)
    for name in order:
        if name not in folders:
            faults.append("game/LAYERS: %s is in the order but game/ has no such folder" % name)
    for folder in folders:
        for dirpath, dirnames, filenames in os.walk(os.path.join(game, folder)):
            dirnames.sort()
            for file_name in sorted(filenames):
                if not file_name.endswith(SOURCES):
                    continue
                path = os.path.join(dirpath, file_name)
                shown = os.path.relpath(path, root)
                with open(path, encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if not m:
                            continue
                        target = m.group(1)
                        include = line.strip()
                        if target not in rank:
                            if folder in rank:  # an unknown source folder is named once above
                                faults.append("%s:%d: %s: folder game/%s is missing from the order"
                                              % (shown, number, include, target))
                        elif folder in rank and rank[target] > rank[folder]:
                            faults.append("%s:%d: %s: %s is below %s" % (shown, number, include, folder, target))
    return faults


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--report", action="store_true", help="print the faults but exit 0")
    parser.add_argument("--root", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    args = parser.parse_args()
    faults = check(args.root)
    for fault in faults:
        print(fault)
    upward = sum(1 for fault in faults if " is below " in fault)
    print("layering: %d upward includes, %d other faults" % (upward, len(faults) - upward))
    return 0 if args.report or not faults else 1


if __name__ == "__main__":
    sys.exit(main())
