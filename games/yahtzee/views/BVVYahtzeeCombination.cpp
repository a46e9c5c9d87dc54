/*
 * Keeps one category row in step with the game events; most handlers read the seat that the event
 * carries. That seat's id picks the per-seat widgets through at(), and an id without a widget
 * turns the update into nothing. An offer shows and may flash the choose button, a throw fills in
 * the label after a short delay, and a written category settles the score and moves the mark.
 * Delayed steps run under string keys such as "label1", "cell2" or "flash", so a later event can
 * cancel just the ones it overrules.
 */
#include "games/yahtzee/views/BVVYahtzeeCombination.h"

#include "core/BVEvent.h"
#include "game/framework/IBVGameHost.h"
#include "games/yahtzee/BVAYahtzee.h"
#include "games/yahtzee/BVMYahtzee.h"
#include "games/yahtzee/views/BVYahtzeeSends.h"
#include "model/tables/BVMPlace.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"
#include "ui/media/sound/ISounds.h"

#include <algorithm>

namespace BV::Game::Yahtzee {

using Place::BVMYahtzeePlaceMy;
using Place::BVYahtzeeSeat;

namespace {
// Seat ids count from 1: with three entries, ids 1 to 3 give indexes 0 to 2, while 0 (no seat) and
// 4 give null. showNode and setText accept that null, so their callers need no check.
template <class T>
T* at(const std::vector<std::shared_ptr<T>>& list, int32_t seatId)
{
    return seatId >= 1 && seatId <= static_cast<int32_t>(list.size()) ? list[seatId - 1].get() : nullptr;
}

void showNode(Platform::BVComponent* c, bool on)
{
    if (c && c->node())
        c->node()->setActive(on);
}

void setText(Platform::BVLabel* label, const std::string& text)
{
    if (label)
        label->setText(text);
}
} // namespace

// Gives 0 when the event carries no seat or the seat has no place; at() then finds no widget.
int32_t BVVYahtzeeCombination::idOf(const Common::BVEventPtr& e)
{
    auto seat = e->dataAs<BVMGamePlace>();
    return seat && seat->m_place ? seat->m_place->id() : 0;
}

int32_t BVVYahtzeeCombination::myId() const
{
    auto model = m_yahtzee.lock();
    auto my = model ? model->placeMy() : nullptr;
    return my && my->m_place ? my->m_place->id() : 0;
}

// m_category must be set before this runs, because the title's text key is built from it.
void BVVYahtzeeCombination::onCreate()
{
    m_yahtzee = std::dynamic_pointer_cast<BVMYahtzee>(context());
    if (m_textCombination)
        m_textCombination->setText(localizable("yahtzee.combination." + m_category, m_textCombination->text()));
    auto token = this->token();
    for (auto& button : m_buttons)
        if (button)
            button->onClick.add([token, this] {
                // The handler holds a bare pointer to the row, so the token is tested before the
                // row is touched: the button may outlive it.
                if (!token.expired())
                    onClick();
            });
    reset();
    eventSign(BVEY::eRoundBegin, &BVVYahtzeeCombination::onRoundBegin);
    eventSign(BVEY::eTurnOfferMy, &BVVYahtzeeCombination::onTurnOfferMy);
    eventSign(BVEY::eTurnMakeThrowMy, &BVVYahtzeeCombination::onTurnMakeThrowMy);
    eventSign(BVEY::eTurnMakeCategoryMy, &BVVYahtzeeCombination::onTurnMakeCategoryMy);
    eventSign(BVEY::eTurnSendCategory, &BVVYahtzeeCombination::onTurnSendCategory);
    // The end of my turn shares the handler of a sent category, so an offer left unanswered also
    // stops flashing and its buttons stop responding.
    eventSign(BVEY::eTurnEndMy, &BVVYahtzeeCombination::onTurnSendCategory);
    eventSign(BVEY::eTurnMakeThrowOther, &BVVYahtzeeCombination::onTurnMakeThrowOther);
    eventSign(BVEY::eTurnMakeCategoryOther, &BVVYahtzeeCombination::onTurnMakeCategoryOther);
    eventSign(BVEY::eContext, &BVVYahtzeeCombination::onContext);
}

void BVVYahtzeeCombination::onRetire()
{
    cancelAll();
}

void BVVYahtzeeCombination::reset()
{
    for (auto& b : m_buttons)
        showNode(b.get(), false);
    for (auto& t : m_textScore)
        setText(t.get(), "-");
    for (auto& t : m_textButtons)
        setText(t.get(), "");
    for (auto& m : m_backEffects)
        showNode(m.get(), false);
    for (auto& m : m_buttonEffects)
        showNode(m.get(), false);
}

bool BVVYahtzeeCombination::buttonShown(int32_t seatId) const
{
    auto* b = at(m_buttons, seatId);
    return b && b->node() && b->node()->activeSelf();
}

void BVVYahtzeeCombination::onRoundBegin(const Common::BVEventPtr&)
{
    // Cancelled before the reset, else a label or score still waiting from the last round would
    // land in the cleared row.
    cancelAll();
    reset();
}

void BVVYahtzeeCombination::onTurnOfferMy(const Common::BVEventPtr& e)
{
    auto seat = e->dataAs<BVMYahtzeePlaceMy>();
    if (!seat)
        return;
    const int32_t id = idOf(e);
    auto* button = at(m_buttons, id);
    const std::string& actions = seat->m_actions;
    // Only the exact text "throw" also empties the label. Text that merely contains "category"
    // shows the button, provided this row is among the seat's m_categories.
    if (actions == "throw") {
        setText(at(m_textButtons, id), "");
        showNode(button, false);
    } else if (actions.find("category") != std::string::npos &&
               std::find(seat->m_categories.begin(), seat->m_categories.end(), m_category) !=
                   seat->m_categories.end()) {
        showNode(button, true);
        if (button)
            button->setInteractable(true);
    } else {
        showNode(button, false);
    }
    // An exact match again: while the offer holds another action as well, the button shows but
    // does not flash.
    if (actions == "category") {
        auto score = seat->m_movingScore.find(m_category);
        // With scoreMax() at 25, a row worth 25 gets the long flash, and so does each row that
        // ties with it; chance never does, even when it holds the maximum.
        m_animMax = m_category != "chance" && score != seat->m_movingScore.end() && seat->scoreMax() == score->second;
        if (buttonShown(id))
            animButton();
    }
}

void BVVYahtzeeCombination::setScoreCell(int32_t seatId, BVYahtzeeSeat& seat)
{
    // count() comes first because at() throws on a missing key. A score without its written flag
    // is only a possible one, so the cell stays "-".
    const bool written = seat.m_movingState.count(m_category) && seat.m_movingState.at(m_category);
    const auto score = seat.m_movingScore.find(m_category);
    setText(at(m_textScore, seatId),
            written && score != seat.m_movingScore.end() ? std::to_string(score->second) : std::string("-"));
}

void BVVYahtzeeCombination::onTurnMakeThrowMy(const Common::BVEventPtr& e)
{
    auto seat = e->dataAs<BVMYahtzeePlaceMy>();
    if (!seat)
        return;
    const int32_t id = idOf(e);
    setScoreCell(id, *seat);
    if (!node() || !node()->activeInHierarchy())
        return;
    // The label follows the dice once they have landed.
    const auto score = seat->m_movingScore.find(m_category);
    // The text is fixed now and copied into the delayed call, which therefore shows this throw's
    // value whatever happens to the seat in the meantime.
    const std::string text = score == seat->m_movingScore.end() ? std::string() : std::to_string(score->second);
    after("label" + std::to_string(id), 0.3, [this, id, text] { setText(at(m_textButtons, id), text); });
}

void BVVYahtzeeCombination::onTurnMakeThrowOther(const Common::BVEventPtr& e)
{
    auto seat = e->dataAs<BVMGamePlace>();
    auto* state = dynamic_cast<BVYahtzeeSeat*>(seat.get());
    if (!state || !node() || !node()->activeInHierarchy())
        return;
    const int32_t id = idOf(e);
    const bool written = state->m_movingState.count(m_category) && state->m_movingState.at(m_category);
    const auto score = state->m_movingScore.find(m_category);
    const std::string text =
        written && score != state->m_movingScore.end() ? std::to_string(score->second) : std::string("-");
    after("cell" + std::to_string(id), 0.3, [this, id, text] { setText(at(m_textScore, id), text); });
}

// Meant for each row, not only the chosen one: a row whose category is not the seat's last one
// hides its mark here, so the mark moves instead of piling up.
void BVVYahtzeeCombination::writeCategory(int32_t seatId, BVYahtzeeSeat& seat, bool my)
{
    const bool here = seat.m_categoryLast == m_category;
    // A throw's late update of this seat's cells must not come over the written score.
    cancel("cell" + std::to_string(seatId));
    if (my)
        cancel("label" + std::to_string(seatId));
    if (here) {
        setText(at(m_textScore, seatId), std::to_string(seat.m_scorelast));
        if (my)
            showNode(at(m_buttons, seatId), false);
        if (auto host = IBVGameHost::current())
            if (auto sounds = host->sounds()) {
                // The zero test comes first, so a score of 0 plays the null sound even when
                // m_throws is 2. Only the matching row gets this far, so one written category does
                // not sound once per row.
                if (seat.m_scorelast <= 0)
                    sounds->playYahtzeeCombNull(0.0f, 1.0f);
                else if (seat.m_throws == 2)
                    sounds->playYahtzeeCombX2(0.0f, 1.0f);
                else
                    sounds->playYahtzeeComb(0.0f, 1.0f);
            }
    }
    showNode(at(m_backEffects, seatId), here);
    if (my)
        setText(at(m_textButtons, seatId), "-");
}

void BVVYahtzeeCombination::onTurnMakeCategoryMy(const Common::BVEventPtr& e)
{
    auto seat = e->dataAs<BVMGamePlace>();
    if (auto* state = dynamic_cast<BVYahtzeeSeat*>(seat.get()))
        writeCategory(idOf(e), *state, true);
}

void BVVYahtzeeCombination::onTurnMakeCategoryOther(const Common::BVEventPtr& e)
{
    auto seat = e->dataAs<BVMGamePlace>();
    if (auto* state = dynamic_cast<BVYahtzeeSeat*>(seat.get()))
        writeCategory(idOf(e), *state, false);
}

// Does not lock the buttons itself: onTurnSendCategory does that on the event sent here, and since
// each row signs for it, one choice locks the other rows too.
void BVVYahtzeeCombination::onClick()
{
    cancel("flash");
    for (auto& m : m_buttonEffects)
        showNode(m.get(), false);
    eventSend(BVEY::eTurnSendCategory, std::make_shared<BVYahtzeeCategorySend>(m_category));
}

void BVVYahtzeeCombination::onTurnSendCategory(const Common::BVEventPtr&)
{
    cancel("flash");
    for (auto& m : m_buttonEffects)
        showNode(m.get(), false);
    for (auto& b : m_buttons)
        if (b)
            b->setInteractable(false);
}

// Refills cells and labels from the model at once, without the delay used after a throw. A label
// with no score in the model keeps its text, and whether a button shows is left to onTurnOfferMy.
void BVVYahtzeeCombination::onContext(const Common::BVEventPtr&)
{
    auto model = m_yahtzee.lock();
    if (!model)
        return;
    for (int32_t id = 1; id <= model->placeCount(); ++id) {
        auto* seat = dynamic_cast<BVYahtzeeSeat*>(model->placeById(id).get());
        if (!seat)
            continue;
        setScoreCell(id, *seat);
        const auto score = seat->m_movingScore.find(m_category);
        if (score != seat->m_movingScore.end())
            setText(at(m_textButtons, id), std::to_string(score->second));
    }
}

// The highlight: on 0.5 s, then off; the best row adds four times off 0.3 s, on 0.3 s, ending off.
void BVVYahtzeeCombination::animButton()
{
    m_flashes = 0;
    flashStep(0);
}

void BVVYahtzeeCombination::flashStep(int32_t step)
{
    // Even steps below last are on. A plain row runs steps 0 and 1: one flash of 0.5 s. The best
    // row runs steps 0 to 9: on at 0, 2, 4, 6 and 8, so m_flashes ends at 5 after 0.5 + 8 x 0.3 =
    // 2.9 s.
    const int32_t last = m_animMax ? 9 : 1;
    const bool on = step % 2 == 0 && step < last;
    setHighlight(on);
    if (on)
        ++m_flashes;
    if (step >= last)
        return;
    after("flash", step == 0 ? 0.5 : 0.3, [this, step] { flashStep(step + 1); });
}

void BVVYahtzeeCombination::setHighlight(bool on)
{
    showNode(at(m_buttonEffects, myId()), on);
}

} // namespace BV::Game::Yahtzee
