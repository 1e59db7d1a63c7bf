"""The far side of the line. It runs in a process of its own, driven by `SimulatedBus`."""

import collections
import contextlib
import os
import select
import signal
import sys
import termios
import time
from multiprocessing.connection import Connection

from . import frames


class Servo:
    def __init__(self, numbered):
        self.memory = collections.defaultdict(int)
        # A register number has room for a whole value; a byte offset runs on into the next.
        self.stride = 256 if numbered else 1

    def read(self, address, length):
        return bytes(self.memory[address * self.stride + i] for i in range(length))

    def write(self, address, data):
        self.memory.update(enumerate(data, address * self.stride))


class Line:
    """Its public methods are those of `SimulatedBus`."""

    master = None

    def plug_in(self, protocol, ids, numbered=False):
        """Starts afresh, with blank servos behind a new pseudo-terminal, and gives its path."""
        self.unplug()
        # Holding the slave end open keeps the line up while no controller has it.
        self.master, self.slave = os.openpty()
        os.set_blocking(self.master, False)
        self.framing = frames.FRAMINGS[protocol]
        self.servos = {id: Servo(numbered) for id in ids}
        self.pending, self.log = bytearray(), bytearray()
        self.scripted = collections.deque()
        self.motion = None
        return os.ttyname(self.slave)

    def unplug(self):
        if self.master is not None:
            os.close(self.master)
            os.close(self.slave)
        self.master, self.babbling = None, False

    def get(self, id, address, length):
        return self.servos[id].read(address, length)

    def set(self, id, address, data):
        self.servos[id].write(address, data)

    def received(self):
        """Every byte that has come in since the last call."""
        log, self.log = self.log, bytearray()
        return bytes(log)

    def follow(self, goal, present):
        """Before each reply, the word at `present` moves halfway to the word at `goal`."""
        self.motion = goal, present

    def answer_next(self, *steps):
        """Replaces the answer to one request: bytes are sent, a number is a pause in seconds,
        and "unplug" pulls the cable. No step at all is silence."""
        self.scripted.append(steps)

    def send(self, data):
        """Puts bytes on the line unasked, and returns once they are waiting at the other end."""
        self._play([data])
        select.select([self.slave], [], [], 1)

    def babble(self, on):
        """Keeps the line full of noise, or stops and takes the noise away."""
        self.babbling = on
        if on:
            self._fill()
        else:
            termios.tcflush(self.slave, termios.TCIFLUSH)

    def _fill(self):
        with contextlib.suppress(BlockingIOError):
            while True:
                os.write(self.master, b"\xaa" * 1024)

    def _play(self, steps):
        for step in steps:
            if step == "unplug":
                self.unplug()
            elif isinstance(step, bytes):
                while step and select.select([], [self.master], [], 1)[1]:
                    step = step[os.write(self.master, step) :]
            else:
                time.sleep(step)

    def _listen(self):
        while self.master is not None and select.select([self.master], [], [], 0)[0]:
            data = os.read(self.master, 4096)
            self.log += data
            self.pending += data
            while request := self.framing.take_request(self.pending):
                answer = self._obey(*request)
                self._play(self.scripted.popleft() if self.scripted else [answer])

    def _obey(self, id, instruction, params):
        address, data = self.framing.take_field(params)
        length, rest = self.framing.take_field(data)
        if instruction == frames.SYNC_WRITE:
            for at in range(0, len(rest), 1 + length):
                if rest[at] in self.servos:
                    self.set(rest[at], address, rest[at + 1 : at + 1 + length])
        elif instruction == frames.SYNC_READ:
            return b"".join(self._reply(each, address, length) for each in rest)
        elif instruction == frames.READ:
            return self._reply(id, address, length)
        elif id in self.servos:
            if instruction == frames.WRITE:
                self.set(id, address, data)
            return self.framing.status(id)
        return b""

    def _reply(self, id, address, length):
        if id not in self.servos or length + 2 >= 256**self.framing.field_size:
            return b""
        if self.motion:
            goal, present = (int.from_bytes(self.get(id, at, 2), "little") for at in self.motion)
            self.set(id, self.motion[1], ((goal + present) // 2).to_bytes(2, "little"))
        return self.framing.status(id, self.get(id, address, length))


def serve(control):
    line = Line()
    line.unplug()
    while True:
        master = [] if line.master is None else [line.master]
        readable, writable, _ = select.select([control, *master], master * line.babbling, [])
        if writable:
            line._fill()
        # First the line, so that a command sees all that was sent before it.
        line._listen()
        if control in readable:
            name, args, kwargs = control.recv()
            control.send(getattr(line, name)(*args, **kwargs))


if __name__ == "__main__":
    # Ctrl-C is for the program that drives the bus, which may still want to park its servos.
    signal.signal(signal.SIGINT, signal.SIG_IGN)
    with contextlib.suppress(EOFError):
        serve(Connection(int(sys.argv[1])))
