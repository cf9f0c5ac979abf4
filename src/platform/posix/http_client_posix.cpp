#include <curl/curl.h>

#include <algorithm>
#include <memory>
#include <mutex>

#include "platform/http_client.h"

// libcurl, as Debian builds it against OpenSSL: the system's certificate authorities, its proxy
// variables (https_proxy, no_proxy) and its resolver.

namespace {

// A connection that cannot be made within this is not coming: the rest of the limit is left for
// the answer, which may wait on the board playing the derby again.
constexpr long kConnectLimitMs = 5000;

struct Reading {
    std::string body;
    bool too_long = false;
};

// Answering fewer bytes than given stops the transfer.
std::size_t take_bytes(char* data, std::size_t size, std::size_t count, void* user) {
    auto& reading = *static_cast<Reading*>(user);
    std::size_t bytes = size * count;
    if (reading.body.size() + bytes > kLongestHttpAnswer) {
        reading.too_long = true;
        return 0;
    }
    reading.body.append(data, bytes);
    return bytes;
}

// curl_global_init is not safe beside other threads in every libcurl Debian has shipped: once,
// whichever thread sends first.
std::once_flag curl_started;

using CurlHandle = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;
using CurlList = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;

}  // namespace

HttpAnswer send_http_request(const HttpRequest& request) {
    std::call_once(curl_started, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    HttpAnswer answer;
    CurlHandle curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) {
        answer.failure = "libcurl cannot start";
        return answer;
    }
    CURL* handle = curl.get();
    char error[CURL_ERROR_SIZE] = "";
    Reading reading;
    CurlList headers(nullptr, curl_slist_free_all);
    // No "Expect: 100-continue": the board reads a body it has the length of at once.
    headers.reset(curl_slist_append(headers.release(), "Expect:"));
    for (const std::string& header : request.headers) {
        headers.reset(curl_slist_append(headers.release(), header.c_str()));
    }
    long limit = std::max(request.time_limit_ms, 1);
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(handle, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
    // Off the main thread, a timed-out name look-up must not raise SIGALRM.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, limit);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, std::min(limit, kConnectLimitMs));
    curl_easy_setopt(handle, CURLOPT_USERAGENT, "bangarotta/" GAME_VERSION);
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, take_bytes);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &reading);
    if (request.method == "POST" || request.method == "PUT") {
        curl_easy_setopt(handle, CURLOPT_POSTFIELDS, request.body.data());
        curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(request.body.size()));
        if (request.method == "PUT") {
            curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST, "PUT");
        }
    }
    CURLcode code = curl_easy_perform(handle);
    if (code != CURLE_OK) {
        answer.failure = reading.too_long   ? "the answer is longer than any board's"
                         : error[0] != '\0' ? error
                                            : curl_easy_strerror(code);
        return answer;
    }
    long status = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    answer.status = static_cast<int>(status);
    answer.body = std::move(reading.body);
    return answer;
}
