import subprocess
import sys
import textwrap

import pytest
import rotabus

from simulator import SimulatedBus


@pytest.fixture(scope="session")
def bus():
    with SimulatedBus() as simulated:
        yield simulated


@pytest.fixture
def connect(bus):
    """Plugs in a fresh line with blank servos of a model, and gives a controller on it.

    The usual timeout is long, so that a busy machine fails nothing.
    """

    def connect(model, ids=(1, 2, 3), timeout=10):
        port = bus.plug_in(model.protocol, ids, model.numbered)
        return getattr(rotabus, model.class_name)(port, 1_000_000, timeout)

    return connect


@pytest.fixture
def run_python():
    """Runs code in a new interpreter, and gives what it printed."""

    def run_python(code, *args, **options):
        command = [sys.executable, "-c", textwrap.dedent(code), *args]
        done = subprocess.run(command, capture_output=True, text=True, timeout=120, **options)
        assert (done.returncode, done.stderr) == (0, "")
        return done.stdout

    return run_python
