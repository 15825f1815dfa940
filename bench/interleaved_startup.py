#!/usr/bin/env python3
"""Start-up times of several commands, measured in interleaved rounds.

hyperfine runs one command after the other, so a change in the machine's load during the
measurement falls on one command more than the other. Here every round runs each command once, in
a fresh random order, and the medians and minima of all rounds are compared. The first command is
the floor the others are compared with.

Each time is the whole process, from just before the command is started to its exit. With
--first-paint, each command must also write "first-paint-ns N" to standard output (the windows of
bench/ do with CHALLENGES_QUIT_WHEN_SHOWN set, N being CLOCK_MONOTONIC at the end of their first
paint), and the time to that stamp is reported beside the whole process: it leaves out the
window's teardown and whatever the event loop runs between the first paint and the exit.

usage: interleaved_startup.py [--first-paint] ROUNDS COMMAND [COMMAND...]
       (each COMMAND one quoted string)
"""

import random
import shlex
import statistics
import subprocess
import sys
import time

WARM_UP_ROUNDS = 10
STAMP_WORD = b"first-paint-ns"


def run_once(argv, first_paint):
    """The whole process's time, and with first_paint the time to the stamp it printed."""
    start = time.clock_gettime_ns(time.CLOCK_MONOTONIC)
    if not first_paint:
        subprocess.run(argv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        return (time.clock_gettime_ns(time.CLOCK_MONOTONIC) - start) * 1e-9, None
    done = subprocess.run(argv, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, check=True)
    whole = (time.clock_gettime_ns(time.CLOCK_MONOTONIC) - start) * 1e-9
    for line in done.stdout.splitlines():
        words = line.split()
        if len(words) == 2 and words[0] == STAMP_WORD:
            paint = (int(words[1]) - start) * 1e-9
            # A stamp outside the run is of another clock or another run.
            if not 0 < paint <= whole:
                sys.exit(f"first paint at {paint * 1e3:.2f} ms of a {whole * 1e3:.2f} ms run: "
                         f"{shlex.join(argv)}")
            return whole, paint
    sys.exit(f"no '{STAMP_WORD.decode()} N' line from: {shlex.join(argv)}")


def report(title, commands, times):
    floor_median = statistics.median(times[0])
    floor_min = min(times[0])
    print(title)
    print(f"{'command':<50} {'median ms':>10} {'min ms':>8} {'x median':>9} {'x min':>6}")
    for command, samples in zip(commands, times):
        median = statistics.median(samples)
        least = min(samples)
        print(f"{command:<50} {median * 1e3:10.2f} {least * 1e3:8.2f} "
              f"{median / floor_median:9.2f} {least / floor_min:6.2f}")


def main():
    arguments = sys.argv[1:]
    first_paint = bool(arguments) and arguments[0] == "--first-paint"
    if first_paint:
        arguments = arguments[1:]
    if len(arguments) < 2:
        sys.exit(__doc__)
    rounds = int(arguments[0])
    names = arguments[1:]
    commands = [shlex.split(command) for command in names]
    wholes = [[] for _ in commands]
    paints = [[] for _ in commands]
    order = list(range(len(commands)))
    for round_index in range(WARM_UP_ROUNDS + rounds):
        random.shuffle(order)
        for index in order:
            whole, paint = run_once(commands[index], first_paint)
            if round_index >= WARM_UP_ROUNDS:
                wholes[index].append(whole)
                paints[index].append(paint)
    if first_paint:
        report("## To the first paint (the stamp)", names, paints)
        print()
        report("## The whole process", names, wholes)
    else:
        report("## The whole process", names, wholes)


if __name__ == "__main__":
    main()
