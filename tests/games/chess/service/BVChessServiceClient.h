#pragma once
// The real chess client at the local service's table, with the recording game view: after
// every move report it runs the board's step queue to its end (as its timer would) and keeps
// the board it then shows, so a test compares it with the service's position after that move.
// It lists the moves its path library offers, for the test to pick one as a person would.

#include "tests/games/chess/BVShahmatiFixture.h"
#include "tests/service/BVServiceShahmatiRules.h"

#include "games/chess/BVAShahmati.h"
#include "games/chess/BVMShahmati.h"
#include "games/chess/BVMShahmatiBoard.h"
#include "games/chess/BVMShahmatiPlace.h"
#include "games/chess/modal/BVMShahmatiChangeFigure.h"
#include "game/board/BVMShashka.h"

#include <random>
#include <string>
#include <utility>
#include <vector>

namespace BV::Test {

class ChessServiceClient : public Game::Shahmati::BVAShahmati {
public:
    std::vector<Chess::Board> boards; // the board after each report, in order
    std::string result;
    std::string reason; // my result's reason ("surrender_offer" for a game I gave up)
    int32_t reports = 0;
    // The answers to my own requests and the other side's votes, in order: "surrender",
    // "offer" (my draw offer taken up), "accept <place>", "decline <place>", an error as "error".
    std::vector<std::string> votes;

    Game::Shahmati::BVMShahmatiBoard* board() const
    {
        auto m = shahmati();
        return m && m->m_board ? m->m_board.get() : nullptr;
    }
    // My seat's colour, 0 while I have none.
    int32_t myColor() const
    {
        auto m = shahmati();
        auto* my = m ? m->seatMy() : nullptr;
        return my ? my->m_color : 0;
    }
    // The board's step queue to its end, one step per firing of its timer.
    void runSteps()
    {
        for (int32_t i = 0; i < 200 && board() && !board()->steps().empty(); ++i)
            board()->onTimer(nullptr);
    }
    // The pieces on the board as wire codes.
    Chess::Board shown() const
    {
        Chess::Board out{};
        if (auto* b = board())
            for (int32_t i = 0; i < b->cellCount() && i < 64; ++i)
                if (auto p = b->shashka(i))
                    out[static_cast<size_t>(i)] = p->color() * 10 + p->id();
        return out;
    }
    // Every offered move as "from-to".
    std::vector<std::pair<int32_t, int32_t>> offered() const
    {
        std::vector<std::pair<int32_t, int32_t>> out;
        if (auto* b = board())
            for (const auto& [key, ends] : b->m_pathesLibrary)
                if (key.find(',') == std::string::npos)
                    for (int32_t e : ends)
                        out.emplace_back(std::stoi(key), e);
        return out;
    }
    void onTurnMake(const Game::BVErrorPtr& error, const Game::BVDataPtr& data, const Game::BVMPlacePtr& place) override
    {
        BVAShahmati::onTurnMake(error, data, place);
        if (error || !data)
            return;
        runSteps();
        boards.push_back(shown());
        ++reports;
    }
    void onGameEnd(const Game::BVErrorPtr& error, const Game::BVDataPtr& data) override
    {
        BVAShahmati::onGameEnd(error, data);
        if (auto users = error ? nullptr : data)
            for (int32_t i = 0; i < users->nodeCount(); ++i)
                if (users->node(i)->attrInt("id") == m_myId) {
                    result = users->node(i)->attrStr("result.result").value_or("?");
                    reason = users->node(i)->attrStr("result.reason").value_or("");
                }
    }
    void onSurrenderOffer(const Game::BVErrorPtr& error) override
    {
        BVAShahmati::onSurrenderOffer(error);
        votes.push_back(error ? "error" : "surrender");
    }
    void onDrawOffer(const Game::BVErrorPtr& error, const Game::BVMPlacePtr& place) override
    {
        BVAShahmati::onDrawOffer(error, place);
        votes.push_back(error ? "error" : "offer");
    }
    void onDrawVote(const Game::BVErrorPtr& error, const Game::BVMPlacePtr& place, bool vote) override
    {
        BVAShahmati::onDrawVote(error, place, vote);
        votes.push_back(error ? "error" : std::string(vote ? "accept " : "decline ") +
                                              std::to_string(place ? place->id() : 0));
    }
};

// The recording window whose view records the promotion prompts.
using ChessServiceWindow = Shahmati::ShahmatiWindow;

} // namespace BV::Test
