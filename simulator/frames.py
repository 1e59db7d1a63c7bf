"""The frames as a servo sees them. Nothing here is shared with the module under test."""

PING, READ, WRITE, FACTORY_RESET, REBOOT, SYNC_READ, SYNC_WRITE = 1, 2, 3, 6, 8, 0x82, 0x83
BROADCAST = 0xFE


class Framing:
    """preamble, id, length of the rest, body, check"""

    preamble: bytes
    status_prefix: bytes
    field_size: int  # of a length, an address and the check

    def check(self, frame):
        raise NotImplementedError

    def fields(self, *numbers):
        return b"".join(number.to_bytes(self.field_size, "little") for number in numbers)

    def take_field(self, data):
        return int.from_bytes(data[: self.field_size], "little"), data[self.field_size :]

    def frame(self, id, body):
        frame = self.preamble + bytes([id]) + self.fields(len(body) + self.field_size) + body
        return frame + self.fields(self.check(frame))

    def request(self, id, instruction, params=b""):
        return self.frame(id, bytes([instruction]) + params)

    def status(self, id, params=b"", error=0):
        return self.frame(id, self.status_prefix + bytes([error]) + params)

    def take_request(self, pending):
        """Removes the first valid request from a bytearray: (id, instruction, params), or None."""
        head = len(self.preamble) + 1 + self.field_size
        while (start := pending.find(self.preamble)) >= 0:
            del pending[:start]
            end = head + self.take_field(pending[head - self.field_size : head])[0]
            if len(pending) < end:
                break
            id, body = pending[len(self.preamble)], bytes(pending[head : end - self.field_size])
            if body and pending[:end] == self.frame(id, body):
                del pending[:end]
                return id, body[0], body[1:]
            del pending[0]
        return None


class ChecksumFraming(Framing):
    preamble, status_prefix, field_size = b"\xff\xff", b"", 1

    def check(self, frame):
        return 255 - sum(frame[2:]) % 256


class CrcFraming(Framing):
    preamble, status_prefix, field_size = b"\xff\xff\xfd\x00", b"\x55", 2

    def check(self, frame):
        # For x^16 + x^15 + x^2 + 1, dividing a byte comes down to its parity and two shifts.
        crc = 0
        for byte in frame:
            top = crc >> 8 ^ byte
            crc = crc << 8 & 0xFFFF ^ top << 1 ^ top << 2 ^ top.bit_count() % 2 * 0x8003
        return crc


FRAMINGS = {"v1": ChecksumFraming(), "v2": CrcFraming(), "feetech": ChecksumFraming()}
