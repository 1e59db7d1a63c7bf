// The limit that no client can beat, and a far side that answers at once. bench.py loads both.

#define _GNU_SOURCE
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <unistd.h>

static char buffer[4096];

static void send_frame(int fd, const char* frame, int size) {
    int waiting = 0;
    if (ioctl(fd, FIONREAD, &waiting) != 0 || waiting != 0) abort();
    if (write(fd, frame, size) != size) abort();
}

/// Query, write, poll and read, with ready frames, parsing nothing. `first` gets no reply.
void bare_client(int fd, int calls, const char* first, int first_size, const char* request,
                 int request_size, int reply_size) {
    while (calls-- > 0) {
        if (first_size > 0) send_frame(fd, first, first_size);
        send_frame(fd, request, request_size);
        for (int left = reply_size; left > 0;) {
            struct pollfd input = {fd, POLLIN, 0};
            if (poll(&input, 1, 10000) != 1) abort();
            const ssize_t count = read(fd, buffer, sizeof buffer);
            if (count <= 0) abort();
            left -= count;
        }
    }
}

/// Sends `reply` for every `request_size` bytes that come in, until the line is hung up.
void far_side(int fd, int request_size, const char* reply, int reply_size, int delay_us) {
    ssize_t count = 0;
    for (int pending = 0; (count = read(fd, buffer, sizeof buffer)) > 0;) {
        for (pending += count; pending >= request_size; pending -= request_size) {
            if (delay_us > 0) usleep(delay_us);
            if (write(fd, reply, reply_size) != reply_size) abort();
        }
    }
}
