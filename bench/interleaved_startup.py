#!/usr/bin/env python3
"""Start-up times of several commands, measured in interleaved rounds.

hyperfine runs one command after the other, so a change in the machine's load during the
measurement falls on one command more than the other. Here every round runs each command once, in
a fresh random order, and the medians and minima of all rounds are compared. The first command is
the floor the others are compared with.

usage: interleaved_startup.py ROUNDS COMMAND [COMMAND...]   (each COMMAND one quoted string)
"""

import random
import shlex
import statistics
import subprocess
import sys
import time

WARM_UP_ROUNDS = 10


def run_once(argv):
    start = time.perf_counter()
    subprocess.run(argv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    return time.perf_counter() - start


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    rounds = int(sys.argv[1])
    commands = [shlex.split(command) for command in sys.argv[2:]]
    times = [[] for _ in commands]
    order = list(range(len(commands)))
    for round_index in range(WARM_UP_ROUNDS + rounds):
        random.shuffle(order)
        for index in order:
            elapsed = run_once(commands[index])
            if round_index >= WARM_UP_ROUNDS:
                times[index].append(elapsed)
    floor_median = statistics.median(times[0])
    floor_min = min(times[0])
    print(f"{'command':<50} {'median ms':>10} {'min ms':>8} {'x median':>9} {'x min':>6}")
    for command, samples in zip(sys.argv[2:], times):
        median = statistics.median(samples)
        least = min(samples)
        print(f"{command:<50} {median * 1e3:10.2f} {least * 1e3:8.2f} "
              f"{median / floor_median:9.2f} {least / floor_min:6.2f}")


if __name__ == "__main__":
    main()
