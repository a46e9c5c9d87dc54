/*
 * Drives the views around the match-3 field from bus events, direct calls and toggle changes.
 * Views that need the window look it up when they are created or started, then ask it for the
 * model, field and sounds at the moment of each event, falling back to defaults when something is
 * absent. Titles and score labels also pace the turn: their timers send end events that start the
 * next step. For example, the end of the chest title sends eAnimChestScore, which plays a sound
 * and makes the chest label, and that label later sends eAnimChestEnd. Handlers signed in onCreate
 * are unsigned in onRetire.
 */
#include "games/match3/window/BVVMatch3Side.h"

#include "game/match3/engine/BVMMatch3Cell.h"
#include "game/match3/engine/BVMMatch3Model.h"
#include "game/match3/exchange/BVEM.h"
#include "game/match3/exchange/MState.h"
#include "game/match3/views/IBVVMatch3Field.h"
#include "games/match3/window/BVMatch3Nodes.h"
#include "games/match3/window/BVWMatch3.h"

#include "core/BVEvent.h"
#include "platform/device/BVPlatform.h"
#include "platform/files/BVDataFolder.h"
#include "ui/style/BVVKit.h"

#include <algorithm>
#include <cmath>

namespace BV::Game::Match3 {

using Common::BVEventPtr;

namespace {

constexpr int32_t kEaseInOut = static_cast<int32_t>(Platform::BVTweenMethod::EaseInOut);

// Reads the number carried by an event. A null event, a payload of another type or a payload
// without a number gives the fallback, so handlers need no checks of their own.
double numberOf(const BVEventPtr& e, double fallback = 0)
{
    if (auto v = e ? e->dataAs<BVMatch3Value>() : nullptr; v && v->number)
        return *v->number;
    return fallback;
}

} // namespace

// ---- Popup

bool BVVMatch3Popup::isShown() const
{
    auto n = node();
    return n && n->activeSelf();
}

// Shows the text and restarts the countdown that hides it. An empty label pointer is tolerated,
// and the node is still shown.
void BVVMatch3Popup::showMessage(const std::string& text, double seconds)
{
    if (auto n = node())
        n->setActive(true);
    if (m_txt)
        m_txt->setText(text);
    // The earlier countdown has to go first, or it would close the new message early: a second
    // message shown 3 seconds into a 3.5-second one would vanish after half a second.
    cancel("hidePopup");
    after("hidePopup", seconds, [this] { hidePopup(); });
}

void BVVMatch3Popup::notMoney()
{
    showMessage(localizable("match3.not_enough_money", "Not enough money for this bet"), 3.5);
}

void BVVMatch3Popup::betRating(int32_t rating)
{
    std::string text = localizable("match3.bet_rating", "This bet opens at the rating #rating#");
    const std::string key = "#rating#";
    const std::string value = std::to_string(rating);
    // The search resumes after the inserted value, so inserted text is never scanned again and the
    // loop ends. A translation may hold the placeholder several times or not at all.
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
        text.replace(at, key.size(), value);
    showMessage(text, 3.5);
}

// Also drops the pending countdown, so hiding by hand leaves no timer behind to close a later
// message.
void BVVMatch3Popup::hidePopup()
{
    cancel("hidePopup");
    if (auto n = node())
        n->setActive(false);
    if (m_txt)
        m_txt->setText("");
}

// ---- Balance

void BVVMatch3Balance::onCreate()
{
    m_match3 = windowAbove(node());
    m_tfBalance = m_match3 ? m_match3->m_tfBalance : nullptr;
    m_txtBalanceObj = m_tfBalance ? animatorOf(m_tfBalance->node()) : nullptr;
    m_prevBalance = 0;
    // Without a balance label there is nothing to update, so the events are not even signed.
    if (m_tfBalance) {
        eventSign(BVEM::eBalanceNoAnim, &BVVMatch3Balance::onBalanceNoAnim);
        eventSign(BVEM::eBalancePlus, &BVVMatch3Balance::onBalancePlus);
    }
}

void BVVMatch3Balance::onRetire()
{
    eventUnsign(BVEM::eBalanceNoAnim, &BVVMatch3Balance::onBalanceNoAnim);
    eventUnsign(BVEM::eBalancePlus, &BVVMatch3Balance::onBalancePlus);
    if (m_txtBalanceObj) {
        // The callback set in balancePlus holds a raw pointer to this view, while the animator
        // belongs to the label's node and may live longer.
        m_txtBalanceObj->onScaleEnd = nullptr;
    }
}

void BVVMatch3Balance::show()
{
    if (m_tfBalance)
        m_tfBalance->setText(BVWMatch3::points(static_cast<double>(m_nextBalance), true));
}

// Takes the new balance and prints it at once. The fraction is cut off, and an event without a
// number sets the balance to 0.
void BVVMatch3Balance::onBalanceNoAnim(const BVEventPtr& e)
{
    m_prevBalance = m_nextBalance;
    m_nextBalance = static_cast<int64_t>(numberOf(e));
    show();
}

// Stores the new balance but leaves the old text on screen; balancePlus decides when the label
// changes.
void BVVMatch3Balance::onBalancePlus(const BVEventPtr& e)
{
    m_prevBalance = m_nextBalance;
    m_nextBalance = static_cast<int64_t>(numberOf(e));
    balancePlus();
}

// Picks the win clip by comparing the score with the winning threshold. With a threshold of 100, a
// score of 200 or more is "big", 100 to 199 is "small", and less just prints the balance. A
// one-step game counts any score from 0 up to the \"big\" limit as "small".
void BVVMatch3Balance::balancePlus()
{
    BVMMatch3Model* model = m_match3 ? m_match3->model() : nullptr;
    const int32_t score = model ? model->score() : 0;
    const int32_t t = m_match3 ? m_match3->pointWin() : 100;
    if (score >= 2 * t)
        m_lastClip = "big";
    else if (score >= t || (m_match3 && m_match3->isOneStep() && score >= 0))
        m_lastClip = "small";
    else {
        show();
        return;
    }
    // With no animator there would be no scale end to trigger the text change, so the balance is
    // printed directly.
    auto v = m_txtBalanceObj;
    if (!v) {
        show();
        return;
    }
    auto token = this->token();
    // The step counter sits behind a shared pointer because the lambda's captures are const, and
    // copies of the callback must advance the same counter.
    auto stage = std::make_shared<int32_t>(0);
    // Each finished scale starts the next one, so this callback is a small state machine: back to
    // full size while fading, up to 1.2 with the new balance, then back to rest. The fourth call
    // removes the callback. The token stops it once the view is gone.
    v->onScaleEnd = [token, this, stage](Views::BVVObject* view) {
        if (token.expired())
            return;
        switch ((*stage)++) {
        case 0:
            view->scaleTo(1.0f, 1.0f, 0.2f, 0.0f, kEaseInOut);
            view->alphaTo(0.1f, 0.2f, 0.2f);
            break;
        case 1:
            view->scaleTo(1.2f, 1.2f, 0.2f, 0.0f, kEaseInOut);
            view->alphaTo(0.6f, 0.2f, 0.2f);
            // The number changes here, after the fade towards 0.1 was started in the previous
            // step, so the swap falls in the dim part of the animation.
            show();
            break;
        case 2:
            view->alphaTo(1.0f, 0.2f, 0.0f);
            view->scaleTo(1.0f, 1.0f, 0.2f, 0.0f, kEaseInOut);
            break;
        default:
            view->onScaleEnd = nullptr;
            break;
        }
    };
    // This first shrink sets the chain going; its end is what calls step 0. The callback must
    // therefore be in place before it.
    v->scaleTo(0.7f, 0.7f, 0.2f, 0.2f, kEaseInOut);
    v->alphaTo(0.5f, 0.2f, 0.2f);
}

// ---- Pay table

void BVVMatch3PayTable::initScores(float price)
{
    // Row 0 stands for the combination type with value 2, row 1 for 3, and so on, so the order of
    // m_combs must follow the enum. Rows beyond LIGHTNING and empty slots are skipped. A score of
    // 10 at a price of 0.5 prints as 5.
    for (size_t i = 0; i < m_combs.size(); ++i) {
        const auto type = static_cast<BVMMatch3Combination::TYPE>(static_cast<int32_t>(i) + 2);
        if (type > BVMMatch3Combination::LIGHTNING || !m_combs[i])
            continue;
        const int32_t score = m_scoring ? m_scoring->scoreOf(type) : 0;
        m_combs[i]->setText(BVWMatch3::points(static_cast<double>(static_cast<float>(score) * price), true));
    }
}

// ---- Rules

void BVVMatch3Rules::onCreate()
{
    if (m_txt)
        m_txt->setText(localizable("help.text_" + m_handle, ""));
    if (auto n = node())
        n->setActive(false);
}

// ---- Sounds

void BVVMatch3Sounds::onCreate()
{
    m_match3 = windowAbove(node());
    if (m_toggleSound) {
        // Sound is on unless the stored file holds exactly "0"; a missing platform, folder or
        // file, or any other content, leaves it on.
        bool on = true;
        if (auto p = Platform::BVPlatform::current(); p && p->dataFolder())
            if (auto bytes = p->dataFolder()->read(kSwitchFile))
                on = std::string(bytes->begin(), bytes->end()) != "0";
        // The stored state is applied before the listener is added and without a notification, so
        // loading it does not write the file again.
        m_toggleSound->setIsOnWithoutNotify(on);
        // The toggle may outlive this view and nothing removes the listener in onRetire, so the
        // token keeps a late change from reaching a dead object.
        auto token = this->token();
        m_toggleSound->onValueChanged.add([token, this](bool) {
            if (!token.expired())
                soundSwitch();
        });
    }
    eventSign(BVEM::eAnimCombStart, &BVVMatch3Sounds::onAnimCombStart);
    eventSign(BVEM::eModelSwap, &BVVMatch3Sounds::onModelSwap);
    eventSign(BVEM::eAnimGamewin, &BVVMatch3Sounds::onAnimGamewin);
    eventSign(BVEM::eAnimChestScore, &BVVMatch3Sounds::onAnimChestScore);
    eventSign(BVEM::eAnimInsteadStepsBomb, &BVVMatch3Sounds::onAnimInsteadStepsBomb);
}

void BVVMatch3Sounds::onRetire()
{
    eventUnsign(BVEM::eAnimCombStart, &BVVMatch3Sounds::onAnimCombStart);
    eventUnsign(BVEM::eModelSwap, &BVVMatch3Sounds::onModelSwap);
    eventUnsign(BVEM::eAnimGamewin, &BVVMatch3Sounds::onAnimGamewin);
    eventUnsign(BVEM::eAnimChestScore, &BVVMatch3Sounds::onAnimChestScore);
    eventUnsign(BVEM::eAnimInsteadStepsBomb, &BVVMatch3Sounds::onAnimInsteadStepsBomb);
}

void BVVMatch3Sounds::soundSwitch()
{
    if (!m_toggleSound)
        return;
    if (auto p = Platform::BVPlatform::current(); p && p->dataFolder())
        p->dataFolder()->write(kSwitchFile, std::string_view(m_toggleSound->isOn() ? "1" : "0"));
}

// A window without a switch plays its sounds.
bool BVVMatch3Sounds::isOn() const
{
    return !m_toggleSound || m_toggleSound->isOn();
}

// The common exit for the named clips. When the switch is off the clip is neither played nor
// recorded; when only the source is missing it is still recorded.
void BVVMatch3Sounds::playOneShot(const std::string& clip)
{
    if (clip.empty() || !isOn())
        return;
    played.push_back(clip);
    if (source)
        source->playOneShot(Platform::BVAudioClip::make(kClipPrefix + clip), 1.0f);
}

// Only multipliers 2 to 5 have a clip, so a plain multiplier of 1 stays silent.
void BVVMatch3Sounds::playMulti(int32_t multi)
{
    if (multi >= 2 && multi <= 5)
        playOneShot("multi" + std::to_string(multi));
}

void BVVMatch3Sounds::playCombination(int32_t n)
{
    // This check also protects the clamp below, whose upper bound must not be less than its lower
    // bound of 1.
    if (m_combinations.empty())
        return;
    const int32_t count = static_cast<int32_t>(m_combinations.size());
    // The number counts from 1 and sticks at the last clip: with five clips, 7 gives index 4,
    // "comb5", and 0 gives "comb1".
    const int32_t at = std::clamp(n, 1, count) - 1;
    playOneShot(m_combinations[static_cast<size_t>(at)]);
}

// Special combinations have their own sounds and are tested first. The rest are split by
// multiplier: a whole one plays its multiplier clip, a fractional one such as 1.5 plays the next
// clip in the rising series. That series restarts at 1 on each model swap.
void BVVMatch3Sounds::onAnimCombStart(const BVEventPtr& e)
{
    auto v = e ? e->dataAs<BVMatch3Value>() : nullptr;
    if (!v || !v->combination)
        return;
    const auto& comb = *v->combination;
    if (comb.isTypeLightning()) {
        playLightning();
    } else if (comb.isTypeBomb()) {
        playExplosion();
    } else if (comb.isTypeLine()) {
        playLine();
    } else {
        BVMMatch3Model* model = m_match3 ? m_match3->model() : nullptr;
        // Without a model the multiplier is taken as 1, which ends up silent in playMulti.
        const float multi = model ? comb.multiAsFloat(model->scoring()) : 1.0f;
        if (multi == std::floor(multi)) {
            playMulti(static_cast<int32_t>(multi));
        } else {
            playCombination(m_currentComb);
            ++m_currentComb;
        }
    }
}

// ---- Titles

void BVVMatch3Title::hideAll()
{
    for (auto& t : m_titles)
        if (t)
            t->setActive(false);
    for (auto& t : {m_shadow, m_gamewin, m_gameover, m_youwin, m_bigwin, m_megawin, m_totalclear, m_chestisdown})
        if (t)
            t->setActive(false);
}

// Everything is hidden first, so titles left active in the scene do not show before their event.
void BVVMatch3Title::onCreate()
{
    m_match3 = windowAbove(node());
    hideAll();
    eventSign(BVEM::eAnimProgressMulti, &BVVMatch3Title::onAnimProgressMulti);
    eventSign(BVEM::eAnimGamewin, &BVVMatch3Title::onAnimGamewin);
    eventSign(BVEM::eAnimTotalClear, &BVVMatch3Title::onAnimTotalClear);
    eventSign(BVEM::eAnimChestTitle, &BVVMatch3Title::onAnimChestTitle);
    eventSign(BVEM::eAnimTurnEnd, &BVVMatch3Title::onAnimTurnEnd);
}

void BVVMatch3Title::onRetire()
{
    eventUnsign(BVEM::eAnimProgressMulti, &BVVMatch3Title::onAnimProgressMulti);
    eventUnsign(BVEM::eAnimGamewin, &BVVMatch3Title::onAnimGamewin);
    eventUnsign(BVEM::eAnimTotalClear, &BVVMatch3Title::onAnimTotalClear);
    eventUnsign(BVEM::eAnimChestTitle, &BVVMatch3Title::onAnimChestTitle);
    eventUnsign(BVEM::eAnimTurnEnd, &BVVMatch3Title::onAnimTurnEnd);
    // Pending title timers hold a pointer to this view, so they are dropped when it retires.
    cancelAll();
}

// Schedules the whole life of a title up front; the title must not be null. With a hold and shadow
// hold of 1.7 and a shrink of 0.3, it grows until 0.4 s, starts to shrink at 2.1 s while the
// shadow begins its 0.3 s fade, and is hidden at 2.4 s, when the end event goes out.
void BVVMatch3Title::play(const Platform::BVNodePtr& title, double hold, double shadowHold, double shrink,
                          const std::string& endEvent)
{
    // A fresh number per run gives each title its own timer names, so overlapping titles do not
    // share timers.
    const std::string run = std::to_string(++m_run);
    title->setActive(true);
    m_current = title;
    auto v = animatorOf(title);
    v->scaleTo(0.2f, 0.2f);
    v->scaleTo(1.0f, 1.0f, 0.4f, 0.0f, kEaseInOut);
    if (m_shadow) {
        m_shadow->setActive(true);
        auto s = animatorOf(m_shadow);
        if (auto img = m_shadow->component<Platform::BVGraphic>())
            img->setAlpha(0.0f);
        s->alphaTo(1.0f, 0.4f, 0.0f);
        // The timers keep only weak pointers, so a node destroyed in the meantime is skipped
        // rather than kept alive.
        auto weakShadow = std::weak_ptr<Platform::BVNode>(m_shadow);
        after("shadow" + run, 0.4 + shadowHold, [weakShadow] {
            if (auto sh = weakShadow.lock())
                animatorOf(sh)->alphaTo(0.0f, 0.3f, 0.0f);
        });
    }
    auto weak = std::weak_ptr<Platform::BVNode>(title);
    after("shrink" + run, 0.4 + hold, [weak, shrink] {
        if (auto t = weak.lock())
            animatorOf(t)->scaleTo(0.1f, 0.1f, static_cast<float>(shrink), 0.0f, kEaseInOut);
    });
    after("end" + run, 0.4 + hold + shrink, [this, weak, endEvent] {
        if (auto t = weak.lock())
            t->setActive(false);
        // A newer title may have taken over by now. In that case m_current is left alone, and the
        // shadow stays on for the newer title.
        if (m_current.lock() == weak.lock())
            m_current.reset();
        if (m_shadow && !m_current.lock())
            m_shadow->setActive(false);
        if (!endEvent.empty())
            eventSend(endEvent);
    });
}

// Shows the multiplier title at the given index, replacing the one on screen.
void BVVMatch3Title::anim(int32_t index)
{
    BVMMatch3Model* model = m_match3 ? m_match3->model() : nullptr;
    // With no usable title the end event is sent at once, because the multiplier bar waits for it
    // before hiding.
    if (index < 0 || index >= static_cast<int32_t>(m_titles.size()) || !m_titles[static_cast<size_t>(index)] ||
        m_titles[static_cast<size_t>(index)]->isDestroyPending()) {
        eventSend(BVEM::eAnimProgressMultiEnd);
        return;
    }
    if (auto shown = m_current.lock())
        shown->setActive(false);
    auto* sounds = m_match3 ? m_match3->sounds() : nullptr;
    if (sounds && index == 0)
        sounds->playExcellent();
    if (sounds && index == 1)
        sounds->playFantastic();
    // Higher multipliers stay longer: a multiplier of 5 gives a hold of 0.7 s, and with 0.4 s of
    // growth and 0.2 s of shrinking the title lasts 1.3 s.
    const double hold = 0.1 * (model ? model->multi() : 0) + 0.2;
    play(m_titles[static_cast<size_t>(index)], hold, hold, 0.2, BVEM::eAnimProgressMultiEnd);
}

void BVVMatch3Title::onAnimProgressMulti(const BVEventPtr& e)
{
    BVMMatch3Model* model = m_match3 ? m_match3->model() : nullptr;
    // After the last step no multiplier title is shown, but the end event still goes out.
    if (!model || model->step() <= 0) {
        eventSend(BVEM::eAnimProgressMultiEnd);
        return;
    }
    // Titles begin at multiplier 4, so 4 gives index 0 and 5 gives index 1. Lower values turn
    // negative, and anim answers them with the end event alone.
    anim(static_cast<int32_t>(numberOf(e)) - 4);
}

void BVVMatch3Title::onAnimGamewin(const BVEventPtr&)
{
    if (m_gamewin)
        play(m_gamewin, 1.1, 1.4, 0.2, BVEM::eAnimGamewinEnd);
    else
        eventSend(BVEM::eAnimGamewinEnd);
}

void BVVMatch3Title::onAnimTotalClear(const BVEventPtr&)
{
    if (auto* sounds = m_match3 ? m_match3->sounds() : nullptr)
        sounds->playWin(1);
    // No end event is attached to this title, hence the empty name.
    if (m_totalclear)
        play(m_totalclear, 2.0, 1.9, 0.2, "");
}

void BVVMatch3Title::onAnimChestTitle(const BVEventPtr&)
{
    if (auto* sounds = m_match3 ? m_match3->sounds() : nullptr)
        sounds->playChestisdown();
    // The end of this title starts the chest score label and its sound through eAnimChestScore;
    // without a title node they start right away.
    if (m_chestisdown)
        play(m_chestisdown, 1.5, 1.5, 0.2, BVEM::eAnimChestScore);
    else
        eventSend(BVEM::eAnimChestScore);
}

void BVVMatch3Title::onAnimTurnEnd(const BVEventPtr&)
{
    BVMMatch3Model* model = m_match3 ? m_match3->model() : nullptr;
    // The result title belongs to the end of the game, so it waits until no steps are left.
    if (model && model->step() == 0)
        after("titleShow", 0.3, [this] { titleShow(); });
}

void BVVMatch3Title::titleShow()
{
    BVMMatch3Model* model = m_match3 ? m_match3->model() : nullptr;
    if (!model)
        return;
    // The model was reached through m_match3, so the window pointer is known to be set here.
    const int32_t t = m_match3->pointWin();
    const int32_t score = model->score();
    auto* sounds = m_match3->sounds();
    Platform::BVNodePtr title;
    int32_t win = 0;
    // The limits are tested from the highest down. With a threshold of 100, 300 wins the largest
    // title, 200 the middle one and 100 the smallest. One-step games get only the two larger
    // titles and leave without one below 200.
    if (score >= 3 * t) {
        title = m_megawin;
        win = 3;
    } else if (score >= 2 * t) {
        title = m_bigwin;
        win = 2;
    } else if (score >= t && !m_match3->isOneStep()) {
        title = m_youwin;
        win = 1;
    } else if (m_match3->isOneStep()) {
        return;
    }
    if (win > 0) {
        if (sounds)
            sounds->playWin(win);
        if (title)
            play(title, 1.7, 1.7, 0.3, BVEM::eTitleShowEnd);
        else
            eventSend(BVEM::eTitleShowEnd);
        return;
    }
    if (sounds)
        sounds->playGameOver();
    if (m_gameover)
        play(m_gameover, 1.5, 1.5, 0.5, BVEM::eTitleShowEnd);
}

// ---- Score labels

void BVVMatch3Score::onCreate()
{
    m_match3 = windowAbove(node());
    // When no label was assigned, the first one found below the node is used. It stays empty and
    // hidden; its parent is where the flying labels are added.
    if (!m_txt)
        if (auto n = node())
            m_txt = n->componentInChildren<Platform::BVLabel>(true);
    if (m_txt) {
        m_txt->setText("");
        if (auto n = m_txt->node())
            n->setActive(false);
    }
    eventSign(BVEM::eAnimCombStart, &BVVMatch3Score::onAnimCombStart);
    eventSign(BVEM::eAnimChestScore, &BVVMatch3Score::onAnimChestScore);
    eventSign(BVEM::eAnimTurnEnd, &BVVMatch3Score::onAnimTurnEnd);
}

void BVVMatch3Score::onRetire()
{
    eventUnsign(BVEM::eAnimCombStart, &BVVMatch3Score::onAnimCombStart);
    eventUnsign(BVEM::eAnimChestScore, &BVVMatch3Score::onAnimChestScore);
    eventUnsign(BVEM::eAnimTurnEnd, &BVVMatch3Score::onAnimTurnEnd);
    cancelAll();
}

// Skips the first two characters and reads three pairs of hex digits as red, green and blue.
// "0xFF8000" gives 1.0, 128/255 (about 0.5) and 0. A pair missing from a short text gives 0, a
// character that is not a hex digit counts as 0, and alpha is fixed at 1.
Platform::BVColor BVVMatch3Score::colorConvert(const std::string& text)
{
    auto hex = [&](size_t at) -> float {
        if (text.size() < at + 2)
            return 0.0f;
        int32_t v = 0;
        for (size_t i = at; i < at + 2; ++i) {
            const char c = text[i];
            v *= 16;
            if (c >= '0' && c <= '9')
                v += c - '0';
            else if (c >= 'a' && c <= 'f')
                v += c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                v += c - 'A' + 10;
        }
        return static_cast<float>(v) / 255.0f;
    };
    return {hex(2), hex(4), hex(6), 1.0f};
}

// Leaves out labels that are gone or about to be destroyed, so callers get only live nodes.
std::vector<Platform::BVNodePtr> BVVMatch3Score::labels() const
{
    std::vector<Platform::BVNodePtr> out;
    for (auto& w : m_labels)
        if (auto n = w.lock(); n && !n->isDestroyPending() && !n->isDestroyed())
            out.push_back(n);
    return out;
}

Platform::BVNodePtr BVVMatch3Score::makeLabel(const std::string& text, float x, float y, int32_t color)
{
    auto parent = m_txt && m_txt->node() ? m_txt->node()->parent() : node();
    if (!parent)
        return nullptr;
    auto n = parent->addChild("ScoreLabel" + std::to_string(++m_next));
    // Anchored to the parent's top-left corner, which is why callers pass positive x and negative
    // y for cells further right and down.
    n->transform().setAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    n->transform().setSizeDelta({120.0f, 40.0f});
    n->transform().setAnchoredPosition({x, y});
    const int32_t count = static_cast<int32_t>(sizeof(BVMMatch3Cell::COLORS_BIN) / sizeof(BVMMatch3Cell::COLORS_BIN[0]));
    // A colour index outside the table falls back to entry 1.
    const int32_t at = color >= 0 && color < count ? color : 1;
    auto label = Views::Kit::label(n, Views::Style::textBody, colorConvert(BVMMatch3Cell::COLORS_BIN[at]));
    label->setText(text);
    m_labels.push_back(n);
    return n;
}

void BVVMatch3Score::onAnimCombStart(const BVEventPtr& e)
{
    auto v = e ? e->dataAs<BVMatch3Value>() : nullptr;
    BVMMatch3Model* model = m_match3 ? m_match3->model() : nullptr;
    IBVVMatch3Field* field = m_match3 ? m_match3->field() : nullptr;
    if (!v || !v->combination || !model || v->combination->count() == 0)
        return;
    // Works on a copy, since coordSort below changes the combination and the event's payload is
    // shared.
    BVMMatch3Combination comb = *v->combination;
    const int32_t score = comb.score(model->scoring());
    if (score == 0)
        return;
    // The general case below places the label between the first and last coordinates, so they have
    // to be the two ends of the row or column.
    if (comb.isType1() || comb.isTypeLine())
        comb.coordSort();
    const int32_t w = std::max(1, model->width());
    // A coordinate is a row-by-row cell index: on a field 8 wide, 19 is column 3, row 2. The width
    // is kept at 1 or more to avoid dividing by zero.
    const int32_t x0 = comb.coord(0) % w, y0 = comb.coord(0) / w;
    const float cw = field ? field->cellWidth() : 0.0f, ch = field ? field->cellHeight() : 0.0f;
    float x = 0, y = 0;
    int32_t colorCoord = comb.coord(0);
    if (comb.isTypeBomb()) {
        x = (x0 + 0.5f) * cw;
        y = -(y0 + 1.25f) * ch;
    } else if (comb.isTypeLightning() && comb.count() > 1) {
        const int32_t x1 = comb.coord(1) % w, y1 = comb.coord(1) / w;
        x = (x0 + x1 + 1) * 0.5f * cw;
        y = -(y0 + y1 + 1.75f) * 0.5f * ch;
        colorCoord = comb.coord(1);
    } else {
        const int32_t last = comb.coord(comb.count() - 1);
        const int32_t xn = last % w, yn = last / w;
        // Halfway between the end cells, and a little below their centre line. For columns 0 to 2
        // of row 2, x is 1.5 cell widths and y is -2.875 cell heights.
        x = (x0 + xn + 1) * 0.5f * cw;
        y = -(y0 + yn + 1.75f) * 0.5f * ch;
    }
    const int32_t color = model->get(colorCoord % w, colorCoord / w).color();
    auto n = makeLabel(BVWMatch3::moneyShort(model->price() * static_cast<float>(score)), x, y, color);
    if (!n)
        return;
    auto view = animatorOf(n);
    view->scaleTo(0.2f, 0.2f);
    view->scaleTo(1.0f, 1.0f, 0.3f, 0.0f, kEaseInOut);
    view->move(0.0f, 0.75f * ch, 0.25f, 0.0f);
    auto weak = std::weak_ptr<Platform::BVNode>(n);
    // makeLabel has just raised m_next, so the name is unique to this label. The growth and the
    // move are over by 0.3 s, which leaves the label still for the rest of the 0.6 s.
    after("comb" + std::to_string(m_next), 0.6, [this, weak] {
        if (auto label = weak.lock())
            label->destroy();
        // Sent even if the label has already been destroyed, so listeners are not left waiting.
        eventSend(BVEM::eAnimCombScoreEnd);
    });
}

void BVVMatch3Score::onAnimChestScore(const BVEventPtr&)
{
    BVMMatch3Model* model = m_match3 ? m_match3->model() : nullptr;
    IBVVMatch3Field* field = m_match3 ? m_match3->field() : nullptr;
    if (!model)
        return;
    // The chest counts once it stands in the bottom row; the leftmost one found there is used.
    const int32_t y = model->height() - 1;
    int32_t x = -1;
    for (int32_t i = 0; i < model->width(); ++i)
        if (model->get(i, y).feature() == BVMMatch3Cell::Chest) {
            x = i;
            break;
        }
    if (x < 0)
        return;
    const float cw = field ? field->cellWidth() : 0.0f, ch = field ? field->cellHeight() : 0.0f;
    // Removes a label left from an earlier chest before its pointer is overwritten.
    chestScoreDel();
    m_chestScore = makeLabel(BVWMatch3::points(model->price() * static_cast<float>(model->chestScoreResult())),
                             (x + 0.5f) * cw, -(y + 0.75f) * ch, 1);
    if (!m_chestScore)
        return;
    auto view = animatorOf(m_chestScore);
    view->scaleTo(0.01f, 0.01f);
    view->scaleTo(1.3f, 1.3f, 0.3f, 0.5f, kEaseInOut);
    view->move(0.2f * cw, 0.75f * ch, 0.3f, 0.5f);
    auto weak = std::weak_ptr<Platform::BVNode>(m_chestScore);
    // Runs when the entry ends, 0.5 s of delay plus 0.3 s of growth. The exit it starts waits 2 s
    // more and lasts 0.3 s, which gives the 3.1 s of the timer below.
    after("chestShrink", 0.8, [weak, ch] {
        if (auto n = weak.lock()) {
            animatorOf(n)->scaleTo(0.6f, 0.6f, 0.3f, 2.0f, kEaseInOut);
            animatorOf(n)->move(0.0f, 0.2f * ch, 0.3f, 2.0f);
        }
    });
    after("chestEnd", 3.1, [this] {
        // The state is switched before the event goes out, so its listeners already find the new
        // state.
        MState::insteadStepsSet();
        eventSend(BVEM::eAnimChestEnd);
    });
}

void BVVMatch3Score::onAnimTurnEnd(const BVEventPtr&)
{
    after("chestScoreDel", 1.0, [this] { chestScoreDel(); });
}

// May be called repeatedly; with no label it does nothing.
void BVVMatch3Score::chestScoreDel()
{
    if (m_chestScore)
        m_chestScore->destroy();
    m_chestScore.reset();
}

// ---- Boosters

void BVVMatch3Boosters::look(int32_t index, int32_t count)
{
    auto& t = m_toggles[static_cast<size_t>(index)];
    auto& img = m_images[static_cast<size_t>(index)];
    const bool on = count >= 1;
    if (t) {
        t->setInteractable(on);
        if (auto label = t->node() ? t->node()->componentInChildren<Platform::BVLabel>(true) : nullptr)
            label->setText(on ? std::to_string(count) : "");
    }
    if (img)
        img->setColor(on ? Platform::BVColor{1, 1, 1, 1} : Platform::BVColor{0, 0, 0, 1});
}

void BVVMatch3Boosters::onStart()
{
    m_match3 = windowAbove(node());
    BVMMatch3Model* model = m_match3 ? m_match3->model() : nullptr;
    look(0, model ? model->boosterCellDelCount() : 0);
    for (int32_t i = 1; i < 6; ++i)
        look(i, 0);
    auto token = this->token();
    for (auto& t : m_toggles)
        if (t)
            t->onValueChanged.add([token, this](bool value) {
                if (!token.expired())
                    onToggleChanged(value);
            });
}

// Gives the booster id, which is the toggle index plus 1, or 0 when none is on or the panel is not
// visible. If several are on, the lowest id wins.
int32_t BVVMatch3Boosters::toggleOn() const
{
    auto n = node();
    if (!n || !n->activeInHierarchy())
        return 0;
    for (size_t i = 0; i < m_toggles.size(); ++i)
        if (m_toggles[i] && m_toggles[i]->isOn())
            return static_cast<int32_t>(i) + 1;
    return 0;
}

bool BVVMatch3Boosters::isEnabled(int32_t id) const
{
    if (id < 1 || id > 6 || !m_toggles[static_cast<size_t>(id - 1)])
        return false;
    return m_toggles[static_cast<size_t>(id - 1)]->interactable();
}

void BVVMatch3Boosters::onToggleChanged(bool)
{
    // A toggle going off also lands here, and with none left on there is nothing to do. Changes
    // outside the waiting state are ignored.
    if (!MState::isWait() || toggleOn() == 0)
        return;
    if (IBVVMatch3Field* field = m_match3 ? m_match3->field() : nullptr)
        field->normal();
    // The steps booster needs no target cell, so it is spent at once: one step is added and the
    // booster used. The others just stay selected at this point.
    if (m_toggles[5] && m_toggles[5]->isOn()) {
        if (BVMMatch3Model* model = m_match3 ? m_match3->model() : nullptr)
            model->stepPlus(1);
        boosterUse(BVMMatch3Model::Steps);
    }
}

void BVVMatch3Boosters::boosterUse(int32_t id)
{
    auto n = node();
    if (!n || !n->activeInHierarchy())
        return;
    BVMMatch3Model* model = m_match3 ? m_match3->model() : nullptr;
    if (model)
        model->boosterUse(id);
    // Switched off without notification, so clearing the toggles does not call onToggleChanged
    // again.
    for (auto& t : m_toggles)
        if (t)
            t->setIsOnWithoutNotify(false);
    // Read after the model has spent the booster, so the toggle shows the remaining count. Without
    // a model it is shown as empty.
    if (id >= 1 && id <= 6)
        look(id - 1, model ? model->boosterCount(id) : 0);
}

} // namespace BV::Game::Match3
