/*
 * Carries the HTTP library's reads and writes over a socket with time limits, or over memory.
 * DeadlineStream refills its buffer from the socket only once it is used up, and each refill first
 * waits within the time left to the request. MemoryStream reads from a given request and collects
 * the answer in a string.
 */
#include "request_streams.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstring>

namespace {

using Clock = std::chrono::steady_clock;

// The numeric flags keep this from asking a name server. On failure ip and port are left as they
// were.
void name_of(const sockaddr_storage& address, socklen_t length, std::string& ip, int& port) {
    char host[NI_MAXHOST];
    char service[NI_MAXSERV];
    if (getnameinfo(reinterpret_cast<const sockaddr*>(&address), length, host, sizeof host, service,
                    sizeof service, NI_NUMERICHOST | NI_NUMERICSERV) == 0) {
        ip = host;
        port = std::atoi(service);
    }
}

}  // namespace

bool DeadlineStream::wait(short events, std::chrono::milliseconds limit) const {
    pollfd watched{socket_, events, 0};
    int waited = 0;
    do {
        // A negative limit is raised to 0, because poll takes a negative timeout as waiting
        // forever.
        waited = ::poll(&watched, 1, static_cast<int>(std::max<std::int64_t>(0, limit.count())));
    } while (waited < 0 && errno == EINTR);
    return waited > 0;
}

bool DeadlineStream::wait_for_request(std::chrono::milliseconds wait_limit) const {
    // Bytes of a next request may already have come in with the previous one; the socket would not
    // signal those again.
    return taken_ < buffered_ || wait(POLLIN, wait_limit);
}

bool DeadlineStream::is_readable() const {
    if (taken_ < buffered_) {
        return true;
    }
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now());
    if (left.count() <= 0) {
        return false;
    }
    // The shorter limit wins: with 300 ms left to the deadline and a read limit of 1000 ms, it
    // waits 300 ms. A client sending a byte at a time therefore cannot stretch the request past
    // its deadline.
    return wait(POLLIN, std::min(left, limits_.read));
}

bool DeadlineStream::is_writable() const {
    return wait(POLLOUT, limits_.write);
}

ssize_t DeadlineStream::read(char* ptr, size_t size) {
    if (taken_ == buffered_) {
        if (!is_readable()) {
            return -1;
        }
        ssize_t got = 0;
        do {
            got = ::recv(socket_, buffer_, sizeof buffer_, 0);
        } while (got < 0 && errno == EINTR);
        // Zero means the peer closed its side. The buffer's counters are unchanged, so it still
        // counts as empty.
        if (got <= 0) {
            return got;
        }
        buffered_ = static_cast<std::size_t>(got);
        taken_ = 0;
    }
    // May give less than asked: with 10 bytes buffered and 100 wanted, it returns 10 without
    // waiting for more.
    std::size_t count = std::min(size, buffered_ - taken_);
    std::memcpy(ptr, buffer_ + taken_, count);
    taken_ += count;
    return static_cast<ssize_t>(count);
}

ssize_t DeadlineStream::write(const char* ptr, size_t size) {
    if (!is_writable()) {
        return -1;
    }
    ssize_t sent = 0;
    do {
        // MSG_NOSIGNAL makes a closed peer an error return instead of a SIGPIPE that would end the
        // process. Fewer bytes than asked may be sent, and the count says how many.
        sent = ::send(socket_, ptr, size, MSG_NOSIGNAL);
    } while (sent < 0 && errno == EINTR);
    return sent;
}

void DeadlineStream::get_remote_ip_and_port(std::string& ip, int& port) const {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (getpeername(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        name_of(address, length, ip, port);
    }
}

void DeadlineStream::get_local_ip_and_port(std::string& ip, int& port) const {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        name_of(address, length, ip, port);
    }
}

ssize_t MemoryStream::read(char* ptr, size_t size) {
    // Gives 0 once the request is used up, which reads as the end of the stream.
    std::size_t count = std::min(size, input_.size() - taken_);
    std::memcpy(ptr, input_.data() + taken_, count);
    taken_ += count;
    return static_cast<ssize_t>(count);
}

ssize_t MemoryStream::write(const char* ptr, size_t size) {
    output_.append(ptr, size);
    return static_cast<ssize_t>(size);
}

void MemoryStream::get_remote_ip_and_port(std::string& ip, int& port) const {
    // No socket stands behind this stream, so a fixed loopback address is reported.
    ip = "127.0.0.1";
    port = 1;
}

void MemoryStream::get_local_ip_and_port(std::string& ip, int& port) const {
    ip = "127.0.0.1";
    port = 2;
}
