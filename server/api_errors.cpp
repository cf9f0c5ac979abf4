/*
 * Holds the status, code and Japanese and English texts of the board's errors in one table, and
 * builds the JSON they are sent as. An ApiError's numeric value picks the row, which is copied
 * into a Refusal and then written out as text.
 */
#include "api_errors.h"

#include <array>

namespace {

// Rows must stand in the order of ApiError's values. A row moved or inserted out of step still
// compiles, but answers with another error's status and text.
constexpr std::array<ApiErrorText, 18> kErrors{{
    {400, "bad_request", "リクエストが正しくありません。",
     "The request is not one the board takes."},
    {404, "not_found", "見つかりません。", "Not found."},
    {404, "no_such_board", "そのボードはありません。", "There is no such board."},
    {404, "no_such_day", "その日付のデイリーダービーはありません。",
     "There is no daily derby on that date."},
    {413, "too_large", "送られたデータが大きすぎます (64 kB まで)。",
     "The request is too large (64 kB at most)."},
    {411, "length_required", "送るデータの長さ (Content-Length) が要ります。",
     "A request's body needs its length (Content-Length)."},
    {429, "too_many", "送信が多すぎます。少し待ってから送ってください。",
     "Too many submissions: wait a minute and send again."},
    {503, "busy", "サーバーが混み合っています。少し待ってから送ってください。",
     "The board is busy: send again in a moment."},
    {503, "database", "ボードのデータベースに届きません。少し待ってから送ってください。",
     "The board's database cannot be reached: try again in a moment."},
    {500, "internal", "サーバーの内部エラーです。", "The board failed inside."},
    {401, "unknown_token", "このキーのプレイヤーはいません。", "No player has this key."},
    {422, "name_needed", "最初の送信には名前が要ります。", "A first submission needs a name."},
    {422, "name_taken", "その名前はほかのプレイヤーが使っています。",
     "Another player has that name."},
    {422, "name_empty", "名前が空です。", "The name is empty."},
    {422, "name_too_long", "名前は 16 文字までです。", "A name has 16 characters at most."},
    {422, "name_character", "名前に使えるのは文字、数字、スペースと - _ . だけです。",
     "A name holds letters, digits, spaces and - _ . only."},
    {422, "name_not_text", "名前が文字として読めません (UTF-8)。", "The name is not text (UTF-8)."},
    {422, "not_yours", "このダービーはほかのプレイヤーが送っています。",
     "Another player submitted this derby."},
}};

}  // namespace

// A value past the last row makes at() throw std::out_of_range instead of reading beyond the
// table.
const ApiErrorText& api_error_text(ApiError error) {
    return kErrors.at(static_cast<std::size_t>(error));
}

// The English text fills the fourth value too; error_json sends just the code and the two texts.
Refusal api_refusal(ApiError error) {
    const ApiErrorText& text = api_error_text(error);
    return Refusal{text.code, text.ja, text.en, text.en};
}

std::string error_json(const Refusal& refusal) {
    nlohmann::json body = {
        {"error", {{"code", refusal.code}, {"ja", refusal.ja}, {"en", refusal.en}}}};
    return json_text(body);
}

std::string json_text(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
