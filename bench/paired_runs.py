#!/usr/bin/env python3
"""CPU time of two commands run in turn, pair by pair.

Each round runs A then B (the order alternating from round to round), each as a whole process with
its output thrown away, and takes the CPU time (user + system) that the system accounted to each.
The ratio A/B is taken within each pair, so that a change in the machine's load during the
measurement moves both sides of a ratio alike. Prints the median CPU seconds of each command and
the median, minimum and maximum of the ratios.

usage: paired_runs.py ROUNDS COMMAND_A COMMAND_B   (each COMMAND one quoted string)
"""

import os
import shlex
import statistics
import subprocess
import sys

WARM_UP_ROUNDS = 2


def cpu_seconds(argv):
    with subprocess.Popen(argv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL) as child:
        _, status, usage = os.wait4(child.pid, 0)
        child.returncode = os.waitstatus_to_exitcode(status)
    if child.returncode != 0:
        sys.exit(f"{shlex.join(argv)} ended with status {child.returncode}")
    return usage.ru_utime + usage.ru_stime


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    rounds = int(sys.argv[1])
    commands = [shlex.split(command) for command in sys.argv[2:]]
    times = [[], []]
    for round_index in range(WARM_UP_ROUNDS + rounds):
        order = (0, 1) if round_index % 2 == 0 else (1, 0)
        pair = [0.0, 0.0]
        for index in order:
            pair[index] = cpu_seconds(commands[index])
        if round_index >= WARM_UP_ROUNDS:
            times[0].append(pair[0])
            times[1].append(pair[1])
    ratios = [a / b for a, b in zip(*times)]
    for name, samples in zip("AB", times):
        print(f"{name}: {statistics.median(samples):.3f} s median CPU  ({sys.argv[2 + 'AB'.index(name)]})")
    print(f"A/B: {statistics.median(ratios):.2f} median ({min(ratios):.2f}-{max(ratios):.2f}) "
          f"over {rounds} pairs")


if __name__ == "__main__":
    main()
