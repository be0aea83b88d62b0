/*
 * Checks the fields of three leaderboard requests and passes them to Leaderboards. The handlers
 * read and check their arguments before they call InTransaction, so a bad field is refused before
 * a board is read. The board name and view come from shared helpers, while the limits on page size
 * are the two constants below.
 */
#include "backend/LeaderboardOperations.h"

#include "backend/Arguments.h"
#include "backend/Errors.h"
#include "backend/Leaderboards.h"
#include "backend/TextRules.h"

namespace backend {
namespace {

using nlohmann::json;

constexpr std::int64_t MAX_RESULTS = 100;
constexpr std::int64_t DEFAULT_RESULTS = 10;

std::string BoardOf(const Arguments& fields) {
    std::string board = fields.Text("StatisticName", 64);
    if (!Leaderboards::IsBoard(board))
        throw ApiError(400, "StatisticNotFound", 1194, "Unknown leaderboard");
    return board;
}

// Without "ProfileConstraints" the view keeps BoardView's defaults, which show both parts. Once
// the object is present a missing flag means false: {"ShowStatistics": true} hides the profile's
// display name.
BoardView ViewOf(const Arguments& fields) {
    BoardView view;
    if (fields.Has("ProfileConstraints")) {
        Arguments constraints(fields.Object("ProfileConstraints"), Arguments::Refusal::Api);
        view.showDisplayName = constraints.OptionalBool("ShowDisplayName").value_or(false);
        view.showStatistics = constraints.OptionalBool("ShowStatistics").value_or(false);
    }
    return view;
}

json GetLeaderboard(OperationCall& call) {
    Arguments fields(call.Body(), Arguments::Refusal::Api);
    std::string board = BoardOf(fields);
    // 0 is the best entry. The value becomes the OFFSET of the query, so a start past the last
    // entry gives an empty list.
    std::int64_t start = fields.OptionalInt("StartPosition", 0, 1'000'000'000).value_or(0);
    std::int64_t count = fields.OptionalInt("MaxResultsCount", 1, MAX_RESULTS).value_or(DEFAULT_RESULTS);
    BoardView view = ViewOf(fields);
    return call.InTransaction([&](RequestContext& context, const std::string&) {
        return Leaderboards(context).Top(board, start, count, view);
    });
}

json GetLeaderboardAroundPlayer(OperationCall& call) {
    Arguments fields(call.Body(), Arguments::Refusal::Api);
    std::string board = BoardOf(fields);
    std::int64_t count = fields.OptionalInt("MaxResultsCount", 1, MAX_RESULTS).value_or(DEFAULT_RESULTS);
    // When the field is absent, the player id that InTransaction passes to the callback becomes
    // the centre of the window.
    std::optional<std::string> focus = fields.OptionalText("PlayFabId", 32);
    if (focus && !TextRules::IsValidIdentifier(*focus, 32))
        fields.Refuse("\"PlayFabId\" is not a player id");
    BoardView view = ViewOf(fields);
    return call.InTransaction([&](RequestContext& context, const std::string& playerId) {
        return Leaderboards(context).AroundPlayer(board, focus.value_or(playerId), count, view);
    });
}

json GetFriendLeaderboard(OperationCall& call) {
    Arguments fields(call.Body(), Arguments::Refusal::Api);
    // Called for its refusal of an unknown board; the name itself is not needed for an empty list.
    BoardOf(fields);
    return call.InTransaction([](RequestContext&, const std::string&) -> json {
        return {{"Leaderboard", json::array()}};
    });
}

}  // namespace

void LeaderboardOperations::Register(OperationTable& table) {
    table.Add("GetLeaderboard", {true, GetLeaderboard});
    table.Add("GetLeaderboardAroundPlayer", {true, GetLeaderboardAroundPlayer});
    table.Add("GetFriendLeaderboard", {true, GetFriendLeaderboard});
}

}  // namespace backend
