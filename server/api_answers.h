#pragma once

#include <httplib.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "api_errors.h"
#include "board_service.h"

// What the routes share: answers in JSON, the caller's token and address.

void send_json(httplib::Response& res, int status, const nlohmann::json& body);
void send_error(httplib::Response& res, ApiError error);
void send_refusal(httplib::Response& res, int status, const Refusal& refusal);

// The hash of the token in `Authorization: Bearer TOKEN`; empty when there is no such header,
// and `malformed` set when there is one that holds no token.
std::optional<std::string> bearer_token_hash(const httplib::Request& req, bool& malformed);
std::string client_address(const httplib::Request& req, const BoardService& service);
