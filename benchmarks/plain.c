// The same XL330 work as rotabus, written plainly against the wire format: the anchor that a
// hand-written extension sets. bench.py and instructions.py load it; it is never installed.

#define PY_SSIZE_T_CLEAN
#include <Python.h>
#include <errno.h>
#include <math.h>
#include <poll.h>
#include <stdint.h>
#include <string.h>
#include <sys/ioctl.h>
#include <unistd.h>

enum { READ = 0x02, SYNC_READ = 0x82, SYNC_WRITE = 0x83, BROADCAST = 0xFE, STATUS = 0x55 };
// A reply takes 15 bytes: eight up to the instruction, one error byte, four of data and two of
// check.
enum { GOAL_POSITION = 116, PRESENT_POSITION = 132, SIZE = 4, REPLY_SIZE = 11 + SIZE };

// Stays -1 until `use` is called; before that the ioctl in `send` fails, which raises OSError.
static int port = -1;
static const struct timespec timeout = {1, 0};
static uint16_t crc_table[256];
// Every call shares these two. Callers put their params at request + 8 first, and `send` then
// writes the header and the check around them.
static uint8_t request[4096], reply[4096];

static uint16_t crc(const uint8_t* data, size_t size) {
    uint16_t crc = 0;
    // The high byte of the sum so far, mixed with the next data byte, picks the table entry; the
    // assignment cuts the result to 16 bits. A lone byte 0x01 gives crc_table[1], which is 0x8005.
    for (size_t i = 0; i < size; i++) crc = crc << 8 ^ crc_table[(crc >> 8 ^ data[i]) & 0xFF];
    return crc;
}

/// Frames the `params_size` bytes at request + 8 and writes them, once no stale reply waits.
static int send(uint8_t id, uint8_t instruction, size_t params_size) {
    // The length field counts the instruction, the params and the two check bytes, but not the
    // seven bytes up to itself. A read has 4 bytes of params, so length is 7 and size is 14.
    const size_t length = params_size + 3, size = 7 + length;
    memcpy(request, "\xFF\xFF\xFD\x00", 4);
    request[4] = id, request[5] = length & 0xFF, request[6] = length >> 8, request[7] = instruction;
    // Must come after the header and params are in place, since it covers all but the last two
    // bytes.
    const uint16_t check = crc(request, size - 2);
    request[size - 2] = check & 0xFF, request[size - 1] = check >> 8;
    int waiting = 0;
    if (ioctl(port, FIONREAD, &waiting) != 0) return PyErr_SetFromErrno(PyExc_OSError), -1;
    // A reply that came too late for the last call would be taken for this one's.
    if (waiting > 0 && read(port, reply, sizeof reply) < 0)
        return PyErr_SetFromErrno(PyExc_OSError), -1;
    if (write(port, request, size) != (ssize_t)size) return PyErr_SetFromErrno(PyExc_OSError), -1;
    return 0;
}

/// Puts an address and a size at the head of the params.
static void put_field(uint16_t address) {
    // Low bytes go first, so address 132 and size 4 become 84 00 04 00. They fill bytes 8 to 11,
    // which is why ids and entries start at byte 12.
    request[8] = address & 0xFF, request[9] = address >> 8, request[10] = SIZE, request[11] = 0;
}

/// Reads until `count` replies of four bytes are in, then checks each and appends its radians.
static int receive(const uint8_t* ids, size_t count, PyObject* list) {
    // One read may bring part of a reply or several at once, so bytes are gathered until all are
    // in: 30 for two servos. With no ids the loop is skipped.
    for (size_t have = 0; have < count * REPLY_SIZE;) {
        struct pollfd input = {port, POLLIN, 0};
        // The second starts anew with each wait, so it limits a silence on the line and not the
        // whole call.
        const int ready = ppoll(&input, 1, &timeout, NULL);
        // A signal only restarts the wait, unless its Python handler raised; then the next line
        // keeps that exception instead of setting an OSError.
        if (ready < 0 && errno == EINTR && PyErr_CheckSignals() == 0) continue;
        if (ready < 0) return PyErr_Occurred() ? -1 : (PyErr_SetFromErrno(PyExc_OSError), -1);
        if (ready == 0) return PyErr_SetString(PyExc_RuntimeError, "no reply in time"), -1;
        const ssize_t size = read(port, reply + have, sizeof reply - have);
        if (size <= 0) return PyErr_SetFromErrno(PyExc_OSError), -1;
        have += size;
    }
    for (size_t i = 0; i < count; i++) {
        const uint8_t* r = reply + i * REPLY_SIZE;
        // Replies must lie in the order of `ids`. The length byte must be 8: instruction, error,
        // four bytes of data and two of check.
        if (memcmp(r, "\xFF\xFF\xFD\x00", 4) != 0 || r[4] != ids[i] || r[5] != SIZE + 4 ||
            r[6] != 0 || r[7] != STATUS || crc(r, REPLY_SIZE - 2) != (r[13] | r[14] << 8)) {
            return PyErr_Format(PyExc_RuntimeError, "bad reply from servo %d", ids[i]), -1;
        }
        if (r[8] != 0)
            return PyErr_Format(PyExc_RuntimeError, "servo %d: error %d", ids[i], r[8]), -1;
        // The top byte is made unsigned before the shift, as 0x80 << 24 would overflow an int. The
        // cast then gives negative positions their sign.
        const int32_t raw = (int32_t)(r[9] | r[10] << 8 | r[11] << 16 | (uint32_t)r[12] << 24);
        // A turn is 4096 steps with zero radians at step 2048, so 3072 gives half of pi.
        PyObject* radians = PyFloat_FromDouble(raw * (2 * M_PI) / 4096 - M_PI);
        if (radians == NULL) return -1;
        // The list takes over the reference. Slots not reached on an error stay NULL, which is
        // fine when the caller drops the list.
        PyList_SET_ITEM(list, i, radians);
    }
    return 0;
}

/// Copies a list of servo ids into `ids`; returns their number, or -1.
static Py_ssize_t take_ids(PyObject* list, uint8_t* ids, Py_ssize_t most) {
    if (!PyList_Check(list)) return PyErr_SetString(PyExc_TypeError, "ids must be a list"), -1;
    const Py_ssize_t count = PyList_GET_SIZE(list);
    if (count > most) return PyErr_SetString(PyExc_ValueError, "too many servos"), -1;
    for (Py_ssize_t i = 0; i < count; i++) {
        PyObject* id = PyList_GET_ITEM(list, i);
        if (!PyLong_Check(id)) return PyErr_SetString(PyExc_TypeError, "an id must be an int"), -1;
        const long value = PyLong_AsLong(id);
        // An int too big for a long comes back as -1, so this test catches it too.
        if (value < 0 || value > 255)
            return PyErr_SetString(PyExc_OverflowError, "id out of range"), -1;
        ids[i] = value;
    }
    return count;
}

static PyObject* read_present_position(PyObject* module, PyObject* id) {
    if (!PyLong_Check(id)) return PyErr_SetString(PyExc_TypeError, "an id must be an int"), NULL;
    const long value = PyLong_AsLong(id);
    if (value < 0 || value > 255)
        return PyErr_SetString(PyExc_OverflowError, "id out of range"), NULL;
    const uint8_t ids[1] = {value};
    put_field(PRESENT_POSITION);
    if (send(ids[0], READ, 4) != 0) return NULL;
    // The result is a list even for one servo, because `receive` fills list slots.
    PyObject* list = PyList_New(1);
    if (list != NULL && receive(ids, 1, list) != 0) Py_CLEAR(list);
    return list;
}

static PyObject* sync_read_present_position(PyObject* module, PyObject* id_list) {
    // The ids are stored right where the frame needs them, and `receive` can still check against
    // them, since replies go to the other buffer.
    uint8_t* ids = request + 12;
    // No more ids are taken than replies fit in the buffer: 4096 / 15 is 273.
    const Py_ssize_t count = take_ids(id_list, ids, sizeof reply / REPLY_SIZE);
    if (count < 0) return NULL;
    put_field(PRESENT_POSITION);
    if (send(BROADCAST, SYNC_READ, 4 + count) != 0) return NULL;
    PyObject* list = PyList_New(count);
    if (list != NULL && receive(ids, count, list) != 0) Py_CLEAR(list);
    return list;
}

static PyObject* sync_write_goal_position(PyObject* module, PyObject* const* args, Py_ssize_t n) {
    // With 256 ids the entries take 1280 bytes, so the frame fits `request` easily.
    uint8_t ids[256];
    if (n != 2) return PyErr_SetString(PyExc_TypeError, "takes ids and goals"), NULL;
    const Py_ssize_t count = take_ids(args[0], ids, sizeof ids);
    if (count < 0) return NULL;
    if (!PyList_Check(args[1]) || PyList_GET_SIZE(args[1]) != count) {
        return PyErr_SetString(PyExc_TypeError, "goals must be a list, one for each id"), NULL;
    }
    for (Py_ssize_t i = 0; i < count; i++) {
        PyObject* goal = PyList_GET_ITEM(args[1], i);
        if (!PyFloat_Check(goal))
            return PyErr_SetString(PyExc_TypeError, "a goal must be a float"), NULL;
        // The inverse of the sum in `receive`: a goal of 0 gives 2048 steps. The cast below drops
        // any fraction.
        const double steps = (PyFloat_AS_DOUBLE(goal) + M_PI) * 4096 / (2 * M_PI);
        // NaN would fail both comparisons below and reach the cast, which is undefined for it.
        // Values out of range are held at the int32 limits for the same reason.
        if (isnan(steps)) return PyErr_SetString(PyExc_RuntimeError, "a goal is NaN"), NULL;
        const uint32_t raw = steps >= INT32_MAX   ? INT32_MAX
                             : steps <= INT32_MIN ? INT32_MIN
                                                  : (int32_t)steps;
        // Each entry is an id and four bytes, low byte first, so the second one starts at byte 17.
        uint8_t* entry = request + 12 + i * (1 + SIZE);
        entry[0] = ids[i], entry[1] = raw, entry[2] = raw >> 8, entry[3] = raw >> 16,
        entry[4] = raw >> 24;
    }
    put_field(GOAL_POSITION);
    // No reply is awaited, so success means only that the frame was written.
    if (send(BROADCAST, SYNC_WRITE, 4 + count * (1 + SIZE)) != 0) return NULL;
    Py_RETURN_NONE;
}

/// Takes the descriptor of a tty that is already raw, and keeps it.
static PyObject* use(PyObject* module, PyObject* fd) {
    port = PyLong_AsLong(fd);
    // -1 is also what a failed conversion gives, so only a pending exception tells the two apart.
    if (port == -1 && PyErr_Occurred()) return NULL;
    Py_RETURN_NONE;
}

// METH_FASTCALL hands over a C array and a count, a signature other than PyCFunction, hence the
// cast.
static PyMethodDef methods[] = {
    {"use", use, METH_O, NULL},
    {"read_present_position", read_present_position, METH_O, NULL},
    {"sync_read_present_position", sync_read_present_position, METH_O, NULL},
    {"sync_write_goal_position", (PyCFunction)(void (*)(void))sync_write_goal_position,
     METH_FASTCALL, NULL},
    {NULL, NULL, 0, NULL},
};

static struct PyModuleDef plain = {PyModuleDef_HEAD_INIT, "plain", NULL, -1, methods};

PyMODINIT_FUNC PyInit_plain(void) {
    // Fills the table that `crc` needs, before any function of the module can be called. Each
    // entry is the remainder of one byte, shifted out bit by bit.
    for (int byte = 0; byte < 256; byte++) {
        uint16_t crc = byte << 8;
        for (int bit = 0; bit < 8; bit++) crc = crc & 0x8000 ? crc << 1 ^ 0x8005 : crc << 1;
        crc_table[byte] = crc;
    }
    return PyModule_Create(&plain);
}
