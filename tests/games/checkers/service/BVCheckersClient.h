#pragma once
// A checkers client for the service's tests that knows no rule: a controller that keeps the
// board from the round begin and the relayed moves alone (`set`, `beat`, `damka`), reads the
// offered `step` groups as the checkers client does, and answers with one of them.

#include "tests/game/framework/BVControllerFixture.h"
#include "tests/service/BVServiceShashkiRules.h"
#include "tests/support/BVPackPeer.h"

#include "core/BVData.h"
#include "game/framework/BVGameCentralizedBase.h"

#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace BV::Test {

inline std::vector<std::string> checkersSplit(const std::string& text, char by)
{
    std::vector<std::string> out;
    std::stringstream in(text);
    for (std::string item; std::getline(in, item, by);)
        out.push_back(item);
    return out;
}

// The client's side of the table: what it reads off the wire, and the record it answers with.
class CheckersClient : public Game::BVGameCentralizedBase {
public:
    explicit CheckersClient(int32_t user = BVPackPeer::kUser) : BVGameCentralizedBase("CheckersClient"), self(user) {}
    Trace trace;
    int32_t self;
    bool corners = false;
    Shashki::Board board{};
    int32_t color = 0;
    int32_t relays = 0;
    int32_t contexts = 0; // contexts of a running game read
    int32_t crowns = 0;
    int32_t captures = 0;
    int32_t malformed = 0;      // offers whose `del` does not fit their jumps
    std::set<std::string> offer; // "21,30,39", corners "10-28"
    bool offered = false;
    std::string result;
    std::string reason; // my result's reason ("surrender_offer" for a game I gave up)
    // The answers to my give-up and draw offer: "surrender", "offer", "accept <seat>",
    // "decline <seat>", "error".
    std::vector<std::string> votes;

    bool onCreate() override
    {
        buildModelAndView(std::make_shared<RecordingGame>(trace));
        return BVGameCentralizedBase::onCreate();
    }
    Game::BVMGameConventionPtr onConventionReceive(const Game::BVDataPtr& data) override
    {
        auto c = std::make_shared<Game::BVMGameConvention>(gameHandle());
        return c->loadConvention(data) ? c : nullptr;
    }
    // A running table's context holds the seats' colours and the board as a round begin does.
    Game::BVMGameContextPtr onContextReceive(const Game::BVDataPtr& data) override
    {
        // The table's data as the adapter hands it: its `data` child holds users and game.
        auto table = data ? data->node("data") : nullptr;
        if (table && table->node("game.board")) {
            ++contexts;
            readSeatsAndBoard(table);
        }
        return std::make_shared<Game::BVMGameContext>(nullptr, data);
    }
    void onRoundBegin(const Game::BVErrorPtr& error, const Game::BVDataPtr& data) override
    {
        if (!error && data)
            readSeatsAndBoard(data);
    }
    void readSeatsAndBoard(const Game::BVDataPtr& data)
    {
        if (auto users = data->node("users"))
            for (int32_t i = 0; i < users->nodeCount(); ++i)
                if (users->node(i)->attrInt("id") == self)
                    color = users->node(i)->attrInt("game.color");
        board = {};
        if (auto b = data->node("game.board"))
            for (int32_t i = 0; i < b->nodeCount(); ++i) {
                std::vector<int32_t> cells;
                Shashki::cellsOf(b->node(i)->attrStr("set").value_or(""), cells);
                for (int32_t cell : cells)
                    board[static_cast<size_t>(cell)] = b->node(i)->attrInt("color");
            }
    }
    void onTurnOffer(const Game::BVErrorPtr&, const Game::BVDataPtr& data, const Game::BVMPlacePtr&) override
    {
        auto user = data ? data->node("user") : nullptr;
        if (!user || user->attrInt("id") != self)
            return;
        offer.clear();
        for (int32_t i = 0; i < user->nodeCount(); ++i) {
            auto step = user->node(i);
            if (!step->isName("step"))
                continue;
            const std::string begin = step->attrStr("begin").value_or("");
            const std::string end = step->attrStr("end").value_or("");
            if (corners) {
                for (const auto& group : checkersSplit(end, ';'))
                    for (const auto& cell : checkersSplit(group, ','))
                        offer.insert(begin + "-" + cell);
                continue;
            }
            const auto dels = checkersSplit(step->attrStr("del").value_or(""), ',');
            if (!dels.empty() && dels.size() != checkersSplit(begin, ',').size())
                ++malformed;
            for (const auto& cell : checkersSplit(end, ','))
                offer.insert(begin + "," + cell);
        }
        offered = true;
    }
    void onTurnMake(const Game::BVErrorPtr& error, const Game::BVDataPtr& data, const Game::BVMPlacePtr&) override
    {
        if (error || !data)
            return;
        for (int32_t i = 0; i < data->nodeCount(); ++i) {
            auto turn = data->node(i)->node("turn");
            if (!data->node(i)->isName("user") || !turn)
                continue;
            std::vector<int32_t> cells, beat;
            Shashki::cellsOf(turn->attrStr("set").value_or(""), cells);
            Shashki::cellsOf(turn->attrStr("beat").value_or(""), beat);
            if (cells.size() < 2)
                continue;
            int32_t piece = board[static_cast<size_t>(cells.front())];
            board[static_cast<size_t>(cells.front())] = Shashki::kEmpty;
            for (int32_t cell : beat)
                board[static_cast<size_t>(cell)] = Shashki::kEmpty;
            if (turn->isAttr("damka")) {
                piece = piece == Shashki::kWhite ? Shashki::kWhiteKing : Shashki::kBlackKing;
                ++crowns;
            }
            captures += static_cast<int32_t>(beat.size());
            board[static_cast<size_t>(cells.back())] = piece;
            ++relays;
        }
    }
    void onGameEnd(const Game::BVErrorPtr& error, const Game::BVDataPtr& data) override
    {
        // The results' `users` element.
        if (auto users = error ? nullptr : data)
            for (int32_t i = 0; i < users->nodeCount(); ++i)
                if (users->node(i)->attrInt("id") == self) {
                    result = users->node(i)->attrStr("result.result").value_or("?");
                    reason = users->node(i)->attrStr("result.reason").value_or("");
                }
    }
    void onSurrenderOffer(const Game::BVErrorPtr& error) override { votes.push_back(error ? "error" : "surrender"); }
    void onDrawOffer(const Game::BVErrorPtr& error, const Game::BVMPlacePtr&) override
    {
        votes.push_back(error ? "error" : "offer");
    }
    void onDrawVote(const Game::BVErrorPtr& error, const Game::BVMPlacePtr& place, bool vote) override
    {
        votes.push_back(error ? "error" : std::string(vote ? "accept " : "decline ") +
                                              std::to_string(place ? place->id() : 0));
    }
    // The record of an offered path: `set` the path, corners `begin` and `end`.
    void answer(const std::string& path)
    {
        offered = false;
        auto turn = Common::BVData::bvData("turn");
        if (corners) {
            const auto ends = checkersSplit(path, '-');
            turn->attrAddStr("begin", ends.front());
            turn->attrAddStr("end", ends.back());
        } else {
            turn->attrAddStr("set", path);
        }
        gameTurnMake(turn);
    }
};

struct TraceHolder {
    Trace trace;
};
class CheckersWindow : private TraceHolder, public RecordingWindow {
public:
    CheckersWindow() : RecordingWindow(TraceHolder::trace) {}
    std::shared_ptr<RecordingGameView> view = std::make_shared<RecordingGameView>(TraceHolder::trace);
    Game::IBVVGamePtr LoadGameView() override { return view; }
};


} // namespace BV::Test
