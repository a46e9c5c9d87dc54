/*
 * Shows timed numbers and banners over the board and reports the end of each by an event. The base
 * view signs only the window's start and the result for its whole life; the start makes it call
 * gameStart and then sign the game's own events through signGame, and the result undoes this.
 * Handlers start an animation and leave its end to later(), whose callback removes or hides the
 * view and then sends the event that others continue on. Those end events are part of the game's
 * flow, so a path that shows nothing may still have to send one.
 */
#include "game/slots/server/match3/BVVMatch3Titles.h"

#include "core/BVEvent.h"
#include "game/slots/kit/BVMSlotUtil.h"
#include "game/slots/server/match3/BVMatch3Events.h"
#include "game/slots/server/match3/BVVSlotMatch3Side.h"
#include "game/slots/server/match3/BVWMatch3.h"
#include "game/slots/server/match3/MState.h"
#include "game/match3/engine/BVMMatch3Combination.h"
#include "game/match3/views/BVVMatch3Cell.h"
#include "game/match3/views/BVVMatch3Field.h"
#include "game/match3/exchange/IBVAMatch3.h"
#include "platform/engine/BVEngineTime.h"
#include "platform/scene/BVGraphics.h"

#include <algorithm>
#include <cstdlib>

namespace BV::Slot::Match3 {

using Game::Match3::BVMatch3Value;
using Game::Match3::BVMMatch3Combination;
using Game::Slots::BVMSlotUtil;

// ---- The game's start and end

void BVVMatch3GameView::onCreate()
{
    eventSign(BVEM::eInitWindowEnd, &BVVMatch3GameView::onInitWindowEnd);
    eventSign(BVEM::eResult, &BVVMatch3GameView::onResult);
}

void BVVMatch3GameView::onRetire() { eventUnsignAll(); }

void BVVMatch3GameView::onInitWindowEnd(const Common::BVEventPtr& e)
{
    // A machine may hold a bonus and a gamble window: only this view's own window's start.
    auto w = m_match3.lock();
    if (!w || !e || !w->m_flow || e->m_data != w->m_flow)
        return;
    // A second start without a result in between must first drop the old handlers, or each would
    // be signed twice.
    if (m_playing)
        signGame(false);
    m_playing = true;
    gameStart();
    signGame(true);
}

void BVVMatch3GameView::onResult(const Common::BVEventPtr&)
{
    // A result that comes while no game runs here changes nothing, so gameEnd is paired with an
    // earlier gameStart.
    if (!m_playing)
        return;
    m_playing = false;
    signGame(false);
    gameEnd();
}

void BVVMatch3GameView::later(const std::string& name, double delay, std::function<void()> fn)
{
    // The delayed steps of both views pass through here with the view's own node and token; their
    // callbacks hold this as a plain pointer.
    Game::Match3::BVVMatch3Field::invokeGuarded(node(), token(), name, delay, std::move(fn));
}

// ---- Score

const char* BVVMatch3Score::colorBin(int32_t color)
{
    static const char* bins[] = {"0x000000", "0xDD0B00", "0x22CE02", "0x002BF4", "0x9E1DFE", "0xE09E05", "0xF07800"};
    // Negative colours fall back to entry 1 as well, so the result is a valid static string for
    // any input.
    if (color < 0 || color >= 7)
        return bins[1];
    return bins[color];
}

Platform::BVColor BVVMatch3Score::colorOf(const char* bin)
{
    const std::string s = bin ? bin : "";
    const auto pair = [&](size_t at) {
        // Reads two hex digits after the "0x" prefix: "0xDD0B00" gives 221/255, 11/255 and 0. A
        // null or short string yields 0 for the channels it lacks, so null is opaque black.
        return s.size() >= at + 2 ? static_cast<float>(std::strtol(s.substr(at, 2).c_str(), nullptr, 16)) / 255.0f
                                  : 0.0f;
    };
    return {pair(2), pair(4), pair(6), 1.0f};
}

Platform::BVVector2 BVVMatch3Score::placeOf(int32_t type, int32_t fx, int32_t fy, int32_t sx, int32_t sy, int32_t lx,
                                            int32_t ly)
{
    // A bomb's number starts 0.75 of a cell below the centre of its first cell; the rise in
    // onAnimCombStart is also 0.75, so it ends on that centre.
    if (type == BVMMatch3Combination::BOMB)
        return {static_cast<float>(fx) + 0.5f, static_cast<float>(fy) + 1.25f};
    if (type == BVMMatch3Combination::LIGHTNING)
        return {static_cast<float>(fx + sx + 1) / 2.0f, static_cast<float>(fy + sy) / 2.0f + 0.875f};
    // The midpoint of the first and last cells: (2,3) to (4,3) gives x = 7 / 2 = 3.5, the centre
    // of column 3, and y = 3.875. The sums are divided as floats, so an even count of cells lands
    // on the border between two columns.
    return {static_cast<float>(fx + lx + 1) / 2.0f, static_cast<float>(fy + ly) / 2.0f + 0.875f};
}

void BVVMatch3Score::signGame(bool sign)
{
    if (sign) {
        eventSign(BVEM::eAnimCombStart, &BVVMatch3Score::onAnimCombStart);
        eventSign(BVEM::eAnimChestScore, &BVVMatch3Score::onAnimChestScore);
        eventSign(BVEM::eAnimTurnEnd, &BVVMatch3Score::onAnimTurnEnd);
    } else {
        eventUnsign(BVEM::eAnimCombStart, &BVVMatch3Score::onAnimCombStart);
        eventUnsign(BVEM::eAnimChestScore, &BVVMatch3Score::onAnimChestScore);
        eventUnsign(BVEM::eAnimTurnEnd, &BVVMatch3Score::onAnimTurnEnd);
    }
}

void BVVMatch3Score::gameStart()
{
    if (m_txt) {
        m_txt->setText("");
        if (auto n = m_txt->node())
            n->setActive(false);
    }
}

void BVVMatch3Score::gameEnd()
{
    if (m_txt)
        m_txt->setText("");
}

std::shared_ptr<Platform::BVLabel> BVVMatch3Score::number(const std::string& text, Platform::BVVector2 cells,
                                                          const char* bin)
{
    // Copies the template's layout and font by hand into a new sibling. It can't be a child of the
    // template, whose node is inactive from gameStart on. Returns null if the window, field,
    // template or parent is gone.
    auto w = m_match3.lock();
    auto tn = m_txt ? m_txt->node() : nullptr;
    auto parent = tn ? tn->parent() : nullptr;
    if (!w || !w->m_field || !parent)
        return nullptr;
    auto n = parent->addChild("score" + std::to_string(++m_made));
    n->transform().setAnchors(tn->transform().anchorMin(), tn->transform().anchorMax());
    n->transform().setPivot(tn->transform().pivot());
    n->transform().setSizeDelta(tn->transform().sizeDelta());
    // The cells' origin is the top left cell's centre; the numbers count from its corner.
    const float cw = w->m_field->cellWidth();
    const float ch = w->m_field->cellHeight();
    // Rows count downwards but the anchored y grows upwards, hence the minus. With cells of 100 x
    // 100, (3.5, 3.875) becomes (300, -337.5).
    n->transform().setAnchoredPosition({(cells.x - 0.5f) * cw, -(cells.y - 0.5f) * ch});
    auto l = n->addComponent<Platform::BVLabel>();
    l->setFontSize(m_txt->fontSize());
    l->setAlignment(m_txt->alignment());
    l->setText(text);
    l->setColor(colorOf(bin));
    l->setRaycastTarget(false);
    return l;
}

void BVVMatch3Score::onAnimCombStart(const Common::BVEventPtr& e)
{
    auto v = e ? e->dataAs<BVMatch3Value>() : nullptr;
    auto w = m_match3.lock();
    if (!v || !v->combination || !w || !w->m_model || !w->m_field)
        return;
    // A copy, because coordSort below reorders the coordinates and the event's combination is
    // shared with other listeners.
    BVMMatch3Combination c = *v->combination;
    const auto& engine = w->m_model->engine();
    const int32_t score = c.score(engine.scoring());
    if (score == 0 || c.coords().empty())
        return;
    // Bombs and lightnings keep their order, since their first one or two coordinates decide where
    // the number stands.
    if (c.type() != BVMMatch3Combination::BOMB && c.type() != BVMMatch3Combination::LIGHTNING)
        c.coordSort();
    const int32_t width = std::max(engine.width(), 1);
    const auto xy = [&](size_t i) {
        // Coordinates are row by row: with a width of 8, 19 is column 3, row 2. The index is
        // capped, so a combination of one cell uses it as its second and last too.
        const int32_t k = c.coords()[std::min(i, c.coords().size() - 1)];
        return std::pair<int32_t, int32_t>{k % width, k / width};
    };
    const auto [fx, fy] = xy(0);
    const auto [sx, sy] = xy(1);
    const auto [lx, ly] = xy(c.coords().size() - 1);
    const bool lightning = c.type() == BVMMatch3Combination::LIGHTNING;
    auto cell = lightning ? w->m_field->getCell(sx, sy) : w->m_field->getCell(fx, fy);
    const char* bin = colorBin(cell ? cell->color() : 1);
    auto l = number(BVMSlotUtil::moneyShort(w->m_model->price() * score), placeOf(c.type(), fx, fy, sx, sy, lx, ly), bin);
    if (!l)
        return;
    ++m_floating;
    auto n = l->node();
    const float rise = 0.75f * w->m_field->cellHeight();
    if (auto obj = n->addComponent<Views::BVVObject>()) {
        obj->scaleTo(0.2f, 0.2f);
        obj->scaleTo(1.0f, 1.0f, 0.3f, 0.0f, 3);
        obj->moveTo(n->transform().anchoredPosition().x, n->transform().anchoredPosition().y + rise, 0.25f, 0.0f, 3);
    }
    std::weak_ptr<Platform::BVNode> weak = n;
    // The number has finished growing by 0.3 and stands still until 0.6. The node is held weakly
    // and may be gone by then, but the count drops and the event goes out regardless.
    later("score" + std::to_string(m_made), kNumberTime, [this, weak] {
        if (auto g = weak.lock())
            g->destroy();
        --m_floating;
        eventSend(BVEM::eAnimCombScoreEnd);
    });
}

void BVVMatch3Score::onAnimChestScore(const Common::BVEventPtr&)
{
    auto w = m_match3.lock();
    if (!w || !w->m_model)
        return;
    const auto& engine = w->m_model->engine();
    int32_t column = -1;
    for (int32_t x = 0; x < engine.width() && column < 0; ++x)
        if (engine.get(x, engine.height() - 1).isFeatureChest())
            column = x;
    if (column < 0) {
        logErr("match-3 chest score without a chest in the bottom row");
        return;
    }
    // The removal after a turn's end is delayed, so an earlier chest number may still stand here.
    if (m_chestScore)
        if (auto old = m_chestScore->node())
            old->destroy();
    // Widened before multiplying, so a large point value doesn't overflow 32 bits.
    const int64_t points = static_cast<int64_t>(engine.chestScoreResult()) * w->m_model->price();
    m_chestScore = number(BVMSlotUtil::points(points, false),
                          {static_cast<float>(column) + 0.5f, static_cast<float>(engine.height() - 1) + 0.75f},
                          colorBin(1));
    if (m_chestScore)
        if (auto obj = m_chestScore->node()->addComponent<Views::BVVObject>()) {
            // Almost invisible through the 0.5 delay, then grown to 1.3 by 0.8.
            obj->scaleTo(0.01f, 0.01f);
            obj->scaleTo(1.3f, 1.3f, 0.3f, 0.5f, 3);
        }
    // Runs even if no number could be made, so eAnimChestEnd still follows; the MState call comes
    // before it, ahead of the event's listeners.
    later("chest", kChestTime, [this] {
        MState::insteadStepsSet();
        eventSend(BVEM::eAnimChestEnd);
    });
}

void BVVMatch3Score::onAnimTurnEnd(const Common::BVEventPtr&)
{
    if (!m_chestScore)
        return;
    // The number stays one more second. The member is checked again inside, as it may have changed
    // in the meantime.
    later("chestDel", 1.0, [this] {
        if (m_chestScore)
            if (auto n = m_chestScore->node())
                n->destroy();
        m_chestScore = nullptr;
    });
}

// ---- Titles

void BVVMatch3Title::signGame(bool sign)
{
    if (sign) {
        eventSign(BVEM::eAnimProgressMulti, &BVVMatch3Title::onAnimProgressMulti);
        eventSign(BVEM::eAnimDoublewin, &BVVMatch3Title::onAnimDoublewin);
        eventSign(BVEM::eAnimChestTitle, &BVVMatch3Title::onAnimChestTitle);
    } else {
        eventUnsign(BVEM::eAnimProgressMulti, &BVVMatch3Title::onAnimProgressMulti);
        eventUnsign(BVEM::eAnimDoublewin, &BVVMatch3Title::onAnimDoublewin);
        eventUnsign(BVEM::eAnimChestTitle, &BVVMatch3Title::onAnimChestTitle);
    }
}

void BVVMatch3Title::gameStart() { hideAll(); }

void BVVMatch3Title::hideAll()
{
    for (const auto& t : m_titles)
        if (t)
            t->hide();
    // m_current needs no entry here: it is only ever set to one of m_titles.
    for (const auto& t : {m_shadow, m_doublewin, m_chestisdown})
        if (t)
            t->hide();
}

void BVVMatch3Title::banner(const std::shared_ptr<Views::BVVObject>& b, double hold, const char* endEvent)
{
    // A missing banner still runs the full time and sends its end event, so whoever waits on it
    // goes on. With kBannerHold that is 0.4 + 1.4 + 0.2 = 2 seconds.
    if (b) {
        b->show();
        b->scaleTo(0.2f, 0.2f);
        b->scaleTo(1.0f, 1.0f, static_cast<float>(kGrow), 0.0f, 3);
    }
    if (m_shadow)
        m_shadow->show();
    std::weak_ptr<Views::BVVObject> weak = b;
    const std::string end = endEvent;
    later(std::string("banner") + endEvent, kGrow + hold + kShrink, [this, weak, end] {
        if (auto g = weak.lock())
            g->hide();
        if (m_shadow)
            m_shadow->hide();
        eventSend(end);
    });
}

void BVVMatch3Title::onAnimProgressMulti(const Common::BVEventPtr& e)
{
    auto v = e ? e->dataAs<BVMatch3Value>() : nullptr;
    auto w = m_match3.lock();
    const int32_t m = v && v->number ? static_cast<int32_t>(*v->number) : 0;
    const int32_t index = m - 4;
    // Without a title for this multiplier the end event goes out at once, with no banner time. An
    // event without a number counts as 0, index -4, and ends here too.
    if (index < 0 || index >= static_cast<int32_t>(m_titles.size()) || !m_titles[static_cast<size_t>(index)] ||
        m_titles[static_cast<size_t>(index)]->isRetire()) {
        eventSend(BVEM::eAnimProgressMultiEnd);
        return;
    }
    if (m_current)
        m_current->hide();
    m_current = m_titles[static_cast<size_t>(index)];
    if (w && w->m_sounds && index == 0)
        w->m_sounds->playOneShot("excellent");
    if (w && w->m_sounds && index == 1)
        w->m_sounds->playOneShot("fantastic");
    // The hold grows with the engine's multiplier: 4 holds 0.6, which makes 0.4 + 0.6 + 0.2 = 1.2
    // in all.
    const int32_t now = w && w->m_model ? w->m_model->engine().multi() : m;
    banner(m_current, now * 0.1 + 0.2, BVEM::eAnimProgressMultiEnd);
}

void BVVMatch3Title::onAnimDoublewin(const Common::BVEventPtr&)
{
    banner(m_doublewin, kBannerHold, BVEM::eAnimDoublewinEnd);
}

void BVVMatch3Title::onAnimChestTitle(const Common::BVEventPtr&)
{
    if (auto w = m_match3.lock(); w && w->m_sounds)
        w->m_sounds->playOneShot("chest_is_down");
    // The end event is the next stage's start: it calls the score view's onAnimChestScore.
    banner(m_chestisdown, kBannerHold, BVEM::eAnimChestScore);
}

} // namespace BV::Slot::Match3
