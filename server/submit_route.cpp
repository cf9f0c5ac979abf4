/*
 * Answers the routes for submitting a derby, reading the caller's own player and changing its
 * name. A submission passes the cheap checks first (address limit, token form, then player limit
 * or name), is scored by replay, and only then reaches the store, which settles tokens, taken
 * names and duplicates. The other two routes start from the player found by its token. The store
 * is given token hashes; a new plain token goes only into the answer.
 */
#include "submit_route.h"

#include "api_answers.h"
#include "player_names.h"
#include "player_tokens.h"

namespace {

// Nothing means the name can be used. The return after the switch covers a value outside the
// listed ones, so an unexpected problem refuses the name instead of passing it.
std::optional<ApiError> name_error(NameProblem problem) {
    switch (problem) {
        case NameProblem::none:
            return std::nullopt;
        case NameProblem::empty:
            return ApiError::name_empty;
        case NameProblem::too_long:
            return ApiError::name_too_long;
        case NameProblem::not_text:
            return ApiError::name_not_text;
        case NameProblem::character:
            return ApiError::name_character;
    }
    return ApiError::name_character;
}

// The caller's player from its token: answers nothing and the error already sent when the
// request holds no token, a malformed one, or one of no player.
std::optional<std::pair<std::string, Player>> caller(BoardService& service,
                                                     const httplib::Request& req,
                                                     httplib::Response& res) {
    bool malformed = false;
    std::optional<std::string> hash = bearer_token_hash(req, malformed);
    // A missing token and a malformed one end alike here, so `malformed` is not read; without a
    // hash the store is not asked.
    std::optional<Player> player = hash ? service.store.player_by_token(*hash) : std::nullopt;
    if (!player) {
        send_error(res, ApiError::unknown_token);
        res.set_header("WWW-Authenticate", "Bearer");
        return std::nullopt;
    }
    // The hash travels with the player because a rename addresses the store by hash, not by player
    // id.
    return std::pair{*hash, *player};
}

void submit(BoardService& service, const httplib::Request& req, httplib::Response& res) {
    // The time is read once, so both limits and the stored entry work from the same moment.
    std::int64_t now = service.now();
    if (!service.per_address.allow(client_address(req, service), now)) {
        send_error(res, ApiError::too_many);
        return;
    }
    bool malformed = false;
    std::optional<std::string> hash = bearer_token_hash(req, malformed);
    // A malformed token ends the request even if a name came with it; going on would treat the
    // sender as a new player.
    if (malformed) {
        send_error(res, ApiError::unknown_token);
        return;
    }
    Submission submission;
    submission.now = now;
    std::string token;
    if (hash) {
        // Counted by hash before anyone knows whether the token has a player; the store reports
        // that later as unknown_token.
        if (!service.per_player.allow(*hash, now)) {
            send_error(res, ApiError::too_many);
            return;
        }
        submission.token_hash = hash;
    } else if (req.has_param("name")) {
        // The name comes as a request parameter because the body is the replay itself.
        CheckedName name = check_player_name(req.get_param_value("name"));
        if (std::optional<ApiError> error = name_error(name.problem)) {
            send_error(res, *error);
            return;
        }
        submission.name = name.name;
        submission.name_key = name.key;
        token = new_player_token();
        submission.new_token_hash = *token_hash(token);
    } else {
        send_error(res, ApiError::name_needed);
        return;
    }
    // Playing a replay is the costly step, hence its place after the other checks. An empty
    // optional means busy, with no verdict on the derby; a refused derby comes back as an answer
    // without `derby`.
    std::optional<ScoringAnswer> scored = service.verifier.score(req.body);
    if (!scored) {
        send_error(res, ApiError::busy);
        return;
    }
    if (!scored->derby) {
        service.log("derby refused, " + scored->refusal.code + ": " + scored->refusal.detail);
        send_refusal(res, 422, scored->refusal);
        return;
    }
    submission.derby = *scored->derby;
    submission.replay = req.body;
    SubmitOutcome outcome = service.store.submit(submission);
    switch (outcome.status) {
        case SubmitStatus::stored:
        case SubmitStatus::already_stored:
            break;
        case SubmitStatus::not_yours:
            send_error(res, ApiError::not_yours);
            return;
        case SubmitStatus::unknown_token:
            send_error(res, ApiError::unknown_token);
            return;
        case SubmitStatus::name_needed:
            send_error(res, ApiError::name_needed);
            return;
        case SubmitStatus::name_taken:
            send_error(res, ApiError::name_taken);
            return;
    }
    const ScoredEntry& derby = submission.derby;
    nlohmann::json body = {{"entry", outcome.entry},      {"board", derby.board},
                           {"score", derby.score},        {"home_runs", derby.home_runs},
                           {"balls", derby.balls},        {"cleared", derby.cleared},
                           {"rank", outcome.rank},        {"counts", outcome.counts},
                           {"player", outcome.player.id}, {"name", outcome.player.name}};
    // Sent only when this submission created the player. The store was given just the hash, so the
    // client has to keep this copy.
    if (outcome.new_player) {
        body["token"] = token;
    }
    // 201 marks a new entry and 200 one already stored, so sending the same derby again still gets
    // its entry and rank.
    send_json(res, outcome.status == SubmitStatus::stored ? 201 : 200, body);
}

void rename(BoardService& service, const httplib::Request& req, httplib::Response& res) {
    std::optional<std::pair<std::string, Player>> me = caller(service, req, res);
    if (!me) {
        return;
    }
    // With exceptions off, broken JSON becomes a discarded value. That, or a body such as {"name":
    // 5}, falls through to the `name` parameter, and without one to bad_request. A string in the
    // JSON wins over the parameter.
    nlohmann::json body = nlohmann::json::parse(req.body, nullptr, false);
    std::string wanted;
    if (!body.is_discarded() && body.is_object() && body.contains("name") &&
        body["name"].is_string()) {
        wanted = body["name"].get<std::string>();
    } else if (req.has_param("name")) {
        wanted = req.get_param_value("name");
    } else {
        send_error(res, ApiError::bad_request);
        return;
    }
    CheckedName name = check_player_name(wanted);
    if (std::optional<ApiError> error = name_error(name.problem)) {
        send_error(res, *error);
        return;
    }
    // The store looks the token up again, so it can still be unknown although the player was found
    // a moment ago.
    switch (service.store.rename(me->first, name.name, name.key)) {
        case RenameStatus::renamed:
            // Answers with the name as the check returned it, which is what was stored, not with
            // `wanted`.
            send_json(res, 200, {{"player", me->second.id}, {"name", name.name}});
            return;
        case RenameStatus::unknown_token:
            send_error(res, ApiError::unknown_token);
            return;
        case RenameStatus::name_taken:
            send_error(res, ApiError::name_taken);
            return;
    }
}

}  // namespace

// The handlers keep a reference to `service`, so it has to outlive the server's last request.
void add_submit_routes(httplib::Server& server, BoardService& service) {
    server.Post("/api/v1/derbies", [&service](const httplib::Request& req, httplib::Response& res) {
        submit(service, req, res);
    });
    server.Get(
        "/api/v1/players/me", [&service](const httplib::Request& req, httplib::Response& res) {
            if (std::optional<std::pair<std::string, Player>> me = caller(service, req, res)) {
                send_json(res, 200, {{"player", me->second.id}, {"name", me->second.name}});
            }
        });
    server.Put("/api/v1/players/me/name",
               [&service](const httplib::Request& req, httplib::Response& res) {
                   rename(service, req, res);
               });
}
