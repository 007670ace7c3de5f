"""The writers every content script shares: each script keeps to its own entries in the shared files."""
import json
import os


def write_json(path, document):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(document, f, indent=2)
        f.write("\n")


def splice(path, marks, entries, closing):
    # Every other line stays as it is: ours are the lines holding one of `marks` (a script's bundles), one
    # entry a line, at the end of the list that the first line reading `closing` closes.
    with open(path) as f:
        lines = [line for line in f.read().split("\n") if not any(m in line for m in marks)]
    if not entries:
        # Nothing of ours: the entry before the closing line loses the comma that led to ours.
        end = next(i for i, line in enumerate(lines) if line.strip() == closing)
        lines[end - 1] = lines[end - 1].rstrip().rstrip(",")
        with open(path, "w") as f:
            f.write("\n".join(lines))
