#pragma once
// The backgammon client as a person plays it, for the service's tests: the real controller and
// model (BV::Game::Nardi) with a game view that answers its windows as a player would (throws
// the first die, doubles, takes or drops, confirms or takes a move back, by a seeded choice),
// and helpers that read the model's board and make an offered step on it.

#include "tests/service/BVServiceNardiRules.h"
#include "tests/support/BVCentralizedHarness.h"

#include "game/board/BVMBoardCell.h"
#include "game/board/BVMShashka.h"
#include "games/backgammon/BVANardi.h"
#include "games/backgammon/BVMNardi.h"
#include "games/backgammon/IBVVNardi.h"

#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace BV::Test {

class NardiPlayerView : public BVQuietGameView, public Game::Nardi::IBVVNardi {
public:
    std::mt19937 random{1};
    // One in `doubleOneIn` double-or-roll windows doubles (0: never); one in `dropOneIn` doubles
    // offered are dropped (0: always taken); one in `rollbackOneIn` confirm windows takes the move
    // back (0: never). `toggle`: the automatic answers' switch (none: the view has none).
    int32_t doubleOneIn = 0;
    int32_t dropOneIn = 0;
    int32_t rollbackOneIn = 0;
    std::optional<bool> toggle;
    int32_t firstOffers = 0, firstResults = 0, retries = 0, rolls = 0, cubes = 0, confirms = 0;
    int32_t doubled = 0, taken = 0, dropped = 0, rolledBack = 0;

    static Game::Nardi::Place::BVMNardiPlaceMy* my(const Game::BVMGamePlacePtr& p)
    {
        return dynamic_cast<Game::Nardi::Place::BVMNardiPlaceMy*>(p.get());
    }
    bool oneIn(int32_t n) { return n > 0 && std::uniform_int_distribution<int32_t>(0, n - 1)(random) == 0; }

    void firstDiceWindowOfferToThePlace(const Game::BVMGamePlacePtr&) override {}
    void firstDiceWindowOfferToTheMyPlace(const Game::BVMGamePlacePtr& p) override
    {
        ++firstOffers;
        if (auto* m = my(p))
            m->turnFirstDice();
    }
    void firstDiceWindowTurnToThePlaceWithRetry(int32_t, const Game::BVMGamePlacePtr&, bool retry) override
    {
        ++firstResults;
        retries += retry ? 1 : 0;
    }
    void firstDiceWindowTurnToTheMyPlaceWithRetry(int32_t, const Game::BVMGamePlacePtr&, bool retry) override
    {
        ++firstResults;
        retries += retry ? 1 : 0;
    }
    void showVoteWindowWithRequestDoubledStakesOrRollForPlace(const Game::BVMGamePlacePtr& p) override
    {
        auto* m = my(p);
        if (!m)
            return;
        if (oneIn(doubleOneIn)) {
            ++doubled;
            m->turnDoubledStakes(1);
        } else {
            m->turnDice();
        }
    }
    void showVoteWindowWithOfferDoubledStakesForPlace(const Game::BVMGamePlacePtr& p, int32_t) override
    {
        auto* m = my(p);
        if (!m)
            return;
        const bool drop = oneIn(dropOneIn);
        ++(drop ? dropped : taken);
        m->turnDoubledStakes(drop ? 0 : 1);
    }
    void showMessageWindowWithDoubledStakesData(const Game::BVMGamePlacePtr&, int32_t) override {}
    void showVoteWindowWithRequestConfirmStepForPlace(const Game::BVMGamePlacePtr& p) override
    {
        auto* m = my(p);
        if (!m)
            return;
        ++confirms;
        if (oneIn(rollbackOneIn)) {
            ++rolledBack;
            m->turnRollback();
        } else {
            m->turnCommit();
        }
    }
    std::optional<bool> autoAnswer() const override { return toggle; }
    void rollDices(int32_t) override { ++rolls; }
    void hideDices() override {}
    void updateDoublingCube() override { ++cubes; }
    void hideDoubligCube() override {}
};

using NardiPlayerWindow = BVStubGameWindow<NardiPlayerView>;

// What the model shows and offers, read off its board.
struct NardiBoardRead {
    // Cell → (white, black) checkers, as NardiRules::cellsOf gives the service's.
    static std::map<int32_t, std::pair<int32_t, int32_t>> cells(const Game::Nardi::BVMNardiBoard& board)
    {
        std::map<int32_t, std::pair<int32_t, int32_t>> out;
        for (int32_t i = 0; i < board.cellCount(); ++i) {
            const auto& list = board.cell(i)->shashkas();
            if (!list)
                continue;
            for (const auto& p : *list)
                (p->isWhite() ? out[i].first : out[i].second) += 1;
        }
        return out;
    }
    // The offered steps: "from>to" per path in the model's cells, "x" marking a hit.
    static std::set<std::string> offer(const Game::Nardi::BVMNardiBoard& board)
    {
        std::set<std::string> out;
        for (const auto& [key, ends] : board.m_pathesLibrary)
            for (int32_t e : ends)
                out.insert(key + ">" + std::to_string(e) +
                           (board.m_dels.count(key + "," + std::to_string(e)) ? "x" : ""));
        return out;
    }
    // The service's offered steps for a colour as the model's cells.
    static std::set<std::string> expected(const std::vector<NardiRules::Play>& plays, const NardiRules::Play& played,
                                          int32_t color, bool isLong)
    {
        std::set<std::string> out;
        auto cell = [&](int32_t wire, bool from) {
            if (!isLong && wire == NardiRules::kBar && from)
                return color == NardiRules::kWhite ? 26 : 27;
            return wire == NardiRules::kOff && color == NardiRules::kBlack ? 25 : wire;
        };
        for (const auto& p : NardiRules::continuing(plays, played))
            if (p.size() > played.size()) {
                const auto& s = p[played.size()];
                out.insert(std::to_string(cell(s.from, true)) + ">" + std::to_string(cell(s.to, false)) +
                           (s.hit ? "x" : ""));
            }
        return out;
    }
    // The model waits for my step: paths offered, no move playing, none begun.
    static bool stepReady(const Game::Nardi::BVMNardi& model)
    {
        if (!model.m_board)
            return false;
        const auto& b = *model.m_board;
        return !b.m_pathesLibrary.empty() && b.steps().empty() && !b.isPathBuilding() && model.animate() == 0;
    }
    // Makes one of the offered steps as a touch would: the checker, then the cell.
    static void step(Game::Nardi::BVMNardiBoard& board, std::mt19937& random)
    {
        std::vector<std::pair<int32_t, int32_t>> paths;
        for (const auto& [key, ends] : board.m_pathesLibrary)
            for (int32_t e : ends)
                paths.emplace_back(std::stoi(key), e);
        const auto [from, to] = paths[std::uniform_int_distribution<size_t>(0, paths.size() - 1)(random)];
        board.stepNextShashka(from);
        board.stepNextCell(to);
    }
};

} // namespace BV::Test
