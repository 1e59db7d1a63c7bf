"""What a call costs on XL330, beside a bare C loop that makes the same system calls, and beside
a plain extension that does the same work with no abstraction.

The three take turns on one pseudo-terminal, and each figure is a median over the rounds. The frames
are the simulator's, but a C loop plays them: its servos would be slower than the work measured.
"""

import ctypes
import importlib.util
import os
import subprocess
import sys
import time
from statistics import median

import rotabus

from simulator.frames import BROADCAST, FRAMINGS, READ, SYNC_READ, SYNC_WRITE

ROUNDS = 61
V2 = FRAMINGS["v2"]
PRESENT, GOAL, STEP_2048 = V2.fields(132, 4), V2.fields(116, 4), (2048).to_bytes(4, "little")
bare = ctypes.CDLL(sys.argv[1])
spec = importlib.util.spec_from_file_location("plain", sys.argv[2])
plain = importlib.util.module_from_spec(spec)
spec.loader.exec_module(plain)
cores = sorted(os.sched_getaffinity(0))


def microseconds_per_call(run, calls):
    """This thread's CPU time, and the wall time."""
    cpu, wall = time.thread_time(), time.perf_counter()
    run(calls)
    return (time.thread_time() - cpu) / calls * 1e6, (time.perf_counter() - wall) / calls * 1e6


def compare(title, loop, request, ids, first=b"", delay_us=0, calls=300, far_core=cores[0]):
    reply = b"".join(V2.status(id, STEP_2048) for id in ids)
    master, slave = os.openpty()
    if (far_side := os.fork()) == 0:
        os.close(slave)
        os.sched_setaffinity(0, [far_core])
        bare.far_side(master, len(first + request), reply, len(reply), delay_us)
        os._exit(0)
    controller = rotabus.Xl330PyController(os.ttyname(slave), 1_000_000, 10)
    # The controller has made the line raw, for the others too.
    plain.use(slave)

    def limit(calls):
        bare.bare_client(slave, calls, first, len(first), request, len(request), len(reply))

    def module(calls):
        loop(controller, calls)

    def anchor(calls):
        loop(plain, calls)

    runs, rounds = (module, anchor, limit), []
    for round in range(ROUNDS):
        order = runs[round % 3 :] + runs[: round % 3]
        times = {run: microseconds_per_call(run, calls) for run in order}
        (cpu, wall), (plain_cpu, _), (limit_cpu, limit_wall) = (times[run] for run in runs)
        ratios = cpu / limit_cpu, plain_cpu / limit_cpu
        rounds.append((cpu, plain_cpu, limit_cpu, *ratios, wall, limit_wall, wall / limit_wall))
    figures = "".join(f"{median(column):9.2f}" for column in zip(*rounds, strict=True))
    print(f"{title:30}{figures}", flush=True)

    controller = None
    os.close(slave)
    os.close(master)
    os.waitpid(far_side, 0)


def read(title, **options):
    def loop(controller, calls):
        for _ in range(calls):
            controller.read_present_position(1)

    compare(title, loop, V2.request(1, READ, PRESENT), [1], **options)


def sync_read(count, **options):
    ids = list(range(1, count + 1))

    def loop(controller, calls):
        for _ in range(calls):
            controller.sync_read_present_position(ids)

    request = V2.request(BROADCAST, SYNC_READ, PRESENT + bytes(ids))
    compare(f"sync read, {count} servos", loop, request, ids, **options)


def sync_write(count, **options):
    ids, goals = list(range(1, count + 1)), [0.0] * count

    def loop(controller, calls):
        for _ in range(calls):
            controller.sync_write_goal_position(ids, goals)

    entries = b"".join(bytes([id]) + STEP_2048 for id in ids)
    request = V2.request(BROADCAST, SYNC_WRITE, GOAL + entries)
    # Nothing answers.
    compare(f"sync write, {count} servos", loop, request, [], **options)


def cycle(count, **options):
    ids, goals = list(range(1, count + 1)), [0.0] * count

    def loop(controller, calls):
        for _ in range(calls):
            controller.sync_write_goal_position(ids, goals)
            controller.sync_read_present_position(ids)

    entries = b"".join(bytes([id]) + STEP_2048 for id in ids)
    first = V2.request(BROADCAST, SYNC_WRITE, GOAL + entries)
    request = V2.request(BROADCAST, SYNC_READ, PRESENT + bytes(ids))
    compare(f"cycle, {count} servos", loop, request, ids, first, **options)


def import_times():
    """rotabus imports logging, so that is loaded first and each gets its own time."""
    code = """if True:
        from time import perf_counter as now
        start = now(); import logging; middle = now(); import rotabus
        print((middle - start) * 1e3, (now() - middle) * 1e3)"""
    runs = [subprocess.check_output([sys.executable, "-c", code]).split() for _ in range(21)]
    runs = [(float(logging), float(own), float(own) / float(logging)) for logging, own in runs]
    logging, own, ratio = map(median, zip(*runs, strict=True))
    print(f"\nimport: {own:.2f} ms, beside {logging:.2f} ms for logging: {ratio:.2f}")
    print(f"size: {os.path.getsize(rotabus.__file__) / 1024:.0f} KiB")


os.sched_setaffinity(0, cores[:1])
groups = (" CPU, µs ", 27), (" ÷ bare ", 18), (" wall, µs ", 18), (" ÷ bare ", 9)
print(f"{'':30}" + "".join(f" {name:-^{width - 1}}" for name, width in groups))
columns = "rotabus", "plain", "bare", "rotabus", "plain", "rotabus", "bare", "rotabus"
print(f"{'per call':30}" + "".join(f"{column:>9}" for column in columns))
# Waking another core can cost more than all the rest, which flatters the ratios.
for place, core in ("the same core", cores[0]), ("another core", cores[-1]):
    print(f"\nThe far side on {place}:")
    read("read", far_core=core)
    sync_read(12, far_core=core)
    sync_write(12, far_core=core)
    cycle(12, far_core=core)
    read("read, reply after 1 ms", far_core=core, delay_us=1000, calls=30)
print("\nBy the number of servos, on the same core:")
for count in 1, 25, 50, 100, 150, 200:
    cycle(count)
import_times()
