/*
 * Turns results and errors into JSON answers, and reads from a request who is calling. An ApiError
 * is looked up for its status and texts, becomes a Refusal, and goes out through the same path as
 * a refusal built elsewhere.
 */
#include "api_answers.h"

#include "player_tokens.h"

void send_json(httplib::Response& res, int status, const nlohmann::json& body) {
    res.status = status;
    res.set_content(json_text(body), "application/json; charset=utf-8");
}

void send_refusal(httplib::Response& res, int status, const Refusal& refusal) {
    res.status = status;
    res.set_content(error_json(refusal), "application/json; charset=utf-8");
}

void send_error(httplib::Response& res, ApiError error) {
    const ApiErrorText& text = api_error_text(error);
    send_refusal(res, text.status, api_refusal(error));
    // Retry-After counts seconds, in step with the texts: "in a moment" is 1, "wait a minute" is
    // 60.
    if (error == ApiError::busy || error == ApiError::database) {
        res.set_header("Retry-After", "1");
    } else if (error == ApiError::too_many) {
        res.set_header("Retry-After", "60");
    }
}

std::optional<std::string> bearer_token_hash(const httplib::Request& req, bool& malformed) {
    malformed = false;
    if (!req.has_header("Authorization")) {
        return std::nullopt;
    }
    const std::string value = req.get_header_value("Authorization");
    constexpr std::string_view kScheme = "Bearer ";
    std::optional<std::string> hash;
    // The strict > leaves a bare "Bearer " without a hash, so it counts as malformed, not as an
    // absent header.
    if (value.size() > kScheme.size() && value.compare(0, kScheme.size(), kScheme) == 0) {
        hash = token_hash(std::string_view(value).substr(kScheme.size()));
    }
    malformed = !hash;
    return hash;
}

std::string client_address(const httplib::Request& req, const BoardService& service) {
    if (service.behind_proxy && req.has_header("X-Forwarded-For")) {
        std::string forwarded = req.get_header_value("X-Forwarded-For");
        std::size_t comma = forwarded.rfind(',');
        std::string last = comma == std::string::npos ? forwarded : forwarded.substr(comma + 1);
        std::size_t start = last.find_first_not_of(' ');
        return start == std::string::npos ? req.remote_addr : last.substr(start);
    }
    return req.remote_addr;
}
