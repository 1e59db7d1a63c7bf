import subprocess
import sys
from multiprocessing import Pipe
from pathlib import Path


class SimulatedBus:
    """Servos behind a pseudo-terminal. The methods are those of `server.Line`.

    They live in another process: a controller holds the interpreter lock while it waits, so no
    thread of this one could answer it.
    """

    def __init__(self):
        self._control, far_end = Pipe()
        with far_end:
            self._process = subprocess.Popen(
                [sys.executable, "-m", "simulator.server", str(far_end.fileno())],
                cwd=Path(__file__).parent.parent,
                pass_fds=[far_end.fileno()],
            )

    def __getattr__(self, name):
        def call(*args, **kwargs):
            self._control.send((name, args, kwargs))
            return self._control.recv()

        return call

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self._control.close()
        self._process.wait()
