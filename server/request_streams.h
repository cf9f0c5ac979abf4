#pragma once

#include <httplib.h>

#include <chrono>
#include <string>
#include <string_view>

// The streams the HTTP library reads requests from and writes answers to.

struct StreamLimits {
    std::chrono::milliseconds request{10000};  // a whole request's head and body
    std::chrono::milliseconds read{5000};      // any one wait for bytes
    std::chrono::milliseconds write{5000};
};

// A connection's socket, read through a buffer. Each request has a deadline as well as each
// read: a client that sends a byte a second keeps no thread past its request's time.
class DeadlineStream : public httplib::Stream {
  public:
    DeadlineStream(int socket, StreamLimits limits) : socket_(socket), limits_(limits) {}
    void start_request() { deadline_ = std::chrono::steady_clock::now() + limits_.request; }
    // Waits up to `wait` for the next request's first byte (or one already buffered).
    bool wait_for_request(std::chrono::milliseconds wait) const;

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* ptr, size_t size) override;
    ssize_t write(const char* ptr, size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    socket_t socket() const override { return socket_; }

  private:
    bool wait(short events, std::chrono::milliseconds limit) const;

    int socket_;
    StreamLimits limits_;
    std::chrono::steady_clock::time_point deadline_{};
    char buffer_[4096];
    std::size_t buffered_ = 0;
    std::size_t taken_ = 0;
};

// One request's bytes in, the answer's bytes out: the fuzzer's and the tests' way in.
class MemoryStream : public httplib::Stream {
  public:
    explicit MemoryStream(std::string_view input) : input_(input) {}
    const std::string& output() const { return output_; }

    bool is_readable() const override { return taken_ < input_.size(); }
    bool is_writable() const override { return true; }
    ssize_t read(char* ptr, size_t size) override;
    ssize_t write(const char* ptr, size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    socket_t socket() const override { return INVALID_SOCKET; }

  private:
    std::string_view input_;
    std::size_t taken_ = 0;
    std::string output_;
};
