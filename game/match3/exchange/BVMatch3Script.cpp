/*
 * Builds the data trees for the two servers, checks the script server's address, reads the
 * server's board text and writes the move history. The script requests start from one shared
 * helper, which registers the secrets with the log, and then add their act and fields in a fixed
 * order. The turn records are separate trees for the game server and carry no key. Only
 * BVMatch3Steps holds state; the rest works from the caller, model and text passed in.
 */
#include "game/match3/exchange/BVMatch3Script.h"

#include "game/match3/exchange/BVMatch3Tables.h"
#include "core/BVCommon.h"
#include "game/match3/engine/BVMMatch3Model.h"
#include "platform/net/BVUrl.h"

#include <algorithm>
#include <charconv>

namespace BV::Game::Match3 {

using Common::BVCommon;
using Common::BVData;
using Common::BVDataPtr;

namespace {

// The tree and its "user" node; the secrets it will carry are kept out of every log first.
std::pair<BVDataPtr, BVDataPtr> request(const BVMatch3Caller& c)
{
    BVCommon::logSecret(c.key);
    BVCommon::logSecret(c.deviceId);
    BVDataPtr data = BVData::bvData("data");
    BVDataPtr user = data->nodeAdd("user");
    return {data, user};
}

void common(BVData& u, const BVMatch3Caller& c)
{
    u.attrAdd("log_id", c.logId);
    u.attrAdd("key", c.key);
    u.attrAddInt("user_id", c.userId);
}

std::string boardText(const BVMMatch3Model& m, bool last)
{
    return last ? m.boardEndStep().toString(false) : m.board().toString(false);
}

void boards(BVData& u, const BVMMatch3Model& m)
{
    const std::string finish = boardText(m, false);
    const std::string lastStep = boardText(m, true);
    u.attrAdd("board_finish", finish);
    // The end-of-step board is sent only when it differs, so a missing board_last_step means that
    // both boards are the same.
    if (lastStep != finish)
        u.attrAdd("board_last_step", lastStep);
}

} // namespace

bool BVMatch3Script::isMatch3Handle(const std::string& handle)
{
    return match3Table(handle) != nullptr;
}

std::optional<std::string> BVMatch3Script::scriptUrl(const std::string& nodeHost, const std::string& handle)
{
    auto refuse = [&](const std::string& why) -> std::optional<std::string> {
        BVCommon::log("match3", "script server address refused (" + why + ")");
        return std::nullopt;
    };
    if (!isMatch3Handle(handle))
        return refuse("not a match-3 handle: \"" + handle + "\"");
    std::string host = nodeHost;
    std::string scheme = "https://";
    for (const char* given : {"https://", "http://"}) {
        // The scheme is cut off once and put back in the url below. If the host names two, the
        // second one stays and its slashes are refused by the host test.
        if (host.rfind(given, 0) == 0) {
            scheme = given;
            host.erase(0, std::string(given).size());
            break;
        }
    }
    // One closing slash is forgiven: "host/" becomes "host", while "host//" still holds a slash
    // and is refused below. A port gets through that test, as ":" alone is not among the refused
    // characters.
    if (!host.empty() && host.back() == '/')
        host.pop_back();
    if (host.empty() || host.find_first_of("/?#@\\ ") != std::string::npos || host.find("://") != std::string::npos)
        return refuse("node host \"" + Platform::BVUrl::forLog(nodeHost) + "\" is not a bare host");
    const std::string url = scheme + host + "/" + handle + "/";
    std::string error;
    auto parsed = Platform::BVUrl::checked(url, &error);
    if (!parsed || parsed->isWebSocket())
        return refuse(error.empty() ? "not an http address" : error);
    return url;
}

std::optional<std::vector<std::vector<int32_t>>> BVMatch3Script::boardFromText(const std::string& text, int32_t width,
                                                                              int32_t height)
{
    auto refuse = [&](const std::string& why) -> std::optional<std::vector<std::vector<int32_t>>> {
        BVCommon::log("match3", "server board refused (" + why + "): \"" + text.substr(0, 200) + "\"");
        return std::nullopt;
    };
    std::vector<std::vector<int32_t>> grid;
    size_t at = 0;
    // The bound is inclusive so that an empty row after a closing ";" is seen too. With height 2,
    // "12;34;" leaves at equal to the size 6, and the third pass refuses it as a row too many.
    // Without that ";" the loop ends with at one past the size.
    while (at <= text.size()) {
        // Rows and cells beyond the size are refused before they are read: a long text builds nothing.
        if (static_cast<int32_t>(grid.size()) >= height)
            return refuse("more than " + std::to_string(height) + " rows");
        size_t end = text.find(';', at);
        if (end == std::string::npos)
            end = text.size();
        const std::string row = text.substr(at, end - at);
        // The search starts at the second character, so a leading "," does not turn on comma mode
        // by itself. With width 3, "123" and "10,2,3" both give three cells, while ",12" is read
        // character by character and fails on the ",".
        const bool commas = row.size() > 1 && row.find(',', 1) != std::string::npos;
        const size_t count = commas ? static_cast<size_t>(std::count(row.begin(), row.end(), ',')) + 1 : row.size();
        // The width is tested by counting, before any parts are built. A negative width is taken
        // as 0, since the cast to size_t would make it huge.
        if (count != static_cast<size_t>(std::max(width, 0)))
            return refuse("a row is not " + std::to_string(width) + " cells wide");
        std::vector<std::string> parts;
        if (commas) {
            size_t p = 0;
            while (p <= row.size()) {
                size_t q = row.find(',', p);
                if (q == std::string::npos)
                    q = row.size();
                parts.push_back(row.substr(p, q - p));
                p = q + 1;
            }
        } else {
            for (char ch : row)
                parts.emplace_back(1, ch);
        }
        std::vector<int32_t> cells;
        for (const std::string& part : parts) {
            int32_t value = 0;
            auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
            // The whole part has to be read: "1x" stops short of the end, "-1" is negative, and a
            // number too big for int32_t sets ec. One bad part refuses the entire board.
            if (part.empty() || ec != std::errc() || ptr != part.data() + part.size() || value < 0)
                return refuse("a part is no cell value");
            cells.push_back(value);
        }
        if (static_cast<int32_t>(cells.size()) != width)
            return refuse("a row is not " + std::to_string(width) + " cells wide");
        grid.push_back(std::move(cells));
        at = end + 1;
    }
    if (static_cast<int32_t>(grid.size()) != height)
        return refuse("not " + std::to_string(height) + " rows");
    return grid;
}

BVDataPtr BVMatch3Script::init(const BVMatch3Caller& c)
{
    auto [data, u] = request(c);
    u->attrAdd("act", "init");
    u->attrAdd("version", VERSION);
    u->attrAdd("key", c.key);
    u->attrAddInt("user_id", c.userId);
    u->attrAddLong("balance", c.balance);
    u->attrAdd("device_id", c.deviceId);
    u->attrAdd("handle", c.handle);
    return data;
}

BVDataPtr BVMatch3Script::ping(const BVMatch3Caller& c)
{
    auto [data, u] = request(c);
    u->attrAdd("act", "ping");
    common(*u, c);
    u->attrAdd("handle", c.handle);
    return data;
}

BVDataPtr BVMatch3Script::start(const BVMatch3Caller& c, int32_t coinId, bool isSupportSuperGame, int32_t dbl)
{
    auto [data, u] = request(c);
    u->attrAdd("act", "start");
    common(*u, c);
    u->attrAddLong("balance", c.balance);
    u->attrAdd("handle", c.handle);
    u->attrAddInt("coin_id", coinId);
    // Left out, not written as "0", on a table without the super game; "double" is written either
    // way.
    if (isSupportSuperGame)
        u->attrAdd("supergame", "1");
    u->attrAddInt("double", dbl);
    return data;
}

BVDataPtr BVMatch3Script::betAdd(const BVMatch3Caller& c, int32_t coinId)
{
    auto [data, u] = request(c);
    u->attrAdd("act", "bet_add");
    common(*u, c);
    u->attrAdd("handle", c.handle);
    u->attrAddInt("coin_id", coinId);
    return data;
}

BVDataPtr BVMatch3Script::step(const BVMatch3Caller& c, const BVMMatch3Model& m)
{
    auto [data, u] = request(c);
    // Same difference as in onModelTurnEnd, so the number sent here matches the move just added to
    // the history.
    u->attrAddInt("step", m.steps() - m.step());
    u->attrAddInt("score", m.scoreEndStep());
    u->attrAddInt("score_step", m.scoreStep());
    // In a step request board_finish is the end-of-step board, whereas boards() puts the model's
    // board() under that name.
    u->attrAdd("board_finish", boardText(m, true));
    u->attrAdd("board_start", m.boardStart().toString(false));
    u->attrAdd("act", "step");
    common(*u, c);
    u->attrAdd("handle", c.handle);
    u->attrAddInt("fx", m.swap().fx);
    u->attrAddInt("fy", m.swap().fy);
    u->attrAddInt("sx", m.swap().sx);
    u->attrAddInt("sy", m.swap().sy);
    u->attrAddInt("index_color", m.indexStep());
    return data;
}

BVDataPtr BVMatch3Script::round(const BVMatch3Caller& c, const BVMMatch3Model& m, const std::string& steps,
                                int32_t coinId, bool finish)
{
    auto [data, u] = request(c);
    u->attrAdd("act", "round");
    common(*u, c);
    u->attrAdd("handle", c.handle);
    u->attrAddInt("score", m.score());
    u->attrAdd("steps", steps);
    u->attrAddLong("balance", c.balance);
    u->attrAddInt("coin_id", coinId);
    // The double is "0" here whatever MState says, and "finish" carries the betChanged flag of
    // gameRoundSend. The score comes from the model, while the finish request takes it as an
    // argument.
    u->attrAdd("double", "0");
    u->attrAdd("finish", finish ? "1" : "0");
    boards(*u, m);
    return data;
}

BVDataPtr BVMatch3Script::finish(const BVMatch3Caller& c, const BVMMatch3Model& m, int32_t score,
                                 const std::string& steps)
{
    auto [data, u] = request(c);
    u->attrAdd("act", "finish");
    common(*u, c);
    u->attrAdd("handle", c.handle);
    u->attrAddInt("score", score);
    u->attrAdd("steps", steps);
    boards(*u, m);
    return data;
}

// Sent as a finish with score 0 and no boards or steps; the "escape" attribute sets it apart, also
// for BVMatch3Exchange::request.
BVDataPtr BVMatch3Script::escape(const BVMatch3Caller& c)
{
    auto [data, u] = request(c);
    u->attrAdd("act", "finish");
    u->attrAdd("escape", "1");
    common(*u, c);
    u->attrAdd("handle", c.handle);
    u->attrAdd("score", "0");
    return data;
}

BVDataPtr BVMatch3Script::turnStart(int32_t coinId, bool dbl)
{
    BVDataPtr turn = BVData::bvData("turn");
    turn->attrAdd("place", "1");
    turn->attrAdd("action", "start");
    // Left out when not doubled; onTurnMake reads the flag back from the turn result. "coins"
    // holds the 1-based coin id, not an amount: the third bet gives "3".
    if (dbl)
        turn->attrAdd("double", "1");
    turn->attrAddInt("coins", coinId);
    return turn;
}

BVDataPtr BVMatch3Script::turnBetAdd(int32_t coinId)
{
    BVDataPtr turn = BVData::bvData("turn");
    turn->attrAdd("place", "1");
    turn->attrAdd("action", "bet_add");
    turn->attrAddInt("coins", coinId);
    return turn;
}

// Serves a normal end and an escape alike. The record does not tell them apart, so the exchange
// keeps m_isEscape for that.
BVDataPtr BVMatch3Script::turnFinish()
{
    BVDataPtr turn = BVData::bvData("turn");
    turn->attrAdd("place", "1");
    turn->attrAdd("action", "finish");
    return turn;
}

// Appends one move as n:fx,fy,sx,sy. After set() has restored "1:2,2,2,3", adding move 2 with the
// swap 5,1,6,1 gives "1:2,2,2,3;2:5,1,6,1"; with n 1 the old text would be dropped first. The
// number is not checked for gaps or repeats.
void BVMatch3Steps::add(int32_t n, const Swap& swap)
{
    if (n == 1)
        m_text.clear();
    if (!m_text.empty())
        m_text += ";";
    m_text += std::to_string(n) + ":" + std::to_string(swap.fx) + "," + std::to_string(swap.fy) + "," +
              std::to_string(swap.sx) + "," + std::to_string(swap.sy);
}

} // namespace BV::Game::Match3
