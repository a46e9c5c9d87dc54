// The scripted peer's tops, competitions and user search.

#include "tests/support/BVPackPeerTops.h"

#include "core/BVCommon.h"
#include "core/BVData.h"
#include "model/cache/BVGameHandles.h"

namespace BV::Test {

namespace {

// Callers test the result before reading it, so a command text that yields no element leads to
// their fallback answer.
Common::BVDataPtr parsed(const BVPackPeer::Command& c)
{
    return Common::BVData::bvDataFromString(c.text);
}

// std::to_string writes six decimals, so 300 arrives as 300.000000 and 0.5 as 0.500000; the
// padding is cut to give 300 and 0.5.
std::string num(double v)
{
    std::string s = std::to_string(v);
    // The loop stops at the decimal point, which keeps the zeros of the whole part: 300.000000
    // shrinks to "300." and the step after it drops the point.
    while (!s.empty() && s.back() == '0')
        s.pop_back();
    if (!s.empty() && s.back() == '.')
        s.pop_back();
    return s;
}

} // namespace

// The strings go in as they are, without escaping, so a state must hold text that may stand inside
// a quoted attribute.
std::string competitionElement(int32_t game, const std::string& name, const BVCompetitionState& s)
{
    return "<competition id=\"" + std::to_string(s.id) + "\" game=\"" + std::to_string(game) + "\" name=\"" + name +
           "\" prize=\"" + std::to_string(s.prize) + "\" duration=\"" + std::to_string(s.elapsed) + ":" +
           std::to_string(s.total) + "\" progress=\"" + s.progress + "\" user_progress=\"" + s.userProgress +
           "\" user_value=\"" + num(s.userValue) + "\" place=\"" + std::to_string(s.userPlace) + "\" user_place=\"" +
           std::to_string(s.userPlace) + "\" chart=\"" + s.chart + "\" list=\"" + s.list + "\"/>";
}

// With first 2001, count 2, top 5000 and percent 60 this gives
// "1:2001:5000:3:5:60;2:2002:4900:3:5:60". A count of 0 or less gives an empty string.
std::string competitionRows(int32_t first, int32_t count, double top, int32_t percent)
{
    std::string out;
    for (int32_t i = 0; i < count; ++i) {
        if (!out.empty())
            out += ";";
        // The division rounds down, so 99 percent still shows 4 of 5 and 5 needs the full 100.
        // Above 100 the done part stays at 5 while the percent is written as given.
        const int32_t done = percent >= 100 ? 5 : percent * 5 / 100;
        out += std::to_string(i + 1) + ":" + std::to_string(first + i) + ":" + num(top - 100.0 * i) + ":" +
               std::to_string(done) + ":5:" + std::to_string(percent);
    }
    return out;
}

// The handlers share ownership of the board and look it up on each request, so a change made after
// this call shows in the next answer.
void serveTops(BVPackPeer& peer, const std::shared_ptr<BVCompetitionBoard>& board, int32_t found)
{
    // Builds the handler for both paths; the flag picks the map to read and exempts the result
    // path from refuseInfo.
    auto answer = [board](bool result) {
        return [board, result](const BVPackPeer::Command& c) -> std::optional<std::string> {
            auto e = parsed(c);
            auto comp = e ? e->node("competition") : nullptr;
            // A request without the element is answered through error(), while a game and name the
            // board lacks get an ok answer that carries an error element.
            if (!comp)
                return BVPackPeer::error(c, 2);
            const int32_t game = comp->attrInt("game");
            const std::string name = comp->attrStr("name").value_or("");
            // Held until the answer is built, so the state cannot change halfway through its
            // attributes.
            std::lock_guard<std::mutex> lock(board->mutex);
            if (!result && board->refuseInfo)
                return BVPackPeer::ok(c, "<error code=\"1\"/>");
            auto& states = result ? board->result : board->info;
            auto it = states.find({game, name});
            if (it == states.end())
                return BVPackPeer::ok(c, "<error code=\"404\"/>");
            return BVPackPeer::ok(c, competitionElement(game, name, it->second));
        };
    };
    peer.respond("/gamer/competition_info", answer(false));
    peer.respond("/gamer/competition_result", answer(true));

    if (found < 1)
        return;
    // A numbered population: user 2000 + i is "Player i"; the nick filter keeps those whose
    // nick holds the asked text.
    peer.respond("/user/find", [found](const BVPackPeer::Command& c) -> std::optional<std::string> {
        auto e = parsed(c);
        // A missing element or nick counts as empty and lets the whole population through. With
        // 120 users, "Player 1" matches users 1, 10 to 19 and 100 to 120.
        const std::string nick = Common::BVCommon::urlDecode(e ? e->attrStr("user.nick").value_or("") : "");
        std::string out = "<users>";
        for (int32_t i = 1; i <= found; ++i) {
            const std::string name = "Player " + std::to_string(i);
            if (!nick.empty() && name.find(nick) == std::string::npos)
                continue;
            out += "<user id=\"" + std::to_string(2000 + i) + "\" nick=\"" + name + "\"/>";
        }
        return BVPackPeer::ok(c, out + "</users>");
    });
}

// Row i belongs to user 2000 + i and its value falls by 10: 4990 for the first, 4980 for the
// second. The handler keeps the attribute name as a bare pointer, so pass a string literal or
// something that lives as long.
void serveTopRows(BVPackPeer& peer, int32_t count)
{
    auto rows = [count](const char* value) {
        return [count, value](const BVPackPeer::Command& c) -> std::optional<std::string> {
            std::string out = "<users>";
            for (int32_t i = 1; i <= count; ++i)
                out += "<user id=\"" + std::to_string(2000 + i) + "\" top=\"" + std::to_string(i) + "\" move=\"0\" " +
                       value + "=\"" + std::to_string(5000 - 10 * i) + "\"/>";
            return BVPackPeer::ok(c, out + "</users>");
        };
    };
    for (const char* path : {"/top/userrich", "/top/userrate", "/top/userrategame"})
        peer.respond(path, rows("rate"));
    peer.respond("/top/userwingame", rows("total_win"));
}

bool competitionPush(BVPackPeer& peer, const std::string& path, int32_t game, const std::string& name,
                     const BVCompetitionState& s)
{
    return peer.push(path, competitionElement(game, name, s));
}

// Places follow the order of the given users, with values of 10700 for the first and 9400 for the
// second.
std::shared_ptr<BVCompetitionBoard> serviceBoard(const std::vector<int32_t>& users)
{
    auto board = std::make_shared<BVCompetitionBoard>();
    std::string chart;
    int32_t place = 0;
    for (int32_t id : users) {
        if (!chart.empty())
            chart += ";";
        ++place;
        chart += std::to_string(place) + ":" + std::to_string(id) + ":" + std::to_string(12000 - 1300 * place) +
                 ":5:5:100";
    }
    for (const auto& handle : Models::BVGameHandles::games()) {
        const int32_t game = Models::BVGameHandles::gameId(handle);
        if (game < 1)
            continue;
        BVCompetitionState win;
        // Ten ids are set aside per game, so game 98 starts with 981 for "win" and 982 for "rate".
        win.id = game * 10 + 1;
        win.prize = 1250000;
        win.total = 75 * 60000;
        win.userProgress = "5:5:100";
        win.userValue = 300;
        win.chart = chart;
        win.list = chart;
        // Starts as a copy, so total, userValue and chart carry over unless set below.
        BVCompetitionState rate = win;
        rate.id = game * 10 + 2;
        rate.prize = 50000;
        rate.progress = "3:5";
        rate.userProgress = "1:5:20";
        rate.list = chart;
        board->info[{game, "win"}] = win;
        board->info[{game, "rate"}] = rate;
        // The results start equal to the running states, so a result request finds an entry before
        // any competition has ended.
        board->result[{game, "win"}] = win;
        board->result[{game, "rate"}] = rate;
    }
    return board;
}

// The step comes from the second alone and a cycle takes 120 s: steps 0 to 4 fill, 5 starts the
// countdown, 6 to 10 let it run and 11 ends it. Second 170 gives 17 % 12 = 5, a run push.
void competitionTick(BVPackPeer& peer, BVCompetitionBoard& board, const std::vector<std::string>& handles,
                     int64_t second)
{
    // A caller that skips a multiple of ten loses that step, as nothing here catches up.
    if (second % 10 != 0)
        return;
    const int64_t step = (second / 10) % 12;
    for (const auto& handle : handles) {
        const int32_t game = Models::BVGameHandles::gameId(handle);
        std::string path;
        BVCompetitionState s;
        {
            // The lock covers the board change and the copy into s; the block ends before the
            // push, so sending does not hold up the handlers that need the board.
            std::lock_guard<std::mutex> lock(board.mutex);
            auto it = board.info.find({game, "rate"});
            if (it == board.info.end())
                continue;
            auto& rate = it->second;
            if (step < 5) {
                rate.progress = std::to_string(step) + ":5";
                rate.elapsed = 0;
                path = step == 0 ? "/gamer/competition_run" : "/gamer/competition_update";
            } else if (step == 5) {
                rate.progress = "5:5";
                rate.elapsed = 0;
                rate.total = 60000;
                path = "/gamer/competition_run";
            } else if (step == 11) {
                // Stored before the id moves on, so the result keeps the id and the 5:5 progress
                // of the competition that ran.
                board.result[{game, "rate"}] = rate;
                rate.id += 1;
                rate.progress = "0:5";
                path = "/gamer/competition_end";
            } else {
                // Step 6 gives 10000 ms and step 10 gives 50000 of the 60000. Nothing is pushed
                // here, but info requests see the time advance.
                rate.elapsed = (step - 5) * 10000;
                continue;
            }
            s = rate;
        }
        competitionPush(peer, path, game, "rate", s);
    }
}

} // namespace BV::Test
