"""User-space instructions per call on XL330, for rotabus and for the plain extension.

    PYTHONPATH=. build/venv/bin/python benchmarks/instructions.py build/bare.so build/plain.so

Callgrind counts the client alone: a Python process that makes the calls in a loop. The far side is
bare.c's, in a process of its own that is started by exec, so that it runs natively and each reply
arrives whole. Each client runs twice, for SHORT and for LONG calls, and a call costs the difference
of the two totals over LONG - SHORT: start-up, imports and the first calls cancel out.
"""

import os
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

from simulator.frames import BROADCAST, FRAMINGS, READ, SYNC_READ, SYNC_WRITE

SHORT, LONG = 1000, 2000  # as many digits, so that the two command lines are as long
V2 = FRAMINGS["v2"]
PRESENT, GOAL, STEP_2048 = V2.fields(132, 4), V2.fields(116, 4), (2048).to_bytes(4, "little")
bare, plain = sys.argv[1:3]

CLIENT = """if True:
    import importlib.util, os, sys, tty

    name, work, count, calls, port, plain = sys.argv[1:]
    if name == "rotabus":
        import rotabus

        servos = rotabus.Xl330PyController(port, 1_000_000, 10)
    else:
        spec = importlib.util.spec_from_file_location("plain", plain)
        servos = importlib.util.module_from_spec(spec)
        spec.loader.exec_module(servos)
        fd = os.open(port, os.O_RDWR | os.O_NOCTTY)
        tty.setraw(fd)
        servos.use(fd)
    ids, goals = list(range(1, int(count) + 1)), [0.0] * int(count)

    def read(servos, calls):
        for _ in range(calls):
            servos.read_present_position(1)

    def sync_read(servos, calls):
        for _ in range(calls):
            servos.sync_read_present_position(ids)

    def sync_write(servos, calls):
        for _ in range(calls):
            servos.sync_write_goal_position(ids, goals)

    def both(servos, calls):
        for _ in range(calls):
            servos.sync_write_goal_position(ids, goals)
            servos.sync_read_present_position(ids)

    globals()[work](servos, int(calls))
"""

FAR_SIDE = """if True:
    import ctypes, sys

    bare, fd, request_size, reply = sys.argv[1:]
    reply = bytes.fromhex(reply)
    ctypes.CDLL(bare).far_side(int(fd), int(request_size), reply, len(reply), 0)
"""


def frames(work, count):
    """What one call sends, and what comes back."""
    ids = list(range(1, count + 1))
    reply = b"".join(V2.status(id, STEP_2048) for id in ids)
    if work == "read":
        return V2.request(1, READ, PRESENT), reply
    sync_read = V2.request(BROADCAST, SYNC_READ, PRESENT + bytes(ids))
    entries = b"".join(bytes([id]) + STEP_2048 for id in ids)
    sync_write = V2.request(BROADCAST, SYNC_WRITE, GOAL + entries)
    return {"sync_read": (sync_read, reply), "sync_write": (sync_write, b""),
            "both": (sync_write + sync_read, reply)}[work]  # fmt: skip


def instructions(name, work, count, calls):
    """All that the client runs, from start to exit."""
    request, reply = frames(work, count)
    master, slave = os.openpty()
    far_side = [sys.executable, "-c", FAR_SIDE, bare, str(master), str(len(request)), reply.hex()]
    far_side = subprocess.Popen(far_side, pass_fds=[master])
    os.close(master)
    with tempfile.TemporaryDirectory() as directory:
        out = os.path.join(directory, "callgrind.out")
        client = [sys.executable, "-c", CLIENT, name, work, str(count), str(calls)]
        command = ["valgrind", "--tool=callgrind", "--trace-children=no",
                   f"--callgrind-out-file={out}", *client, os.ttyname(slave), plain]  # fmt: skip
        # The same hashes and no byte code written, so that the two runs do the same work.
        env = os.environ | {"PYTHONHASHSEED": "0", "PYTHONDONTWRITEBYTECODE": "1"}
        run = subprocess.run(command, env=env, capture_output=True, text=True)
        # The far side reads until the line is hung up.
        os.close(slave)
        far_side.wait()
        if run.returncode != 0:
            sys.exit(f"{name} {work} {count}:\n{run.stderr}")
        with open(out) as lines:
            return next(int(line.split()[1]) for line in lines if line.startswith("summary:"))


def per_call(name, work, count):
    short, long = (instructions(name, work, count, calls) for calls in (SHORT, LONG))
    return (long - short) / (LONG - SHORT)


works = [
    ("read_present_position(1)", "read", 1),
    ("sync_read_present_position, 12", "sync_read", 12),
    ("sync_write_goal_position, 12", "sync_write", 12),
    ("both, 12 servos", "both", 12),
    ("both, 100 servos", "both", 100),
]
with ThreadPoolExecutor(len(os.sched_getaffinity(0))) as pool:
    figures = {
        (title, name): pool.submit(per_call, name, work, count)
        for title, work, count in works
        for name in ("plain", "rotabus")
    }
    print(f"{'instructions per call':34}{'plain':>10}{'rotabus':>10}{'ratio':>10}")
    for title, _, _ in works:
        ours, theirs = figures[title, "rotabus"].result(), figures[title, "plain"].result()
        print(f"{title:34}{theirs:10,.0f}{ours:10,.0f}{ours / theirs:10.2f}", flush=True)
