"""Sways the STS3215 servos that answer, of the ids 1 to 6, by five degrees around where they stand.
New ones all answer to the id 1: give each its own id first, as docs/hardware.md tells.

make demo                                   on a simulated bus, where the ids 1 to 3 answer
make demo PORT=/dev/ttyUSB0                 on hardware, at the 1,000,000 baud STS3215s ship at
make demo PORT=/dev/ttyUSB0 BAUD=500000     at another rate
"""

import math
import sys
import time

import rotabus

AMPLITUDE = 57  # steps, of 4096 in a turn
CYCLES = 40
BAUDRATE = 1_000_000  # as the servos ship


def sway(port, baudrate=BAUDRATE):
    try:
        bus = rotabus.Sts3215PyController(port, baudrate=baudrate, timeout=0.2)
    except OSError as error:
        sys.exit(f"Could not open {port}: {error}. See docs/hardware.md.")
    ids = [id for id in range(1, 7) if bus.ping(id)]
    if not ids:
        sys.exit(
            f"No servo of the ids 1 to 6 answers on {port} at {baudrate:,} baud. To look for them"
            f" at every id: make demo EXAMPLE=scan CLASS=Sts3215PyController PORT={port}"
        )

    home = bus.sync_read_present_position(ids)
    torque = bus.sync_read_torque_enable(ids)
    # The goals come before the torque, or a joint would jump to an old one.
    bus.sync_write_raw_goal_position(ids, home)
    bus.sync_write_torque_enable(ids, [True] * len(ids))
    try:
        for cycle in range(CYCLES + 1):
            offset = round(AMPLITUDE * math.sin(math.tau * cycle / CYCLES))
            goals = [min(max(position + offset, 0), 4095) for position in home]
            bus.sync_write_raw_goal_position(ids, goals)
            time.sleep(0.05)
            print("goals", goals, " positions", bus.sync_read_present_position(ids))
    finally:
        bus.sync_write_raw_goal_position(ids, home)
        bus.sync_write_torque_enable(ids, torque)


def simulate():
    from simulator import SimulatedBus

    with SimulatedBus() as simulated:
        port = simulated.plug_in("feetech", ids=[1, 2, 3])
        for id, position in {1: 1200, 2: 2048, 3: 3000}.items():
            for address in (42, 56):
                simulated.set(id, address, position.to_bytes(2, "little"))
        simulated.follow(goal=42, present=56)
        sway(port)


if __name__ == "__main__":
    if len(sys.argv) > 1:
        sway(sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else BAUDRATE)
    else:
        simulate()
