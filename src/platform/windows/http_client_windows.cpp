/*
 * Sends one HTTP request, blocking until it ends, and returns either a failure text or the status
 * with the whole body. The address is split first, then session, connection and exchange are
 * opened, each from the one before. Their owners close them in reverse order on every return. The
 * body is then read piece by piece under a size limit and a deadline. WinHTTP takes wide text, so
 * UTF-8 is converted on the way in and error messages on the way out.
 */
#include <windows.h>
#include <winhttp.h>

#include <algorithm>
#include <memory>

#include "platform/http_client.h"

// WinHTTP, part of Windows: the system's certificate authorities and its own proxy settings, no
// library shipped beside the exe. It bounds each step (the name's look-up, the connection, the
// sending, each wait for bytes) rather than the whole: the reading loop holds the whole to its
// limit.

namespace {

// unique_ptr skips the deleter for null, so a handle that failed to open is not closed.
struct InternetCloser {
    void operator()(HINTERNET handle) const { WinHttpCloseHandle(handle); }
};
using Internet = std::unique_ptr<void, InternetCloser>;

std::wstring wide(const std::string& text) {
    if (text.empty()) {
        // The conversion call treats a length of 0 as an error, so empty text is answered here.
        return {};
    }
    // The first call only measures, the second fills. With the length given, no closing zero is
    // counted: the two bytes of "é" become one wide character.
    int length =
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), length);
    return out;
}

std::string narrow(const wchar_t* text, int length) {
    int bytes = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), bytes, nullptr, nullptr);
    return out;
}

// Windows' own words for the last error, WinHTTP's first, in the system's language.
std::string last_error() {
    // Read before any other call, which could overwrite the thread's error code.
    DWORD code = GetLastError();
    wchar_t* text = nullptr;
    // Windows allocates the message and stores its address in `text`, hence the cast and the
    // LocalFree below. Ignoring inserts leaves marks such as %1 as they are, since no arguments
    // are passed.
    DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_HMODULE |
                                      FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                  GetModuleHandleW(L"winhttp.dll"), code, 0,
                                  reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string said = length > 0 ? narrow(text, static_cast<int>(length)) : std::string();
    LocalFree(text);
    // System messages usually end in a line break, which would split the line they are quoted in.
    while (!said.empty() && (said.back() == '\n' || said.back() == '\r' || said.back() == ' ')) {
        said.pop_back();
    }
    return said.empty() ? "WinHTTP error " + std::to_string(code) : said;
}

HttpAnswer failed(std::string why) {
    HttpAnswer answer;
    answer.failure = std::move(why);
    return answer;
}

}  // namespace

HttpAnswer send_http_request(const HttpRequest& request) {
    // At least 1 ms, because WinHTTP reads a timeout of 0 as no limit. The 64-bit tick count does
    // not wrap after 49 days as the 32-bit one does.
    ULONGLONG deadline =
        GetTickCount64() + static_cast<ULONGLONG>(std::max(request.time_limit_ms, 1));
    std::wstring url = wide(request.url);
    URL_COMPONENTS parts{};
    parts.dwStructSize = sizeof parts;
    // A length of -1 with a null pointer asks for a pointer into `url` instead of a copy. So `url`
    // must outlive `parts`, and the pieces have no closing zero: they are copied by length below.
    parts.dwSchemeLength = static_cast<DWORD>(-1);
    parts.dwHostNameLength = static_cast<DWORD>(-1);
    parts.dwUrlPathLength = static_cast<DWORD>(-1);
    parts.dwExtraInfoLength = static_cast<DWORD>(-1);
    if (!WinHttpCrackUrl(url.c_str(), static_cast<DWORD>(url.size()), 0, &parts) ||
        (parts.nScheme != INTERNET_SCHEME_HTTP && parts.nScheme != INTERNET_SCHEME_HTTPS)) {
        return failed("not an http:// or https:// address");
    }
    std::wstring host(parts.lpszHostName, parts.dwHostNameLength);
    std::wstring path(parts.lpszUrlPath, parts.dwUrlPathLength);
    // The query is split from the path and must be joined again: "/a" and "?b=1" give "/a?b=1".
    path.append(parts.lpszExtraInfo, parts.dwExtraInfoLength);

    std::wstring agent = wide("bangarotta/" GAME_VERSION);
    Internet session(WinHttpOpen(agent.c_str(), WINHTTP_ACCESS_TYPE_DEFAULT_PROXY,
                                 WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0));
    if (!session) {
        return failed(last_error());
    }
    int limit = std::max(request.time_limit_ms, 1);
    WinHttpSetTimeouts(session.get(), limit, limit, limit, limit);
    Internet connection(WinHttpConnect(session.get(), host.c_str(), parts.nPort, 0));
    if (!connection) {
        return failed(last_error());
    }
    std::wstring method = wide(request.method);
    // The port alone does not turn on TLS; the secure flag does, so it follows the scheme.
    Internet exchange(
        WinHttpOpenRequest(connection.get(), method.c_str(), path.c_str(), nullptr,
                           WINHTTP_NO_REFERER, WINHTTP_DEFAULT_ACCEPT_TYPES,
                           parts.nScheme == INTERNET_SCHEME_HTTPS ? WINHTTP_FLAG_SECURE : 0));
    if (!exchange) {
        return failed(last_error());
    }
    // A redirect is not followed: its 3xx status comes back as the answer.
    DWORD never = WINHTTP_OPTION_REDIRECT_POLICY_NEVER;
    WinHttpSetOption(exchange.get(), WINHTTP_OPTION_REDIRECT_POLICY, &never, sizeof never);
    for (const std::string& header : request.headers) {
        std::wstring line = wide(header);
        if (!WinHttpAddRequestHeaders(exchange.get(), line.c_str(), static_cast<DWORD>(line.size()),
                                      WINHTTP_ADDREQ_FLAG_ADD)) {
            return failed(last_error());
        }
    }
    auto body_size = static_cast<DWORD>(request.body.size());
    // The cast is only for WinHTTP's non-const parameter. Passing the body size as the total too
    // means the whole body goes out with this call.
    void* body = body_size > 0 ? const_cast<char*>(request.body.data()) : WINHTTP_NO_REQUEST_DATA;
    if (!WinHttpSendRequest(exchange.get(), WINHTTP_NO_ADDITIONAL_HEADERS, 0, body, body_size,
                            body_size, 0) ||
        !WinHttpReceiveResponse(exchange.get(), nullptr)) {
        return failed(last_error());
    }
    DWORD status = 0;
    DWORD status_size = sizeof status;
    // The number flag delivers the status as a DWORD instead of text. Any status, 404 included,
    // counts as an answer, not a failure.
    if (!WinHttpQueryHeaders(exchange.get(), WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                             WINHTTP_HEADER_NAME_BY_INDEX, &status, &status_size,
                             WINHTTP_NO_HEADER_INDEX)) {
        return failed(last_error());
    }
    HttpAnswer answer;
    while (true) {
        DWORD waiting = 0;
        if (!WinHttpQueryDataAvailable(exchange.get(), &waiting)) {
            return failed(last_error());
        }
        // Zero bytes waiting marks the end of the body. It is tested before the deadline, so a
        // finished answer is kept even if it came late.
        if (waiting == 0) {
            break;
        }
        // Tested before growing, so the body never exceeds the limit; exactly the limit still
        // passes.
        if (answer.body.size() + waiting > kLongestHttpAnswer) {
            return failed("the answer is longer than any board's");
        }
        if (GetTickCount64() > deadline) {
            return failed("the board's answer did not come within the time limit");
        }
        std::size_t had = answer.body.size();
        // Grown for what is waiting, then cut to what came: with 100 bytes held, 50 waiting and 30
        // read, the size goes to 150 and back to 130.
        answer.body.resize(had + waiting);
        DWORD got = 0;
        if (!WinHttpReadData(exchange.get(), answer.body.data() + had, waiting, &got)) {
            return failed(last_error());
        }
        answer.body.resize(had + got);
    }
    answer.status = static_cast<int>(status);
    return answer;
}
