/*
 * Shows another seat's dice from events alone and takes no input. The turn handlers pass each
 * event through mine, which drops those for other seats, while round and context events apply
 * without that check. A throw marks the dice that were kept, starts the others rolling and leaves
 * a landing in m_landing for a short timer to run. Offers and category choices only change the
 * lighting, the count and, for a first throw, the marks.
 */
#include "games/yahtzee/views/BVVYahtzeeBoxOther.h"

#include "core/BVCommon.h"
#include "core/BVEvent.h"
#include "game/framework/IBVGameHost.h"
#include "games/yahtzee/BVAYahtzee.h"
#include "games/yahtzee/BVMYahtzee.h"
#include "games/yahtzee/views/BVVYahtzeeAnimator.h"
#include "model/tables/BVMPlace.h"
#include "platform/scene/BVGraphics.h"
#include "ui/media/sound/ISounds.h"

#include <algorithm>

namespace BV::Game::Yahtzee {

using Place::BVMYahtzeePlace;

namespace {
// The colour darkened to a grey level of itself.
Platform::BVColor grey(Platform::BVColor base, float level)
{
    return {base.r * level, base.g * level, base.b * level, 1.0f};
}
} // namespace

int32_t BVVYahtzeeBoxOther::seatId() const
{
    auto seat = m_place.lock();
    return seat && seat->m_place ? seat->m_place->id() : 0;
}

void BVVYahtzeeBoxOther::onCreate()
{
    m_place = std::dynamic_pointer_cast<BVMYahtzeePlace>(context());
    // Both colours are read before the first tint below, as shadow and backActive darken from
    // these stored values.
    if (m_back)
        m_backColour = m_back->color();
    if (m_dices[0])
        m_dieColour = m_dices[0]->color();
    for (auto& animator : m_animators)
        if (animator)
            animator->play("random" + std::to_string(seatId()));
    setLabel("");
    shadow(true);
    backActive(false);
    unlock(std::nullopt);
    eventSign(BVEY::eRoundBegin, &BVVYahtzeeBoxOther::onRoundBegin);
    eventSign(BVEY::eTurnOfferOther, &BVVYahtzeeBoxOther::onTurnOfferOther);
    eventSign(BVEY::eTurnMakeThrowOther, &BVVYahtzeeBoxOther::onTurnMakeThrowOther);
    eventSign(BVEY::eTurnMakeCategoryOther, &BVVYahtzeeBoxOther::onTurnMakeCategoryOther);
    eventSign(BVEY::eContext, &BVVYahtzeeBoxOther::onContext);
}

void BVVYahtzeeBoxOther::onRetire()
{
    // The landing timer captures this, so it must not fire after the box is retired.
    cancelAll();
}

std::shared_ptr<BVMYahtzeePlace> BVVYahtzeeBoxOther::mine(const Common::BVEventPtr& e) const
{
    // The test compares the seat objects themselves, not their ids. Once the box's own seat has
    // expired, no event matches.
    auto seat = e->dataAs<BVMYahtzeePlace>();
    return seat && seat == m_place.lock() ? seat : nullptr;
}

void BVVYahtzeeBoxOther::unlock(const std::optional<std::vector<int32_t>>& indexes)
{
    for (int32_t i = 0; i < static_cast<int32_t>(m_locks.size()); ++i) {
        auto n = m_locks[i] ? m_locks[i]->node() : nullptr;
        if (!n)
            continue;
        // No list and an empty list differ: without a list every mark is hidden, while an empty
        // list means nothing was rolled and shows them all. Rolled 0 and 3 show the marks on 1, 2
        // and 4.
        const bool kept = indexes && std::find(indexes->begin(), indexes->end(), i) == indexes->end();
        n->setActive(kept);
    }
}

bool BVVYahtzeeBoxOther::locked(int32_t i) const
{
    // An index outside 0 to 4, or a die without a mark, counts as not locked.
    auto n = i >= 0 && i < 5 && m_locks[i] ? m_locks[i]->node() : nullptr;
    return n && n->activeSelf();
}

void BVVYahtzeeBoxOther::shadow(bool b)
{
    for (auto& die : m_dices)
        if (die)
            die->setColor(grey(m_dieColour, b ? shadowOn : shadowOff));
}

void BVVYahtzeeBoxOther::backActive(bool b)
{
    if (m_back)
        m_back->setColor(grey(m_backColour, b ? backOn : backOff));
}

void BVVYahtzeeBoxOther::setLabel(const std::string& text)
{
    if (m_textThrowCount)
        m_textThrowCount->setText(text);
}

void BVVYahtzeeBoxOther::onRoundBegin(const Common::BVEventPtr&)
{
    setLabel("");
    shadow(true);
    backActive(false);
    unlock(std::nullopt);
}

void BVVYahtzeeBoxOther::onTurnOfferOther(const Common::BVEventPtr& e)
{
    auto seat = mine(e);
    if (!seat)
        return;
    const std::string& actions = seat->m_actions;
    // A throw as the only move clears the marks left from earlier throws.
    if (actions == "throw") {
        shadow(false);
        backActive(true);
        unlock(std::nullopt);
        setLabel(std::to_string(seat->m_throws));
    } else if (actions.find("throw") != std::string::npos && actions.find("category") != std::string::npos) {
        // The marks are left alone here, so the dice kept in the last throw stay visible while the
        // seat decides.
        shadow(false);
        backActive(true);
        setLabel(std::to_string(seat->m_throws));
    }
}

void BVVYahtzeeBoxOther::onTurnMakeThrowOther(const Common::BVEventPtr& e)
{
    auto seat = mine(e);
    if (!seat)
        return;
    // A throw reported while the last one still rolls lands that one first.
    if (pending("land")) {
        // A copy is run because the landing clears m_landing as its first act, and the dice lists
        // it still has to read must outlive that. The timer is cancelled first so that the same
        // throw does not land twice.
        auto landing = m_landing;
        cancel("land");
        if (landing)
            landing();
    }
    // These are copies, so the landing shows this throw even if the seat model has changed by the
    // time the timer runs.
    const std::vector<int32_t> rolled = seat->m_indexes;
    const std::vector<int32_t> values = seat->m_dices;
    const int32_t throws = seat->m_throws;
    unlock(rolled);
    const std::string loop = "loop" + std::to_string(seatId());
    // The indexes come from the model, so each is checked against the five dice before use.
    for (int32_t i : rolled)
        if (i >= 0 && i < 5 && m_animators[i])
            m_animators[i]->play(loop);
    if (auto host = IBVGameHost::current())
        if (auto sounds = host->sounds())
            sounds->playYahtzeeDices(0.73f);
    m_landing = [this, rolled, values, throws] {
        m_landing = nullptr;
        for (int32_t i : rolled)
            if (i >= 0 && i < 5 && m_animators[i] && static_cast<size_t>(i) < values.size())
                m_animators[i]->setTrigger("to" + std::to_string(values[i]));
        setLabel(std::to_string(throws));
    };
    // The callback looks up m_landing when it fires, so a landing that has already run is found
    // empty and skipped.
    after("land", 0.3, [this] {
        if (auto landing = m_landing)
            landing();
    });
}

void BVVYahtzeeBoxOther::onTurnMakeCategoryOther(const Common::BVEventPtr& e)
{
    if (!mine(e))
        return;
    // The marks of the kept dice stay until the next round or the seat's next throw.
    shadow(true);
    backActive(false);
    setLabel("");
}

void BVVYahtzeeBoxOther::onContext(const Common::BVEventPtr&)
{
    auto seat = m_place.lock();
    if (!seat)
        return;
    setLabel(seat->m_throws < 1 ? std::string() : std::to_string(seat->m_throws));
    // Seat 3 with a 6 gives "36", which puts the die at rest on 6 with no roll.
    const std::string id = std::to_string(seatId());
    for (size_t i = 0; i < m_animators.size() && i < seat->m_dices.size(); ++i)
        if (m_animators[i])
            m_animators[i]->play(id + std::to_string(seat->m_dices[i]));
}

void BVVYahtzeeBoxOther::animTest()
{
    if (!m_animators[0])
        return;
    // The name is fixed, so this works without a seat; the animator looks only at the "loop"
    // prefix.
    m_animators[0]->play("loop1");
    m_animators[0]->setTrigger("to" + std::to_string(Common::BVCommon::getRnd(1, 3)));
}

} // namespace BV::Game::Yahtzee
