/*
 * Three ways to play out a symbol that is normally settled before the show starts. They share one
 * course: take turn.symbol_expanding from the offer, show it, send the "end" turn, and report the
 * symbol when a later offer end arrives. The freeze model runs on events and two wait flags, while
 * the two screens use the bonus base's hooks, named delays and onNextOfferEnd. The door is paced
 * by events in its animator clip, the ring by per-frame motion steps. In both screens
 * m_symbolExpanding carries the symbol from offer() to finish(), with 0 meaning that none was
 * given.
 */
#include "game/slots/server/games/BVVSlotBonusExpanding.h"

#include "core/BVEvent.h"
#include "game/framework/BVGameCentralizedSlot.h"
#include "game/slots/kit/BVASlotTemplate.h"
#include "game/slots/kit/BVES.h"
#include "game/slots/kit/BVMSlotConfig.h"
#include "game/slots/kit/BVSlotValue.h"
#include "game/slots/kit/BVSlotWidgets.h"
#include "game/slots/server/games/BVSlotServerBonusKit.h"
#include "game/slots/server/games/BVSlotServerWheels.h"
#include "game/slots/server/machine/BVVSlotSounds.h"
#include "game/slots/server/machine/BVWSlot.h"
#include "game/slots/server/model/BVMSlotModel.h"
#include "platform/engine/BVAnimator.h"
#include "platform/engine/BVRandom.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVNode.h"
#include "platform/scene/BVScene.h"
#include "ui/style/BVVKit.h"

#include <algorithm>
#include <cmath>

namespace BV::Slot::Bonus {

using Game::Slots::BVES;
namespace Kit = Views::Kit;
namespace Style = Views::Style;

namespace {
// A uniform integer in [from, to].
int32_t drawBetween(int32_t from, int32_t to)
{
    auto r = Platform::BVRandom::current();
    // The upper bound is passed as to + 1 so that `to` itself can be drawn: a call with 3 and 7
    // asks for range(3, 8). Without a current generator the result is `from`.
    return r ? r->range(from, to + 1) : from;
}
} // namespace

// ---------------------------------------------------------------- the freeze model

BVMSlotBonusExpandingFreezing::BVMSlotBonusExpandingFreezing(std::shared_ptr<Game::Slots::BVASlotTemplate> bvaSlot)
    : BVObject("BVMSlotBonusExpandingFreezing"), m_bvaSlot(std::move(bvaSlot)),
      m_id(Slots::BVMSlotModel::BONUS_TYPE_EXPANDING)
{
}

// The turn-offer end is left out here: it is subscribed for the span between this bonus's offer
// and the following offer end, so other turns do not reach onOfferEnd().
bool BVMSlotBonusExpandingFreezing::onCreate()
{
    eventSign(BVES::eBonusTurnOffer, &BVMSlotBonusExpandingFreezing::onBonusTurnOffer);
    eventSign(BVES::eFreezeEnd, &BVMSlotBonusExpandingFreezing::onFreezeEnd);
    return true;
}

BVMSlotBonusExpandingFreezing::~BVMSlotBonusExpandingFreezing() { clear(); }

// Dropping the subscriptions also drops a pending turn-offer end, so both wait flags go back with
// it; a stale m_waitOffer would keep the next offer from subscribing again. The destructor runs
// this too, possibly as a second call.
void BVMSlotBonusExpandingFreezing::clear()
{
    eventUnsignAll();
    m_offerBonus = nullptr;
    m_waitOffer = m_waitFreeze = false;
}

void BVMSlotBonusExpandingFreezing::onBonusTurnOffer(const Common::BVEventPtr& e)
{
    auto bonus = e ? std::dynamic_pointer_cast<BVData>(e->m_data) : nullptr;
    // Offers of other bonuses come through the same event; a payload of another type becomes null
    // in the cast and leaves here as well.
    if (!bonus || bonus->attrInt("id") != m_id)
        return;
    m_symbolExpanding = bonus->attrInt("turn.symbol_expanding");
    m_offerBonus = bonus;
    // A second offer before the end replaces the stored node and symbol but does not subscribe
    // twice. Subscribing comes before the send below, so an answer delivered during that send is
    // still heard.
    if (!m_waitOffer)
        m_waitOffer = eventSign(BVES::eTurnOfferEnd, &BVMSlotBonusExpandingFreezing::onOfferEnd);
    auto turn = BVData::bvData("turn");
    turn->attrAdd("place", 1);
    turn->attrAdd("action", "end");
    eventSend(Game::BVGameCentralizedSlot::eventTurnSend, turn);
}

void BVMSlotBonusExpandingFreezing::onOfferEnd(const Common::BVEventPtr& e)
{
    // This offer's own end comes right after its bonus node: the freeze waits for the server's
    // answer to the end turn, the offer after it.
    auto place = e ? std::dynamic_pointer_cast<BVData>(e->m_data) : nullptr;
    // This compares node pointers, not contents: the end belongs to this offer when it carries the
    // very node kept in m_offerBonus. An end without that node, or without data, counts as the
    // later one and starts the freeze.
    if (place && m_offerBonus && place->node("bonus") == m_offerBonus)
        return;
    m_offerBonus = nullptr;
    eventUnsign(BVES::eTurnOfferEnd, &BVMSlotBonusExpandingFreezing::onOfferEnd);
    m_waitOffer = false;
    // Set before the freeze is sent, because a listener that answers at once would otherwise have
    // its eFreezeEnd ignored by onFreezeEnd().
    m_waitFreeze = true;
    eventSend(BVES::eFreeze, Game::Slots::slotBox<int32_t>(m_symbolExpanding));
}

void BVMSlotBonusExpandingFreezing::onFreezeEnd(const Common::BVEventPtr&)
{
    if (!m_waitFreeze) {
        logWrn("freeze end without a frozen expanding symbol; ignored");
        return;
    }
    // Cleared before the result goes out, so a repeated freeze end is logged and dropped instead
    // of ending the bonus twice.
    m_waitFreeze = false;
    eventSend(BVES::eBonusEnd, std::make_shared<Game::Slots::BVMSlotBonusOrGambleResult>(
                                   m_id, 0, Game::Slots::slotBox<int32_t>(m_symbolExpanding)));
}

// ---------------------------------------------------------------- the door

BVVSlotBonusExpandingAnim::BVVSlotBonusExpandingAnim()
    : BVVSlotBonusGame("BVVSlotBonusExpandingAnim", Slots::BVMSlotModel::BONUS_TYPE_EXPANDING)
{
}

std::shared_ptr<BVVSlotBonusExpandingAnim> BVVSlotBonusExpandingAnim::build(const Platform::BVNodePtr& parent)
{
    auto s = bonusScreen(parent, "BonusExpandingDoor");
    auto d = s.root->addComponent<BVVSlotBonusExpandingAnim>();
    s.title->setText(d->localizable("slots.bonus.expanding", "Expanding symbol"));
    auto frame = s.root->addChild("Frame");
    Kit::place(frame, {0.5f, 0.5f}, {260.0f, 260.0f});
    Kit::backdrop(frame, Style::surface);
    auto pic = frame->addChild("Symbol");
    Kit::fill(pic, 20.0f, 20.0f, 20.0f, 20.0f);
    d->m_imageSymbol = Kit::image(pic, "slot_door");
    // The closed picture takes index 0, which lets symbol k sit at index k; symbolShow() relies on
    // this order.
    d->m_symbols.push_back(Kit::sprite("slot_door"));
    for (int32_t k = 1; k <= 9; ++k)
        d->m_symbols.push_back(Kit::sprite("slot_symbol_" + std::to_string(k)));
    // The door's clip: the intro sound, the symbol behind it, then its growth.
    d->m_animator = frame->addComponent<Platform::BVAnimator>();
    d->m_animator->addState("idle", {"idle", 0.1f, false, {}});
    d->m_animator->addState("door", {"door", 2.0f, false,
                                     {{0.3f, "playFreespinIn"}, {1.0f, "symbolShow"}, {1.8f, "symbolResize"}}});
    d->m_animator->addState("symbol_resize", {"symbol_resize", 0.5f, false, {}});
    s.root->setActive(false);
    return d;
}

// A zero m_clipToken means that no listener is attached, so repeated calls add just one. The
// listener tests the object's token before it touches `this`, since the animator may outlive the
// game's use of it.
void BVVSlotBonusExpandingAnim::idle()
{
    if (m_animator && m_clipToken == 0) {
        auto token = this->token();
        m_clipToken = static_cast<size_t>(m_animator->onClipEvent.add([token, this](const std::string& f) {
            if (!token.expired())
                onClip(f);
        }));
    }
    hide();
}

// The listener is removed before the base retires, and the zeroed token lets a later idle() attach
// a new one.
void BVVSlotBonusExpandingAnim::onRetire()
{
    if (m_animator && m_clipToken)
        m_animator->onClipEvent.remove(static_cast<int64_t>(m_clipToken));
    m_clipToken = 0;
    BVVSlotBonusGame::onRetire();
}

void BVVSlotBonusExpandingAnim::onClip(const std::string& function)
{
    // The clip can still raise events after the game has closed; without this test a late
    // symbolResize would schedule another end turn.
    if (!isOpen())
        return;
    if (function == "playFreespinIn")
        playFreespinIn();
    else if (function == "symbolShow")
        symbolShow();
    else if (function == "symbolResize")
        symbolResize();
}

// Undoes the previous show: symbolShow() left a symbol's picture in place and symbolResize() left
// the scale at 1.15.
void BVVSlotBonusExpandingAnim::open()
{
    if (m_imageSymbol && !m_symbols.empty())
        m_imageSymbol->setSprite(m_symbols[0]);
    if (m_imageSymbol && m_imageSymbol->node())
        m_imageSymbol->node()->transform().setLocalScale({1.0f, 1.0f});
    if (m_animator)
        m_animator->play("idle");
    if (auto s = slot())
        s->linesShow(false);
}

void BVVSlotBonusExpandingAnim::offer(const BVDataPtr& bonus)
{
    // The symbol must be stored before the clip starts, as symbolShow() reads it one second into
    // the clip. A drawn replacement is kept in the same field, so the symbol shown is also the one
    // reported.
    m_symbolExpanding = bonus->attrInt("turn.symbol_expanding");
    if (m_symbolExpanding == 0)
        m_symbolExpanding = drawBetween(3, 7);
    if (m_animator)
        m_animator->play("door");
}

void BVVSlotBonusExpandingAnim::playFreespinIn()
{
    if (auto s = sounds())
        s->playFreespinIn();
}

void BVVSlotBonusExpandingAnim::symbolShow()
{
    if (!m_imageSymbol)
        return;
    // Index 0 is the closed door and therefore no valid symbol. With the ten pictures from
    // build(), 1 to 9 pass, while 10 is logged and the door picture stays. The clip runs on
    // regardless, so the bonus still ends.
    if (m_symbolExpanding < 1 || m_symbolExpanding >= static_cast<int32_t>(m_symbols.size())) {
        logErr("expanding bonus: symbol " + std::to_string(m_symbolExpanding) + " has no picture among " +
               std::to_string(m_symbols.size() ? m_symbols.size() - 1 : 0) + "; the picture stays");
        return;
    }
    m_imageSymbol->setSprite(m_symbols[static_cast<size_t>(m_symbolExpanding)]);
}

void BVVSlotBonusExpandingAnim::symbolResize()
{
    if (m_animator)
        m_animator->play("symbol_resize");
    // The scale is set here directly because the symbol_resize state carries no events. The clip
    // calls this at 1.8 s, which puts the end turn about 6.8 s after the door started.
    if (m_imageSymbol && m_imageSymbol->node())
        m_imageSymbol->node()->transform().setLocalScale({1.15f, 1.15f});
    after("sendEnd", 5.0, [this] { sendEnd(); });
}

void BVVSlotBonusExpandingAnim::sendEnd()
{
    // The finish is registered before the turn is sent, so that an answer arriving during the send
    // is not missed.
    onNextOfferEnd(0.0, [this] { finish(0, Game::Slots::slotBox<int32_t>(m_symbolExpanding)); });
    turnSend("end");
}

// ---------------------------------------------------------------- the ring

BVVSlotBonusExpandingRoulette::BVVSlotBonusExpandingRoulette()
    : BVVSlotBonusGame("BVVSlotBonusExpandingRoulette", Slots::BVMSlotModel::BONUS_TYPE_EXPANDING)
{
}

std::shared_ptr<BVVSlotBonusExpandingRoulette> BVVSlotBonusExpandingRoulette::build(const Platform::BVNodePtr& parent)
{
    auto s = bonusScreen(parent, "BonusExpandingRing");
    auto r = s.root->addComponent<BVVSlotBonusExpandingRoulette>();
    s.title->setText(r->localizable("slots.bonus.expanding", "Expanding symbol"));
    auto holder = s.root->addChild("RingHolder");
    Kit::place(holder, {0.5f, 0.55f}, {400.0f, 400.0f});
    auto ring = holder->addChild("Ring");
    Kit::fill(ring);
    Kit::image(ring, "slot_ring");
    r->m_reel = ring;
    // Each sector's symbol on the ring, sector k at 36k degrees, upright for a ring at rest on 0.
    const auto& table = ringSymbols();
    for (size_t k = 0; k < table.size(); ++k) {
        // Sector 0 sits at 90 degrees, on the pointer's side, and the angle falls by 36 per
        // sector. For k = 1 it is 54 degrees, which puts the centre near (0.729, 0.816) and turns
        // the cell by -36 so that it faces outward.
        const float deg = 90.0f - 36.0f * static_cast<float>(k);
        const float rad = deg * 3.14159265f / 180.0f;
        auto cell = ring->addChild("Sector" + std::to_string(k));
        // Sized with the ring: a square of 0.13 of its side.
        const Platform::BVVector2 c{0.5f + 0.39f * std::cos(rad), 0.5f + 0.39f * std::sin(rad)};
        cell->transform().setAnchors({c.x - 0.065f, c.y - 0.065f}, {c.x + 0.065f, c.y + 0.065f});
        cell->transform().setSizeDelta({0.0f, 0.0f});
        cell->transform().setAnchoredPosition({0.0f, 0.0f});
        cell->transform().setRotation(deg - 90.0f);
        // The kit draws symbols 1 to 9; another stands as its number on a plate.
        if (table[k] >= 1 && table[k] <= 9)
            Kit::image(cell, "slot_symbol_" + std::to_string(table[k]));
        else {
            // By the header's table this branch serves symbol 10, in sectors 3 and 7.
            Kit::backdrop(cell, Style::surface);
            auto t = cell->addChild("Text");
            Kit::fill(t);
            Kit::label(t, Style::textSmall, Style::text)->setText(std::to_string(table[k]));
        }
    }
    // The window in the middle: the symbol under its cover while the ring is closed.
    auto middle = holder->addChild("Middle");
    // The window spans 0.38 of the holder, so its corners lie about 0.27 from the centre. The
    // sectors' inner edges are at 0.39 - 0.065 = 0.325, which leaves them uncovered.
    middle->transform().setAnchors({0.31f, 0.31f}, {0.69f, 0.69f});
    middle->transform().setSizeDelta({0.0f, 0.0f});
    Kit::backdrop(middle, Style::surface);
    auto pic = middle->addChild("Symbol");
    Kit::fill(pic, 8.0f, 8.0f, 8.0f, 8.0f);
    r->m_imageSymbol = Kit::image(pic, "slot_symbol_1");
    auto cover = middle->addChild("Cover");
    Kit::fill(cover);
    Kit::image(cover, "slot_door");
    r->m_ringCover = cover;
    auto pointer = holder->addChild("Pointer");
    Kit::place(pointer, {0.5f, 1.0f}, {30.0f, 40.0f}, {0.0f, 22.0f});
    Kit::image(pointer, "slot_wheel_pointer");

    auto infoBack = s.root->addChild("InfoBack");
    Kit::backdrop(infoBack, Style::surface);
    r->m_infoBack = infoBack;
    auto info = infoBack->addChild("Info");
    Kit::fill(info);
    r->m_info = Kit::label(info, Style::textBody, Style::text);
    r->m_btnSpin = bonusButton(s.root, "Spin", r->localizable("slots.spin", "Spin"), {0.5f, 0.1f}, 240.0f);
    s.root->setActive(false);
    return r;
}

void BVVSlotBonusExpandingRoulette::idle()
{
    m_symbols = ringSymbols();
    if (m_btnSpin) {
        m_btnSpin->enable(false);
        // The handler is added while the list is empty, so repeated idle() calls do not stack
        // spins. It checks isEnable() itself because spin() does not look at the button's state.
        if (m_btnSpin->m_btn && m_btnSpin->m_btn->onClick.size() == 0) {
            auto token = this->token();
            m_btnSpin->m_btn->onClick.add([token, this] {
                if (!token.expired() && m_btnSpin && m_btnSpin->isEnable())
                    spin();
            });
        }
    }
    ringClose();
    hide();
}

void BVVSlotBonusExpandingRoulette::ringClose()
{
    m_ringOpen = false;
    if (m_ringCover)
        m_ringCover->setActive(true);
}

void BVVSlotBonusExpandingRoulette::open()
{
    ringClose();
    m_isSpin = false;
    // The motion and the drawn angle are reset together; rotate() changes the node alone and
    // leaves m_motion as it was.
    m_motion.reset();
    rotate(0.0f);
    fit();
    if (m_info)
        m_info->setText(localizable("slots.expanding.press_spin", "Please press SPIN"));
    if (m_infoBack)
        m_infoBack->setActive(true);
    if (auto s = slot())
        s->linesShow(false);
    // spin() hides the button, so it has to be shown again here. It is disabled only while no
    // symbol is known, which keeps an offer() that ran earlier from being undone.
    if (m_btnSpin) {
        m_btnSpin->setActive(true);
        if (m_symbolExpanding == 0)
            m_btnSpin->enable(false);
    }
}

void BVVSlotBonusExpandingRoulette::offer(const BVDataPtr& bonus)
{
    m_symbolExpanding = bonus->attrInt("turn.symbol_expanding");
    if (m_btnSpin)
        m_btnSpin->enable(true);
}

// Plans the whole run before the first step, so the ring is aimed at a known symbol. m_isSpin
// blocks a second start while it turns.
void BVVSlotBonusExpandingRoulette::spin()
{
    if (!isOpen() || m_isSpin)
        return;
    if (m_btnSpin) {
        m_btnSpin->enable(false);
        m_btnSpin->setActive(false);
    }
    // Unlike the door, the ring leaves a missing symbol at 0 until this moment. The range 2 to 10
    // matches the header's table, where each of these numbers has a sector.
    if (m_symbolExpanding == 0)
        m_symbolExpanding = drawBetween(2, 10);
    // Symbol 10 stands in sectors 3 and 7; by the header's first-sector rule the ring aims at 3,
    // which lies at 108 degrees.
    m_symbolReelIndex = ringPlan(m_motion, m_symbolExpanding);
    m_isSpin = true;
    rotate(0.0f);
    if (m_info)
        m_info->setText(localizable("slots.expanding.spinning", "spin.."));
    if (auto s = sounds())
        s->playOneShot("roulette");
}

void BVVSlotBonusExpandingRoulette::sceneUpdate()
{
    // Layout is checked even while the ring rests, so a resized screen is followed before and
    // after the spin.
    fit();
    if (!m_isSpin)
        return;
    motionStep(Game::Slots::slotFrameMs(m_frameMs, node()));
}

void BVVSlotBonusExpandingRoulette::motionStep(float dtMs)
{
    if (!m_isSpin || isRetire())
        return;
    const auto f = m_motion.step(dtMs);
    rotate(m_motion.angleWheel);
    // The flag drops on the stopping frame, so later frames return early and the opening is
    // scheduled once.
    if (f.stopped) {
        m_isSpin = false;
        after("openRing", 1.5, [this] { openRing(); });
    }
}

void BVVSlotBonusExpandingRoulette::openRing()
{
    auto s = slot();
    // The picture comes from the machine rather than from the kit's set used on the ring. A
    // missing one is logged, yet the cover still opens and the end turn still follows.
    auto sprite = s ? s->symbol(m_symbolExpanding) : nullptr;
    if (!sprite)
        logErr("expanding bonus: symbol " + std::to_string(m_symbolExpanding) +
               " has no picture on this machine; the picture stays");
    else if (m_imageSymbol)
        m_imageSymbol->setSprite(sprite);
    m_ringOpen = true;
    if (m_ringCover)
        m_ringCover->setActive(false);
    after("playFreespinIn", 0.5, [this] {
        if (auto d = sounds())
            d->playFreespinIn();
    });
    // Both delays count from the opening, not from one another; the end turn goes 1.5 + 3.5 = 5 s
    // after the ring stopped.
    after("sendEnd", 3.5, [this] { sendEnd(); });
}

void BVVSlotBonusExpandingRoulette::sendEnd()
{
    onNextOfferEnd(0.0, [this] {
        // The symbol is copied because the field is zeroed before finish() reports it. The zero
        // makes the next open() disable Spin until a new offer.
        const int32_t symbol = m_symbolExpanding;
        m_symbolExpanding = 0;
        ringClose();
        finish(0, Game::Slots::slotBox<int32_t>(symbol));
    });
    turnSend("end");
}

void BVVSlotBonusExpandingRoulette::rotate(float degrees)
{
    if (m_reel)
        m_reel->transform().setRotation(degrees);
}

// Lays out the ring's parent, not the ring itself, so that the pointer and the middle window, its
// other children, move and scale with it.
void BVVSlotBonusExpandingRoulette::fit()
{
    auto n = node();
    auto holder = m_reel ? m_reel->parent() : nullptr;
    if (!n || !holder || !m_fit.changed(n))
        return;
    std::vector<Platform::BVNodePtr> buttons;
    if (m_btnSpin && m_btnSpin->node())
        buttons.push_back(m_btnSpin->node());
    bonusWheelLayout(n, holder, m_infoBack, buttons);
}

} // namespace BV::Slot::Bonus
