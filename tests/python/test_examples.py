import collections
import os
import re
import subprocess
import sys
import time
from pathlib import Path

import pytest
from models import XL330

from simulator.frames import FRAMINGS, PING, SYNC_WRITE

ROOT = Path(__file__).parents[2]


def python_blocks(document):
    return re.findall(r"```python\n(.*?)```", (ROOT / document).read_text(), re.DOTALL)


def test_readme_example(bus, capsys):
    port = bus.plug_in(XL330.protocol, [1, 2])
    bus.set(2, 132, (1024).to_bytes(4, "little"))
    (example,) = python_blocks("README.md")
    exec(example.replace("/dev/ttyUSB0", port), {})
    assert capsys.readouterr().out == "[-3.141592653589793, -1.5707963267948966]\n"
    assert (bus.get(2, 64, 1), bus.get(2, 116, 4).hex()) == (b"\1", "41040000")


def test_composite_values_example(bus):
    port = bus.plug_in("v1", [1, 2], numbered=True)
    bus.set(1, 32, b"twelve bytes")
    scope = {}
    for example in python_blocks("docs/composite-values.md"):
        exec(example.replace("/dev/ttyUSB0", port), scope)
    assert bus.get(2, 32, 12) == b"twelve bytes"
    assert bus.get(1, 10, 12).hex() == "0000803f" + "0000003f" * 2


def test_simulated_bus_example(capsys):
    (example,) = python_blocks("docs/simulated-bus.md")
    exec(example, {})
    halfway_twice = "[1.5707963267948966, 1.5707963267948966]\n[2560, 2560]\n[2304, 2304]\n"
    assert capsys.readouterr().out == halfway_twice


def test_sway_stays_near_home_and_restores_the_torque(bus, run_python):
    port = bus.plug_in("feetech", [1, 2, 3, 4, 5, 6])
    bus.set(1, 56, (2000).to_bytes(2, "little"))
    code = "import runpy; runpy.run_path('examples/sway.py', run_name='__main__')"
    lines = run_python(code, port, cwd=ROOT).splitlines()
    goals = [tuple(map(int, re.findall(r"-?\d+", line)[:2])) for line in lines]
    assert (min(goals), max(goals)) == ((1943, 0), (2057, 57))
    assert (bus.get(1, 42, 2), bus.get(1, 40, 1)) == (bus.get(1, 56, 2), b"\0")


def test_xl330_loop_stays_near_home_and_restores_goals_and_torque(bus, run_python):
    homes = {1: 3000, 2: 2048, 3: 100, 4: 4000}
    port = bus.plug_in("v2", list(homes))
    for id, position in homes.items():
        bus.set(id, 132, position.to_bytes(4, "little"))
    bus.set(4, 64, b"\1")
    code = "import runpy; runpy.run_path('examples/xl330_loop.py', run_name='__main__')"
    start = time.monotonic()
    run_python(code, port, cwd=ROOT)
    assert time.monotonic() - start > 1  # 200 cycles of 5 ms

    goals, pending = collections.defaultdict(list), bytearray(bus.received())
    while request := FRAMINGS["v2"].take_request(pending):
        _, instruction, params = request
        if instruction == SYNC_WRITE and params[:4].hex() == "74000400":
            for at in range(4, len(params), 5):
                goals[params[at]].append(int.from_bytes(params[at + 1 : at + 5], "little"))
    # Three degrees is 34.1 steps; each cycle sends goals, and so do the start and the end.
    assert {id: (min(sent), max(sent), len(sent)) for id, sent in goals.items()} == {
        1: (2965, 3034, 203),
        2: (2013, 2082, 203),
        3: (65, 134, 203),
        4: (3965, 4034, 203),
    }
    assert [bus.get(id, 116, 4) for id in homes] == [bus.get(id, 132, 4) for id in homes]
    assert [bus.get(id, 64, 1) for id in homes] == [b"\0", b"\0", b"\0", b"\1"]


@pytest.mark.parametrize(
    "protocol, class_name, rates, shown, last_id",
    [
        ("feetech", "Sm40BlPyController", [], ["115,200", "1,000,000"], 253),
        ("v1", "MxPyController", [], ["57,600", "1,000,000"], 253),
        ("v2", "Xl330PyController", ["1000000"], ["1,000,000"], 252),
    ],
)
def test_scan_pings_every_id_of_its_protocol_at_each_rate(
    bus, run_python, protocol, class_name, rates, shown, last_id
):
    port = bus.plug_in(protocol, [0, 9, 252, 253])
    model_at = 3 if protocol == "feetech" else 0
    for id, model in {0: 777, 9: 1, 252: 65535, 253: 5}.items():
        bus.set(id, model_at, model.to_bytes(2, "little"))
    code = "import runpy; runpy.run_path('examples/scan.py', run_name='__main__')"
    lines = run_python(code, class_name, port, *rates, "--timeout", "0.01", cwd=ROOT).splitlines()

    found = ["  id 0: model 777", "  id 9: model 1", "  id 252: model 65535"]
    found += ["  id 253: model 5", "  4 answered"] if last_id == 253 else ["  3 answered"]
    expected = []
    for rate in shown:
        expected += [f"{class_name} on {port} at {rate} baud, about 3 s:", *found]
    assert lines == expected
    pinged, pending = [], bytearray(bus.received())
    while request := FRAMINGS[protocol].take_request(pending):
        if request[1] == PING:
            pinged.append(request[0])
    assert pinged == [*range(last_id + 1)] * len(shown)


@pytest.mark.parametrize(
    "example", [["sway.py"], ["xl330_loop.py"], ["scan.py", "Xl330PyController"]]
)
def test_an_example_names_the_port_that_it_cannot_open(example):
    script, *args = example
    command = [sys.executable, ROOT / "examples" / script, *args, "/dev/nonexistent"]
    done = subprocess.run(command, capture_output=True, text=True, timeout=120)
    message = "Could not open /dev/nonexistent: No such file or directory. See docs/hardware.md.\n"
    assert (done.returncode, done.stdout, done.stderr) == (1, "", message)


@pytest.mark.parametrize(
    "arguments, message",
    [
        (["BAUD=1000000"], "BAUD and CLASS go with PORT"),
        (["EXAMPLE=sway", "CLASS=Sts3215PyController", "PORT=/dev/ttyUSB0"], "CLASS goes with"),
        (["CLASS=Sts3215PyController", "PORT=/dev/ttyUSB0"], "sway (the default example) drives"),
        (["EXAMPLE=scan", "PORT=/dev/ttyUSB0"], "EXAMPLE=scan takes CLASS with PORT"),
    ],
)
def test_make_demo_refuses_arguments_that_its_example_would_misread(arguments, message):
    # Only printed, never run; and not under the sanitizers' preload or the calling make's jobs.
    unwanted = {"LD_PRELOAD", "MAKEFLAGS", "MFLAGS", "MAKELEVEL"}
    environment = {name: value for name, value in os.environ.items() if name not in unwanted}
    command = ["make", "--dry-run", "demo", *arguments]
    done = subprocess.run(command, cwd=ROOT, env=environment, capture_output=True, text=True)
    assert done.returncode == 2
    assert message in done.stderr
