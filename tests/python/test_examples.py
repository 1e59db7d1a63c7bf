import re
from pathlib import Path

from models import XL330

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


def test_sway_stays_near_home_and_restores_the_torque(bus, run_python):
    port = bus.plug_in("feetech", [1, 2, 3, 4, 5, 6])
    bus.set(1, 56, (2000).to_bytes(2, "little"))
    code = "import runpy; runpy.run_path('examples/sway.py', run_name='__main__')"
    lines = run_python(code, port, cwd=ROOT).splitlines()
    goals = [tuple(map(int, re.findall(r"-?\d+", line)[:2])) for line in lines]
    assert (min(goals), max(goals)) == ((1943, 0), (2057, 57))
    assert (bus.get(1, 42, 2), bus.get(1, 40, 1)) == (bus.get(1, 56, 2), b"\0")
