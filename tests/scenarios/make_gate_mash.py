#!/usr/bin/env python3
"""Writes parental_gate_mash.txt: a child mashes the year-of-birth gate in front of the home
screen's reset for ten minutes of the virtual clock (any key, delete too, 3 to 12 frames apart,
from a fixed seed) and stays out; a grown-up then waits out the lock and gets in at once.

Run it from anywhere; running it again writes the same file."""

import os

SEED = 2026
TEN_MINUTES = 10 * 60 * 60  # frames
KEYS = [str(d) for d in range(10)] + ["Delete"]
GATE = "ParentalGateAge(Clone)/Card/Keys/"
RESET_SCREEN = "GameManager/Canvas/GameUpdate(Clone)"
MASK = (1 << 64) - 1
HERE = os.path.dirname(os.path.abspath(__file__))


class Random:
    """xorshift64*: the same taps with any Python."""

    def __init__(self, seed):
        self.state = seed or 1

    def below(self, n):
        x = self.state
        x ^= x >> 12
        x ^= (x << 25) & MASK
        x ^= x >> 27
        self.state = x
        return (((x * 0x2545F4914F6CDD1D) & MASK) >> 32) % n


def script():
    lines = [
        "# Written by make_gate_mash.py; change that and run it instead of editing this file.",
        "# A child mashes the gate in front of the home screen's reset for ten virtual minutes and",
        "# stays out; a grown-up who comes next waits out the lock and gets in at the first try.",
        "set-time 2026-06-01T10:00:00",
        "frames 10",
        "seconds 7",
        "click Canvas/ContinueButton",
        "seconds 3",
        "expect-scene HomeScreen",
        "click Canvas/SettingsButtons/ResetButton",
        "frames 2",
        "expect-active " + GATE + "1",
        "expect-missing " + RESET_SCREEN,
    ]
    random = Random(SEED)
    frame = 0
    while frame < TEN_MINUTES:
        lines.append("click " + GATE + KEYS[random.below(len(KEYS))])
        gap = 3 + random.below(10)
        lines.append("frames %d" % (gap - 1))  # the click itself steps one frame
        frame += gap
    lines += [
        "expect-active " + GATE + "1",
        "expect-missing " + RESET_SCREEN,
        "screenshot gate_after_mashing.png",
        "seconds 120",
    ]
    lines += ["click " + GATE + d for d in "1987"]
    lines += [
        "seconds 2",
        "expect-missing " + GATE + "1",
        "expect-active " + RESET_SCREEN + "/Card/OkButton",
        "screenshot reset_offered.png",
        "quit",
    ]
    return "\n".join(lines) + "\n"


if __name__ == "__main__":
    with open(os.path.join(HERE, "parental_gate_mash.txt"), "w", newline="\n") as out:
        out.write(script())
