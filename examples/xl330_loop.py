"""Runs a 200 Hz loop on the XL330 servos with the ids 1 to 4: each cycle sends goals a little
around where the joints stood, then reads where they are.

make demo EXAMPLE=xl330_loop                                    on a simulated bus
make demo EXAMPLE=xl330_loop PORT=/dev/ttyUSB0                  on hardware, at 57,600 baud
make demo EXAMPLE=xl330_loop PORT=/dev/ttyUSB0 BAUD=1000000     at another rate

New XL330s all answer to the id 1, at 57,600 baud. Give them the ids 1 to 4 first, and since a
cycle's 112 bytes take 19 ms on the wire at 57,600 baud, which a 5 ms period cannot hold, the rate
1,000,000 too: docs/hardware.md tells how. A new XL330 also waits 500 µs before each reply, by
its maker's manual: set `return_delay_time` to 0 in the same way. On a USB adapter, set its latency
timer to 1 ms.
"""

import math
import sys
import time

import rotabus

IDS = [1, 2, 3, 4]
PERIOD = 0.005  # seconds
CYCLES = 200
AMPLITUDE = math.radians(3)
BAUDRATE = 57_600  # as the servos ship


def control(port, baudrate=BAUDRATE):
    try:
        bus = rotabus.Xl330PyController(port, baudrate=baudrate, timeout=0.2)
    except OSError as error:
        sys.exit(f"Could not open {port}: {error}. See docs/hardware.md.")
    if missing := [id for id in IDS if not bus.ping(id)]:
        sys.exit(
            f"No answer from the ids {missing} on {port} at {baudrate:,} baud. To look for them"
            f" at every id: make demo EXAMPLE=scan CLASS=Xl330PyController PORT={port}"
        )

    # Steps too, to put the goals back exactly: a position in radians can lose a step.
    steps = bus.sync_read_raw_present_position(IDS)
    home = bus.sync_read_present_position(IDS)
    torque = bus.sync_read_torque_enable(IDS)
    # The goals come before the torque, or a joint would jump to an old one.
    bus.sync_write_raw_goal_position(IDS, steps)
    bus.sync_write_torque_enable(IDS, [True] * len(IDS))
    late = 0
    try:
        deadline = time.monotonic()
        for cycle in range(CYCLES + 1):
            offset = AMPLITUDE * math.sin(math.tau * cycle / CYCLES)
            bus.sync_write_goal_position(IDS, [position + offset for position in home])
            positions = bus.sync_read_present_position(IDS)
            if cycle % 40 == 0:
                print(f"{cycle * PERIOD:.1f} s  positions", [round(p, 3) for p in positions])

            deadline += PERIOD
            if (pause := deadline - time.monotonic()) > 0:
                time.sleep(pause)
            else:
                late += 1
                deadline = time.monotonic()
    finally:
        bus.sync_write_raw_goal_position(IDS, steps)
        bus.sync_write_torque_enable(IDS, torque)
    print(f"{late} of {CYCLES + 1} cycles took longer than {PERIOD * 1000:.0f} ms")


def simulate():
    from simulator import SimulatedBus

    with SimulatedBus() as simulated:
        port = simulated.plug_in("v2", ids=IDS)
        for id, position in zip(IDS, [1024, 2048, 2048, 3072], strict=True):
            for address in (116, 132):  # goal_position, present_position
                simulated.set(id, address, position.to_bytes(4, "little"))
        simulated.follow(goal=116, present=132)
        control(port)


if __name__ == "__main__":
    if len(sys.argv) > 1:
        control(sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else BAUDRATE)
    else:
        simulate()
