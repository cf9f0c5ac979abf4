#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "scoring.h"

// What the board says when it says no, in both languages a player reads.
enum class ApiError {
    bad_request,
    not_found,
    no_such_board,
    no_such_day,
    too_large,
    length_required,
    too_many,
    busy,
    database,
    internal,
    unknown_token,
    name_needed,
    name_taken,
    name_empty,
    name_too_long,
    name_character,
    name_not_text,
    not_yours,
};

struct ApiErrorText {
    int status;
    const char* code;
    const char* ja;
    const char* en;
};

const ApiErrorText& api_error_text(ApiError error);
Refusal api_refusal(ApiError error);
// {"error": {"code", "ja", "en"}}
std::string error_json(const Refusal& refusal);
// JSON as sent: text that is not UTF-8 is replaced, never a reason to fail the answer.
std::string json_text(const nlohmann::json& value);
