/*
 * Serves HTTP connections on a fixed set of threads fed by a bounded queue. The library passes
 * each accepted connection to BoundedQueue as a job, and a worker running it ends up in
 * process_and_close_socket(), which answers requests in turn until a limit, an error or a server
 * stop ends the connection. answer() takes the same request path with memory in place of a socket.
 */
#include "http_server.h"

#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Connections wait here for a thread; when the wait is full, the accepting thread waits too and
// new connections queue in the system's backlog instead of in memory.
class BoundedQueue : public httplib::TaskQueue {
  public:
    BoundedQueue(std::size_t threads, std::size_t pending) : pending_(pending) {
        for (std::size_t i = 0; i < threads; ++i) {
            threads_.emplace_back([this] { work(); });
        }
    }
    void enqueue(std::function<void()> fn) override {
        {
            std::unique_lock lock(mutex_);
            room_.wait(lock, [this] { return jobs_.size() < pending_; });
            jobs_.push_back(std::move(fn));
        }
        ready_.notify_one();
    }
    // Jobs already queued are still run: a worker leaves only once stopping_ is set and jobs_ is
    // empty, and the joins wait for that.
    void shutdown() override {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        ready_.notify_all();
        for (std::thread& thread : threads_) {
            thread.join();
        }
    }

  private:
    void work() {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(mutex_);
                ready_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
                if (jobs_.empty()) {
                    return;
                }
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            // One job taken means one free place, so one waiting enqueue() is woken. The lock is
            // released by now, so a long job holds up neither the queue nor the other workers.
            room_.notify_one();
            job();
        }
    }

    std::size_t pending_;
    std::mutex mutex_;
    std::condition_variable ready_;
    std::condition_variable room_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

// How often a connection waiting for its next request looks whether the server stops.
constexpr std::chrono::milliseconds kStopLook{200};

}  // namespace

BoardHttpServer::BoardHttpServer(HttpLimits limits) : limits_(limits) {
    set_payload_max_length(limits_.max_body);
    set_keep_alive_max_count(limits_.keep_alive_requests);
    // The library's setting is in whole seconds, so a fraction is cut off: 5000 ms gives 5. The
    // loop in process_and_close_socket() uses the milliseconds.
    set_keep_alive_timeout(
        std::chrono::duration_cast<std::chrono::seconds>(limits_.keep_alive).count());
    // The library takes ownership of the queue returned here; the limits are captured by copy.
    new_task_queue = [limits] { return new BoundedQueue(limits.threads, limits.pending); };
}

int BoardHttpServer::bind(const std::string& address, int port) {
    int bound = port == 0 ? bind_to_any_port(address) : (bind_to_port(address, port) ? port : -1);
    if (bound > 0) {
        // The library listens with a short backlog; a burst of clients connecting at once would
        // wait a second for the system to take them again.
        ::listen(svr_sock_, limits_.listen_backlog);
    }
    return bound;
}

bool BoardHttpServer::process_and_close_socket(socket_t sock) {
    DeadlineStream stream(sock, limits_.stream);
    bool served = false;
    for (std::size_t left = limits_.keep_alive_requests; left > 0; --left) {
        bool next = false;
        // The idle wait is cut into slices so that a stop is noticed between them: 5000 ms makes
        // up to 25 looks of 200 ms. The last slice is shortened to what remains of keep_alive.
        for (auto waited = std::chrono::milliseconds(0);
             !next && waited < limits_.keep_alive && svr_sock_ != INVALID_SOCKET;
             waited += kStopLook) {
            next = stream.wait_for_request(std::min(kStopLook, limits_.keep_alive - waited));
        }
        if (!next || svr_sock_ == INVALID_SOCKET) {
            break;
        }
        stream.start_request();
        bool closed = false;
        // On the last request allowed, left == 1 tells the library to close the connection after
        // its answer.
        served = process_request(stream, left == 1, closed, nullptr);
        if (!served || closed) {
            break;
        }
    }
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return served;
}

// The connection is marked as closing from the start, since exactly one request is processed.
std::string BoardHttpServer::answer(std::string_view request) {
    MemoryStream stream(request);
    bool closed = false;
    process_request(stream, true, closed, nullptr);
    return stream.output();
}
