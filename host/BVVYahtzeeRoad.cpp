/*
 * Plays the turn as a state machine over frames: step looks the table up anew, lets m_wait run
 * out, then works on the one stage m_step names. A stage whose conditions are not met returns an
 * empty name and is tried again at the next call, so stages are never skipped. Both throws share a
 * case, and m_step alone decides whether holding dice or choosing a category follows.
 */
#include "host/BVVYahtzeeRoad.h"

#include "games/yahtzee/BVMYahtzee.h"
#include "games/yahtzee/views/BVVYahtzee.h"
#include "games/yahtzee/views/BVVYahtzeeAnimator.h"
#include "games/yahtzee/views/BVVYahtzeeBoxMy.h"
#include "games/yahtzee/views/BVVYahtzeeCombination.h"
#include "model/tables/BVMPlace.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"

#include <array>

namespace BV::Host {

using namespace Game::Yahtzee;

namespace {
// Frames for the dice to land and the labels to follow (0.3 s at 60 frames a second, and some).
constexpr int32_t kSettle = 40;

std::string joined(const std::vector<int32_t>& v)
{
    std::string out;
    for (int32_t x : v)
        out += (out.empty() ? "" : ",") + std::to_string(x);
    return out;
}
} // namespace

std::string BVVYahtzeeRoad::step(const Platform::BVNodePtr& root, const Print& print)
{
    auto view = root ? root->componentInChildren<BVVYahtzee>(false) : nullptr;
    auto box = view ? view->m_boxMy : nullptr;
    auto model = view ? view->m_yahtzee : nullptr;
    auto seat = model ? std::dynamic_pointer_cast<Place::BVMYahtzeePlaceMy>(model->placeMy()) : nullptr;
    // Checked before the wait is counted down, so m_wait stands still while the table or the seat
    // is missing.
    if (!box || !seat || !box->m_buttonThrow || done())
        return {};
    if (m_wait > 0) {
        --m_wait;
        return {};
    }
    const int32_t id = seat->m_place ? seat->m_place->id() : 0;
    switch (m_step) {
    case Step::FirstThrow:
    case Step::SecondThrow:
        if (!box->m_buttonThrow->interactable() || seat->m_actions.find("throw") == std::string::npos)
            return {};
        print(std::string("host: yahtzee: throws") + (m_step == Step::FirstThrow ? "" : " again"));
        box->m_buttonThrow->press();
        m_step = m_step == Step::FirstThrow ? Step::Hold : Step::Category;
        m_wait = kSettle;
        return {};
    case Step::Hold: {
        // The loops below index dice 0 to 4, so all five must have arrived.
        if (seat->m_throws < 1 || seat->m_dices.size() < 5 || !box->m_dices[0]->interactable())
            return {};
        std::array<int32_t, 7> counts{};
        for (int32_t d : seat->m_dices)
            if (d >= 1 && d <= 6)
                ++counts[d];
        int32_t keep = 1;
        // With >= a tie goes to the higher value: dice 2,2,5,5,1 keep the fives.
        for (int32_t v = 1; v <= 6; ++v)
            if (counts[v] >= counts[keep])
                keep = v;
        // Positions from 0, not values: for 2,2,5,5,1 the line ends "holds 2,3".
        std::vector<int32_t> held;
        for (int32_t i = 0; i < 5; ++i)
            if (seat->m_dices[i] == keep) {
                box->m_dices[i]->setIsOn(true);
                held.push_back(i);
            }
        print("host: yahtzee: dice " + joined(seat->m_dices) + ", holds " + joined(held));
        m_step = Step::SecondThrow;
        m_wait = kSettle;
        return "BVVYahtzee-held.png";
    }
    case Step::Category: {
        if (seat->m_throws < 2 || seat->m_actions.find("category") == std::string::npos)
            return {};
        std::shared_ptr<BVVYahtzeeCombination> best;
        // Starting below zero lets a row worth 0 be chosen when nothing better is offered. The
        // strict comparison keeps the first of equal rows: scores 0,12,12 pick the second row.
        int32_t bestScore = -1;
        for (auto& row : view->findAll<BVVYahtzeeCombination>(false)) {
            if (!row->buttonShown(id))
                continue;
            auto score = seat->m_movingScore.find(row->m_category);
            const int32_t value = score == seat->m_movingScore.end() ? 0 : score->second;
            if (value > bestScore) {
                bestScore = value;
                best = row;
            }
        }
        // Place ids count from 1 and buttons from 0; a seat without a place has id 0 and stops
        // here, before id - 1 could index out of range.
        if (!best || id < 1 || id > static_cast<int32_t>(best->m_buttons.size()))
            return {};
        // The offered rows are pictured before the press.
        if (!m_chooseShown) {
            // The press waits for a later call, which works out the best row again.
            m_chooseShown = true;
            return "BVVYahtzee-choose.png";
        }
        print("host: yahtzee: dice " + joined(seat->m_dices) + ", writes " + best->m_category);
        best->m_buttons[id - 1]->press();
        m_step = Step::Written;
        return {};
    }
    case Step::Written:
        if (seat->m_categoryLast.empty())
            return {};
        print("host: yahtzee: wrote " + seat->m_categoryLast + " for " + std::to_string(seat->m_scorelast) +
              ", total " + std::to_string(seat->m_scoreGame));
        m_step = Step::Done;
        m_wait = kSettle;
        return "BVVYahtzee-written.png";
    case Step::Done: break;
    }
    return {};
}

} // namespace BV::Host
