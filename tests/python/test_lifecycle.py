"""Opening a controller, keeping it for a long time, and letting it go."""

import gc
import os
import sys
import threading
from pathlib import Path
from types import SimpleNamespace

import pytest
from models import GIMBEX3D_MIVANE, MX, XL330
from rotabus import MxPyController, Xl330PyController

BAD_TIMEOUT = "timeout must be at least 0 and below 2**64 seconds"


@pytest.mark.parametrize(
    "args, exception, text",
    [
        (("/no/such/port", 9600, 1), OSError, "No such file or directory"),
        (("/dev/tty\0", 9600, 1), OSError, "Invalid argument"),
        (
            (Path("/"), 9600, 1),
            TypeError,
            "argument 'serial_port': 'PosixPath' object is not an instance of 'str'",
        ),
        (("/", 2**32, 1), OverflowError, "out of range integral type conversion attempted"),
        (("/", 9600, "1"), TypeError, "argument 'timeout': must be real number, not str"),
        (("/", 9600, -1), ValueError, BAD_TIMEOUT),
        (("/", 9600, 1e39), ValueError, BAD_TIMEOUT),
        (
            ("/", 9600),
            TypeError,
            "MxPyController.__new__() missing 1 required positional argument: 'timeout'",
        ),
        (
            ("/", 1, 1, 1),
            TypeError,
            "MxPyController.__new__() takes 3 positional arguments but 4 were given",
        ),
    ],
)
def test_constructor_refuses(args, exception, text):
    with pytest.raises(exception) as raised:
        MxPyController(*args)
    assert (type(raised.value), raised.value.args) == (exception, (text,))


def test_port_is_held_until_the_controller_goes(bus):
    port = bus.plug_in("v1", [1])
    first = MxPyController(timeout=10, baudrate=57600, serial_port=port)
    with pytest.raises(OSError, match="exclusive lock|busy"):
        Xl330PyController(port, 57600, 10)
    assert first.ping(1)
    assert bus.received().hex() == "ffff010201fb"
    del first
    assert MxPyController(port, 57600, 10).ping(1)


def test_port_is_neither_inherited_nor_made_the_controlling_terminal(bus, run_python):
    code = """
        import os, sys, rotabus
        descriptor = os.dup(1)
        os.close(descriptor)
        controller = rotabus.MxPyController(sys.argv[1], 9600, 1)
        print(os.isatty(descriptor), os.get_inheritable(descriptor))
        try:
            os.tcgetpgrp(descriptor)
        except OSError:
            print("not ours")
    """
    output = run_python(code, bus.plug_in("v1", []), start_new_session=True)
    assert output == "True False\nnot ours\n"


def test_threads_can_share_a_controller(bus, connect):
    controller, results = connect(MX), {}

    def work(id):
        controller.write_led(id, id)
        results[id] = {controller.read_led(id)[0] for _ in range(200)}

    threads = [threading.Thread(target=work, args=[id]) for id in (1, 2, 3)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    assert results == {1: {1}, 2: {2}, 3: {3}}


@pytest.mark.skipif(
    "ASAN_OPTIONS" in os.environ,
    reason="AddressSanitizer reports its own sigaltstack call when a thread is unwound",
)
def test_interpreter_can_exit_while_a_thread_is_inside_a_conversion(bus, run_python):
    code = """
        import sys, threading, time, types, rotabus
        class Slow:
            def __index__(self):
                inside.set()
                while True:
                    time.sleep(0.001)
        class Lingering:
            def __del__(self, sleep=time.sleep):
                sleep(0.1)
        inside = threading.Event()
        sys.modules["lingering"] = types.ModuleType("lingering")
        sys.modules["lingering"].at_exit = Lingering()
        controller = rotabus.MxPyController(sys.argv[1], 9600, 1)
        threading.Thread(target=controller.sync_read_id, args=[[Slow()]], daemon=True).start()
        print(inside.wait())
    """
    assert run_python(code, bus.plug_in("v1", [])) == "True\n"


def footprint():
    gc.collect()
    resident_pages = int(Path("/proc/self/statm").read_text().split()[1])
    descriptors = len(os.listdir("/proc/self/fd"))
    return descriptors, sys.getallocatedblocks(), resident_pages * os.sysconf("SC_PAGE_SIZE")


def growth(cycle, count):
    """In descriptors, Python objects and resident bytes, once warm."""
    for i in range(1000):
        cycle(i)
    before = footprint()
    for i in range(count):
        cycle(i)
    return [after - before for after, before in zip(footprint(), before, strict=True)]


@pytest.mark.long_run
def test_long_run_grows_neither_memory_nor_descriptors(bus, connect):
    controller, ids = connect(XL330), [1, 2]

    def cycle(i):
        controller.sync_write_raw_goal_position(ids, [i, -i])
        assert controller.sync_read_raw_goal_position(ids) == [i, -i]
        bad = [float("nan"), "text", 10**400][i % 3]
        with pytest.raises((RuntimeError, TypeError, OverflowError)):
            controller.sync_write_goal_position(ids, [0.5 + i, bad])
        if i % 10 == 0:
            bus.answer_next(bytes.fromhex("fffffd000104005500a10d"))
            with pytest.raises(RuntimeError, match="Checksum error"):
                controller.read_present_position(1)
            with pytest.raises(OSError):
                Xl330PyController("/dev/null", 9600, timeout=i)
            bus.received()

    descriptors, objects, resident = growth(cycle, 100_000)
    assert descriptors == 0
    assert objects < 100
    assert resident < 256 * 1024


def test_composites_and_controllers_are_freed(connect):
    def cycle(i):
        controller = connect(GIMBEX3D_MIVANE)
        gains = controller.read_flux_pid(1)[0]
        controller.write_flux_pid(1, SimpleNamespace(**gains))
        with pytest.raises(TypeError, match="failed to extract field"):
            controller.write_flux_pid(1, SimpleNamespace(**gains | {"bottom": i}))

    # Under an emulator or a sanitizer, the resident bytes are theirs.
    descriptors, objects, _ = growth(cycle, 1000)
    assert descriptors == 0
    assert objects < 100
