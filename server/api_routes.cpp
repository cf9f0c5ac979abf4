/*
 * Answers the board's HTTP requests from the store and the rules, and sets how the server replies
 * when no route does. A request passes its route pattern, then its values are checked, then the
 * store or the rules are asked; an empty optional from either becomes an error answer. The routes
 * hold a reference to the one BoardService, which must therefore outlive the server. Around them
 * sit server-wide hooks: one before routing, one for errors, one for exceptions, and one that adds
 * headers to finished answers under /api/.
 */
#include "api_routes.h"

#include <charconv>
#include <chrono>

#include "api_answers.h"
#include "board/board_terms.h"
#include "submit_route.h"

namespace {

constexpr int kDefaultLimit = 20;
constexpr int kMaxLimit = 100;

// A whole decimal number within [low, high], or nothing.
std::optional<std::int64_t> number(const std::string& text, std::int64_t low, std::int64_t high) {
    std::int64_t value = 0;
    // from_chars skips no spaces and stops at the first character that does not fit, so "20x"
    // yields 20 with the end short of the text, which the check below refuses. A value too large
    // for 64 bits comes back as an error, not as a wrapped number.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < low ||
        value > high) {
        return std::nullopt;
    }
    return value;
}

// Shared by the board lists and the single entry, so both send an entry under the same keys. The
// rank goes out as it stands in the row: the caller must have it filled in, or replace it
// afterwards.
nlohmann::json row_json(const BoardRow& row) {
    return {{"rank", row.rank},          {"entry", row.entry}, {"player", row.player},
            {"name", row.name},          {"score", row.score}, {"home_runs", row.home_runs},
            {"submitted", row.submitted}};
}

nlohmann::json daily_json(const DailyDerby& daily) {
    return {{"date", daily.date},
            {"opponent", daily.opponent},
            {"seed", daily.seed},
            {"levels", daily.levels}};
}

// Serves both today's derby and a dated one. The route checks a date's shape only, so digits that
// name no real day still arrive here, and the rules decide whether there is a derby.
void answer_daily(BoardService& service, const std::string& date, httplib::Response& res) {
    std::optional<DailyDerby> daily = service.rules.daily(date);
    if (!daily) {
        send_error(res, ApiError::no_such_day);
        return;
    }
    send_json(res, 200, daily_json(*daily));
}

void answer_board(BoardService& service, const std::string& board, const httplib::Request& req,
                  httplib::Response& res) {
    // The levels double as the test that the board exists. A board the rules know but nobody has
    // played is no error: it answers 200 with an empty list.
    std::optional<std::array<std::int32_t, 3>> levels = service.rules.levels(board);
    if (!levels) {
        send_error(res, ApiError::no_such_board);
        return;
    }
    // Three cases share this optional: no parameter keeps the default, a good one replaces it, a
    // bad one empties it. A limit of 0 or 101 is thus refused below, not clamped.
    std::optional<std::int64_t> limit = kDefaultLimit;
    if (req.has_param("limit")) {
        limit = number(req.get_param_value("limit"), 1, kMaxLimit);
    }
    std::optional<std::int64_t> around;
    if (req.has_param("around")) {
        around = number(req.get_param_value("around"), 1, INT64_MAX);
    }
    // An absent "around" is fine and a malformed one is not, though both leave the optional empty;
    // asking for the parameter again tells them apart.
    if (!limit || (req.has_param("around") && !around)) {
        send_error(res, ApiError::bad_request);
        return;
    }
    std::vector<BoardRow> rows =
        around ? service.store.around(board, *around, static_cast<int>(*limit))
               : service.store.top(board, static_cast<int>(*limit));
    // Made an array from the start, because a default json value with nothing pushed into it would
    // be sent as null instead of [].
    nlohmann::json entries = nlohmann::json::array();
    for (const BoardRow& row : rows) {
        entries.push_back(row_json(row));
    }
    send_json(res, 200, {{"board", board}, {"levels", *levels}, {"entries", entries}});
}

// The route patterns allow at most 18 digits, which fit in 64 bits, so what can still fail here is
// zero. Callers treat that as an entry that is not found.
std::optional<std::int64_t> entry_id(const httplib::Request& req) {
    return number(req.matches[1], 1, INT64_MAX);
}

}  // namespace

void add_api_routes(httplib::Server& server, BoardService& service) {
    // The clock is read on each request, so the day turns over at midnight UTC without a restart.
    server.Get("/api/v1/daily", [&service](const httplib::Request&, httplib::Response& res) {
        answer_daily(service, date_text(utc_date(service.now())), res);
    });
    server.Get(R"(/api/v1/daily/(\d{4}-\d{2}-\d{2}))",
               [&service](const httplib::Request& req, httplib::Response& res) {
                   answer_daily(service, req.matches[1], res);
               });
    // The captured text, such as "opponent/7", is itself the board's name in the rules and the
    // store.
    server.Get(R"(/api/v1/boards/(daily/\d{4}-\d{2}-\d{2}|opponent/\d{1,2}))",
               [&service](const httplib::Request& req, httplib::Response& res) {
                   answer_board(service, req.matches[1], req, res);
               });
    server.Get(R"(/api/v1/entries/(\d{1,18}))", [&service](const httplib::Request& req,
                                                           httplib::Response& res) {
        std::optional<std::int64_t> id = entry_id(req);
        // The store leaves out hidden entries, so a hidden one answers exactly like one that never
        // existed.
        std::optional<EntryDetails> details = id ? service.store.entry(*id) : std::nullopt;
        if (!details) {
            send_error(res, ApiError::not_found);
            return;
        }
        nlohmann::json body = row_json(details->row);
        body["board"] = details->board;
        body["counts"] = details->counts;
        // An entry that is not its player's counting derby has no place on the board. Its row
        // still carries rank 0, which must not reach a reader as a number.
        if (!details->counts) {
            body["rank"] = nullptr;
        }
        send_json(res, 200, body);
    });
    server.Get(R"(/api/v1/entries/(\d{1,18})/replay)", [&service](const httplib::Request& req,
                                                                  httplib::Response& res) {
        std::optional<std::int64_t> id = entry_id(req);
        std::optional<std::string> replay = id ? service.store.replay(*id) : std::nullopt;
        if (!replay) {
            send_error(res, ApiError::not_found);
            return;
        }
        // A replay was found, so the id has a value here. The name is built from the parsed
        // number, not the path: /entries/007/replay is offered as entry-7.replay.
        res.set_header("Content-Disposition",
                       "attachment; filename=\"entry-" + std::to_string(*id) + ".replay\"");
        res.set_content(*replay, "application/octet-stream");
    });
    add_submit_routes(server, service);
}

void add_api_answers(httplib::Server& server, std::function<void(const std::string&)> log) {
    server.set_default_headers({{"X-Content-Type-Options", "nosniff"}});
    // The API takes a token, never a cookie: any page may call it, the board's own or another.
    server.set_post_routing_handler([](const httplib::Request& req, httplib::Response& res) {
        // Site files are left alone and keep the Cache-Control given where the site is mounted.
        if (req.path.rfind("/api/", 0) == 0) {
            res.set_header("Access-Control-Allow-Origin", "*");
            res.set_header("Cache-Control", "no-store");
        }
    });
    // Browsers send this preflight before a cross-origin call that carries an Authorization
    // header, and make the real call only if the method and headers are listed here. A new method
    // or request header in the API has to be added to these lists. The answer may be kept for
    // 86400 seconds, one day.
    server.Options(R"(/api/v1/.*)", [](const httplib::Request&, httplib::Response& res) {
        res.status = 204;
        res.set_header("Access-Control-Allow-Methods", "GET, POST, PUT, OPTIONS");
        res.set_header("Access-Control-Allow-Headers", "Authorization, Content-Type");
        res.set_header("Access-Control-Max-Age", "86400");
    });
    // The library bounds a body by its Content-Length only; one sent in chunks would be read
    // whole, so the board asks for its length first.
    server.set_pre_routing_handler([](const httplib::Request& req, httplib::Response& res) {
        if (!req.has_header("Transfer-Encoding")) {
            return httplib::Server::HandlerResponse::Unhandled;
        }
        send_refusal(res, 411, api_refusal(ApiError::length_required));
        // The body has not been read at this point, so the client is told not to send another
        // request on this connection.
        res.set_header("Connection", "close");
        return httplib::Server::HandlerResponse::Handled;
    });
    server.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        // The library calls this for error statuses set by the routes too. A body means the answer
        // is already written and must not be replaced.
        if (!res.body.empty()) {
            return;
        }
        ApiError error = res.status == 413   ? ApiError::too_large
                         : res.status == 404 ? ApiError::not_found
                                             : ApiError::bad_request;
        // Kept because send_error sets a status of its own. A 416 from the library, for example,
        // goes out with the bad_request text but still as 416.
        int status = res.status;
        send_error(res, error);
        if (status >= 400 && status != 413 && status != 404) {
            res.status = status;
        }
    });
    server.set_exception_handler(
        [log](const httplib::Request& req, httplib::Response& res, std::exception_ptr failure) {
            std::string why = "unknown";
            ApiError error = ApiError::internal;
            try {
                // Rethrowing is how the stored exception's type is recovered, which decides
                // between the database error and the internal one.
                std::rethrow_exception(failure);
            } catch (const SqlError& sql) {
                why = sql.what();
                error = ApiError::database;
            } catch (const std::exception& other) {
                why = other.what();
            }
            // The cause goes to the log alone; the client gets just the general error.
            log(req.method + " " + req.path + ": " + why);
            send_error(res, error);
        });
    server.set_logger([log](const httplib::Request& req, const httplib::Response& res) {
        log(req.method + " " + req.path + " " + std::to_string(res.status));
    });
}
