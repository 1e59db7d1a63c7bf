"""Finds the servos on a bus: pings every id at each baud rate, and prints each that answers, with
its model number. The ids go from 0 to 252 under Protocol 2.0, and to 253 under the others.

make demo EXAMPLE=scan                                                on a simulated bus
make demo EXAMPLE=scan CLASS=Xl330PyController PORT=/dev/ttyUSB0      at the rate XL330s ship at
make demo EXAMPLE=scan CLASS=Xl330PyController PORT=/dev/ttyUSB0 BAUD="57600 1000000"

Run directly, it takes the same: scan.py [CLASS PORT [BAUD ...]] [--timeout SECONDS].

An id that does not answer costs the whole timeout, so a scan takes about 254 timeouts for each
baud rate: 13 s at the 0.05 s given here, which an FTDI adapter left at its 16 ms latency needs.
With the adapter's latency timer at 1 ms, 0.01 s is enough from 57,600 baud up (about 3 s a rate).
"""

import argparse
import sys

import rotabus

# The baud rates that new servos of a class may answer at, by their makers' manuals. The gimbex
# actuators' are in their maker's manual, and must be given.
SHIPPED = {
    "AxPyController": [1_000_000],
    "MxPyController": [57_600, 1_000_000],  # the MX-28's 57,143, near enough, and the MX-12W's
    "Xl320PyController": [1_000_000],
    "Xl330PyController": [57_600],
    "Ze430VaRoruvurizo": [57_600],
    "Sts3215PyController": [1_000_000],
    "Sts3025BlPyController": [1_000_000],
    "Sm40BlPyController": [115_200, 1_000_000],  # its maker's text, then its table's baud row
    "Scs0009PyController": [1_000_000, 500_000],
}
PROTOCOL_2 = {"Xl320PyController", "Xl330PyController", "Ze430VaRoruvurizo"}
TIMEOUT = 0.05  # seconds


def scan(class_name, port, baudrate, timeout):
    """Prints the ids that answer at one rate, and gives how many did."""
    try:
        bus = getattr(rotabus, class_name)(port, baudrate=baudrate, timeout=timeout)
    except OSError as error:
        sys.exit(f"Could not open {port}: {error}. See docs/hardware.md.")
    # 253 is an id under Protocol 1.0 and Feetech, where only 254 is the broadcast id.
    ids = range(253 if class_name in PROTOCOL_2 else 254)
    # Feetech servos call the register `model`. SCS0009 sends it with its bytes swapped.
    read_model = getattr(bus, "read_model_number", None) or bus.read_model
    print(f"{class_name} on {port} at {baudrate:,} baud, about {len(ids) * timeout:.0f} s:")
    found = 0
    for id in ids:
        if bus.ping(id):
            found += 1
            try:
                print(f"  id {id}: model {read_model(id)[0]}")
            except RuntimeError as error:
                print(f"  id {id}: answers a ping, but reading its model failed: {error}")
    print(f"  {found} answered")
    return found


def main(arguments):
    if arguments.class_name is None:
        return simulate(arguments.timeout)
    if not hasattr(rotabus, arguments.class_name):
        sys.exit(f"rotabus has no class {arguments.class_name}.")
    if arguments.port is None:
        sys.exit("Give the port too.")
    baudrates = arguments.baudrates or SHIPPED.get(arguments.class_name)
    if not baudrates:
        sys.exit("Give the baud rate: the servos' maker's manual has the one they ship at.")
    found = 0
    for baudrate in baudrates:
        found += scan(arguments.class_name, arguments.port, baudrate, arguments.timeout)
    if not found:
        sys.exit("No servo answered: see the checklist in docs/hardware.md.")


def simulate(timeout):
    from simulator import SimulatedBus

    with SimulatedBus() as simulated:
        ids = [1, 2, 7]
        port = simulated.plug_in("v2", ids=ids)
        # The simulated servos are blank: give them a model number to report.
        for id in ids:
            simulated.set(id, 0, (1200).to_bytes(2, "little"))
        (baudrate,) = SHIPPED["Xl330PyController"]
        scan("Xl330PyController", port, baudrate, timeout)


if __name__ == "__main__":
    parser = argparse.ArgumentParser(description="Finds the servos on a bus.")
    parser.add_argument("class_name", nargs="?", metavar="CLASS", help="such as Xl330PyController")
    parser.add_argument(
        "port", nargs="?", metavar="PORT", help="such as /dev/ttyUSB0; none: a simulated bus"
    )
    parser.add_argument("baudrates", nargs="*", type=int, metavar="BAUD", help="each rate to try")
    parser.add_argument(
        "--timeout", type=float, default=TIMEOUT, metavar="SECONDS", help="for each id"
    )
    main(parser.parse_args())
