/*
 * Runs a dice double-up as a chain of script steps and named timers. A start event or a replace
 * event opens it; the script's answer goes to variantShow, which stores stake, choices and faces
 * and either rolls the dice or enables the buttons. Each die passes through rollStart,
 * onAnimLoopEnd and diceStop, and the later die settles the outcome. A loss or an accepted take
 * goes through finishPending, waits for the model's turn event and ends in gambleExit, which
 * reports the win. m_thrown blocks player input while dice roll.
 */
#include "game/slots/bonus/BVVSlotGambleDice.h"

#include "core/BVEvent.h"
#include "game/slots/kit/BVES.h"
#include "game/slots/script/BVMSlotModel.h"
#include "game/slots/kit/BVMSlotUtil.h"
#include "game/slots/kit/BVSlotValue.h"
#include "platform/engine/BVRandom.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVNode.h"
#include "ui/style/BVVKit.h"

#include <sstream>

namespace BV::Game::Slots {

namespace Kit = Views::Kit;
namespace Style = Views::Style;

namespace {
// Plain substring test: in "1,2,take" it finds "1", "2" and "take" alike. The button states and
// the kept win rest on it.
bool has(const std::string& text, const char* what) { return text.find(what) != std::string::npos; }
bool isFace(int32_t d) { return d >= 1 && d <= 6; }
// A number that is no face falls back to the picture of face 1, so the sprite name always ends in
// 1 to 6.
std::string dieSprite(int32_t d) { return "board_die_" + std::to_string(isFace(d) ? d : 1); }

// Empty pieces are kept: "3,5;" split at the semicolon gives "3,5" and "". The result therefore
// has at least one piece, even for an empty text, and callers may read element 0 unchecked.
std::vector<std::string> split(const std::string& text, char by)
{
    std::vector<std::string> out;
    size_t from = 0;
    for (;;) {
        const size_t at = text.find(by, from);
        out.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos)
            return out;
        from = at + 1;
    }
}
} // namespace

std::shared_ptr<BVVSlotGambleDice> BVVSlotGambleDice::build(const Platform::BVNodePtr& parent)
{
    auto n = parent->addChild("GambleDice");
    auto g = n->addComponent<BVVSlotGambleDice>();
    buildBackdrop(*g, n);
    auto texts = n->addChild("Stake");
    Kit::topBand(texts, Style::touchMin, Style::padding, Style::padding);
    g->m_txtBet = Kit::label(texts, Style::textTitle, Style::gold);
    auto dbl = n->addChild("Double");
    Kit::topBand(dbl, Style::touchMin, Style::padding + Style::touchMin, Style::padding);
    g->m_txtDouble = Kit::label(dbl, Style::textBody, Style::textMuted);

    // The two heroes side by side, each with its die and its button.
    for (int32_t hero = 1; hero <= 2; ++hero) {
        auto side = n->addChild("Hero" + std::to_string(hero));
        side->transform().setAnchors({hero == 1 ? 0.05f : 0.55f, 0.3f}, {hero == 1 ? 0.45f : 0.95f, 0.75f});
        side->transform().setSizeDelta({0.0f, 0.0f});
        auto big = side->addChild("Chosen");
        Kit::fill(big);
        Kit::image(big, "roulette_marker")->setRaycastTarget(false);
        big->setActive(false);
        auto die = side->addChild("Die");
        Kit::place(die, {0.5f, 0.62f}, {96.0f, 96.0f});
        g->m_dice[static_cast<size_t>(hero - 1)] = Kit::image(die, dieSprite(1));
        auto button = side->addChild("Back");
        Kit::place(button, {0.5f, 0.15f}, {150.0f, Style::touchMin});
        auto b = Kit::button(button, Kit::ButtonKind::Primary);
        auto label = button->addChild("Label");
        Kit::fill(label);
        auto text = Kit::label(label, Style::textBody);
        (hero == 1 ? g->m_btnHero1 : g->m_btnHero2) = b;
        (hero == 1 ? g->m_heroBig1 : g->m_heroBig2) = big;
        (hero == 1 ? g->m_txtHero1 : g->m_txtHero2) = text;
    }
    auto take = n->addChild("Take");
    Kit::place(take, {0.5f, 0.18f}, {200.0f, Style::touchMin});
    g->m_btnTake = Kit::button(take, Kit::ButtonKind::Secondary);
    auto takeLabel = take->addChild("Label");
    Kit::fill(takeLabel);
    Kit::label(takeLabel, Style::textBody)->setText(g->localizable("slots.gamble.take", "Take"));

    // Six throws of history along the bottom.
    auto history = n->addChild("History");
    Kit::bottomBand(history, 64.0f, Style::padding, Style::padding);
    for (int32_t i = 0; i < 6; ++i) {
        auto slot = history->addChild("Throw" + std::to_string(i + 1));
        slot->transform().setAnchors({static_cast<float>(i) / 6.0f, 0.0f}, {static_cast<float>(i + 1) / 6.0f, 1.0f});
        // The anchors already give each throw a sixth of the width; the negative size delta takes
        // the gap out of that share.
        slot->transform().setSizeDelta({-Style::gap, 0.0f});
        auto a = slot->addChild("Die1");
        Kit::place(a, {0.3f, 0.65f}, {22.0f, 22.0f});
        g->m_historyImage1.push_back(Kit::image(a, dieSprite(1)));
        auto b = slot->addChild("Die2");
        Kit::place(b, {0.7f, 0.65f}, {22.0f, 22.0f});
        g->m_historyImage2.push_back(Kit::image(b, dieSprite(1)));
        auto t = slot->addChild("Times");
        Kit::place(t, {0.5f, 0.2f}, {60.0f, 24.0f});
        g->m_txtHistory.push_back(Kit::label(t, Style::textBody, Style::gold));
    }
    n->setActive(false);
    return g;
}

void BVVSlotGambleDice::onCreate()
{
    BVVSlotBonusBase::onCreate();
    m_digit1Prev = m_digit2Prev = 1;
    if (m_heroBig1)
        m_heroBig1->setActive(false);
    if (m_heroBig2)
        m_heroBig2->setActive(false);
    historySet("");
    if (m_txtHero1)
        m_txtHero1->setText(localizable("slots.gamble.hero1", "Left"));
    if (m_txtHero2)
        m_txtHero2->setText(localizable("slots.gamble.hero2", "Right"));
    auto token = this->token();
    // The click handlers capture this, so each first checks the token and does nothing once it has
    // expired.
    auto bind = [token](const std::shared_ptr<Platform::BVButton>& b, std::function<void()> fn) {
        if (b)
            b->onClick.add([token, fn] {
                if (!token.expired())
                    fn();
            });
    };
    bind(m_btnHero1, [this] { onHero1(); });
    bind(m_btnHero2, [this] { onHero2(); });
    bind(m_btnTake, [this] { onTake(); });
    eventSign(BVES::eGambleStart, &BVVSlotGambleDice::onGambleStart);
    eventSign(BVES::eGambleReplace, &BVVSlotGambleDice::onGambleReplace);
    hide();
}

void BVVSlotGambleDice::onRetire()
{
    eventUnsign(BVES::eGambleStart, &BVVSlotGambleDice::onGambleStart);
    eventUnsign(BVES::eGambleReplace, &BVVSlotGambleDice::onGambleReplace);
    // This event is signed only while a finished gamble waits for its turn, so it must be dropped
    // here too in case the view retires during that wait.
    eventUnsign(BVES::eTurnMakeAfterBonusOrGamble, &BVVSlotGambleDice::onTurnMakeAfter);
    BVVSlotBonusBase::onRetire();
}

// Appends the state to the die's list; hero must be 1 or 2, as hero - 1 is the index.
void BVVSlotGambleDice::play(int32_t hero, const std::string& state)
{
    m_diceStates[static_cast<size_t>(hero - 1)].push_back(state);
}

void BVVSlotGambleDice::onGambleStart(const Common::BVEventPtr&)
{
    if (isOpen())
        return;
    // Marked open before the request goes out, not when the answer comes. onScriptStart calls
    // closed() again if the answer holds no info.
    opened();
    stepSend({{"variant", "start"}}, [this](const Common::BVDataPtr& a) { onScriptStart(a); });
}

void BVVSlotGambleDice::onScriptStart(const Common::BVDataPtr& answer)
{
    auto info = infoOf(answer);
    if (!info) {
        eventSend(BVES::eShowTextInfo, slotBox<std::string>("response is null"));
        closed();
        return;
    }
    if (m_model) {
        // The model gets the stake and the "gamble" state before anything is shown or rolled.
        m_model->sendTurnMakeBeforeGamble(info->attrLong("gamble_bet"));
        m_model->stateScriptSet("gamble");
    }
    show();
    background(true);
    if (m_heroBig1)
        m_heroBig1->setActive(false);
    if (m_heroBig2)
        m_heroBig2->setActive(false);
    historySet("");
    variantShow(info);
    sound("double_loop");
}

void BVVSlotGambleDice::variantShow(const Common::BVDataPtr& info)
{
    logMsg("variantShow " + (info ? info->toString() : std::string("none")));
    if (!info)
        return;
    historySet(info->attr("history").value_or(""));
    m_variants = info->attr("variants").value_or("");
    m_step = info->attrInt("step");
    m_bet = info->attrLong("gamble_bet");
    // The stake counts as won only while it can be taken. A later "take" answer does not pass
    // through here, so gambleExit reports the value stored by the last throw or replace.
    m_lastWin = has(m_variants, "take") ? m_bet : 0;
    m_digit1 = info->attrInt("dice_1");
    m_digit2 = info->attrInt("dice_2");
    // Both faces must be above zero for a throw. An answer with 0 and 0, for instance, just sets
    // the buttons and texts.
    if (m_digit1 > 0 && m_digit2 > 0) {
        if (!isFace(m_digit1) || !isFace(m_digit2)) {
            // The dice have no such face: nothing is rolled, the outcome stands at once.
            logErr("dice gamble: faces " + std::to_string(m_digit1) + " and " + std::to_string(m_digit2) +
                   " are not both 1 to 6");
            // With m_thrown false, diceStop lets either hero through and settles the outcome
            // without any timer.
            m_thrown = false;
            diceStop(m_first ? 2 : 1);
            return;
        }
        // One draw gives both the order and the delay. 150 is even, so hero 1 starts now and hero
        // 2 after 0.15 s; 151 would start hero 2 first. 3 - now is the other hero.
        const int32_t c = m_stagger ? m_stagger() : Platform::BVRandom::current()->range(100, 300);
        m_first = c % 2 == 0;
        const int32_t now = m_first ? 1 : 2;
        rollStart(now);
        after("roll" + std::to_string(3 - now), c / 1000.0, [this, now] { rollStart(3 - now); });
        m_thrown = true;
        sound("dice_loop");
    } else {
        buttonsByVariants();
        textsSet();
    }
}

void BVVSlotGambleDice::rollStart(int32_t hero)
{
    const int32_t prev = hero == 1 ? m_digit1Prev : m_digit2Prev;
    play(hero, std::to_string(prev) + "_start");
    // With the default times and a stagger of 150, die 1 stops rolling at 0.6 s and settles at 0.8
    // s, die 2 at 0.75 s and 0.95 s. Timer names carry the hero number to keep the two dice apart.
    after("loop" + std::to_string(hero), m_rollTime, [this, hero] { onAnimLoopEnd(hero); });
}

void BVVSlotGambleDice::onAnimLoopEnd(int32_t hero)
{
    const int32_t face = hero == 1 ? m_digit1 : m_digit2;
    play(hero, std::to_string(face) + "_end");
    (hero == 1 ? m_digit1Prev : m_digit2Prev) = face;
    if (auto& d = m_dice[static_cast<size_t>(hero - 1)])
        d->setSprite(Kit::sprite(dieSprite(face)));
    after("settle" + std::to_string(hero), m_settleTime, [this, hero] { diceStop(hero); });
}

void BVVSlotGambleDice::buttonsByVariants()
{
    if (m_btnHero1)
        m_btnHero1->setInteractable(has(m_variants, "1"));
    if (m_btnHero2)
        m_btnHero2->setInteractable(has(m_variants, "2"));
    if (m_btnTake)
        m_btnTake->setInteractable(has(m_variants, "take"));
}

void BVVSlotGambleDice::textsSet()
{
    if (m_txtBet)
        m_txtBet->setText(BVMSlotUtil::points(m_bet / 100, false));
    // Doubles before dividing, which keeps the odd half: a stake of 1250 gives 25, while dividing
    // first would give 24.
    if (m_txtDouble)
        m_txtDouble->setText(BVMSlotUtil::points(m_bet * 2 / 100, false));
}

void BVVSlotGambleDice::diceStop(int32_t hero)
{
    // Only the die that started second shows the outcome.
    if (m_thrown && hero != (m_first ? 2 : 1))
        return;
    m_thrown = false;
    buttonsByVariants();
    if (m_heroBig1)
        m_heroBig1->setActive(false);
    if (m_heroBig2)
        m_heroBig2->setActive(false);
    textsSet();
    sound("dice_loop_stop");
    // Comes after textsSet, which would otherwise write the doubled amount back. The exact match
    // means taking is the only choice left, with no further double to announce.
    if (m_variants == "take" && m_txtDouble)
        m_txtDouble->setText("");
    if (m_digit1 == 0 && m_digit2 == 0)
        return;
    const bool first = m_digit1 > m_digit2 || (m_digit1 == m_digit2 && m_digit1 > 0);
    m_heroStates[0].push_back(first ? "win" : "lose");
    m_heroStates[1].push_back(first ? "lose" : "win");
    // A take on offer from step 2 on is a won throw, and the gamble stays open for the next
    // choice.
    if (has(m_variants, "take") && m_step >= 2) {
        sound("double_win");
        return;
    }
    // Different faces that did not pass the test above mean a loss and start the exit. Equal faces
    // end nothing: the player goes on with the buttons enabled above.
    if (m_digit1 != m_digit2) {
        sound("double_lose");
        eventSend(BVES::eShowTextInfo, slotBox<std::string>(localizable("slots.server_present.gamble_over", "The gamble is lost")));
        finishPending();
    }
}

void BVVSlotGambleDice::finishPending()
{
    // Signed before the model is asked, so that an event sent during that call is still received.
    eventSign(BVES::eTurnMakeAfterBonusOrGamble, &BVVSlotGambleDice::onTurnMakeAfter);
    if (m_model)
        m_model->sendTurnMakeAfterGame();
}

void BVVSlotGambleDice::onHero(int32_t hero)
{
    if (!isOpen() || m_thrown)
        return;
    // All three buttons lock before the step is sent, so one choice cannot be followed by another
    // while the script's answer is pending. variantShow or diceStop enables them again.
    for (const auto& b : {m_btnHero1, m_btnHero2, m_btnTake})
        if (b)
            b->setInteractable(false);
    if (auto& big = hero == 1 ? m_heroBig1 : m_heroBig2)
        big->setActive(true);
    stepSend({{"variant", std::to_string(hero)}}, [this](const Common::BVDataPtr& a) { variantShow(infoOf(a)); });
}

void BVVSlotGambleDice::onTake()
{
    if (!isOpen() || m_thrown)
        return;
    for (const auto& b : {m_btnHero1, m_btnHero2, m_btnTake})
        if (b)
            b->setInteractable(false);
    sound("double_loop_stop");
    after("exitSound", 0.3, [this] { sound("double_exit"); });
    stepSend({{"variant", "take"}}, [this](const Common::BVDataPtr& a) {
        auto info = infoOf(a);
        // The gamble ends only when the script's state is back to "spin"; the click alone does not
        // close it.
        if (info && info->attr("state").value_or("") == "spin")
            finishPending();
    });
}

void BVVSlotGambleDice::onTurnMakeAfter(const Common::BVEventPtr&)
{
    // Unsigned at once, making this a one-time handler; finishPending signs it again for the next
    // gamble. A win then stays on screen a second longer than a loss.
    eventUnsign(BVES::eTurnMakeAfterBonusOrGamble, &BVVSlotGambleDice::onTurnMakeAfter);
    after("gambleExit", m_lastWin >= 1 ? 2.4 : 1.4, [this] { gambleExit(); });
}

void BVVSlotGambleDice::gambleExit()
{
    hide();
    background(false);
    if (m_txtBet)
        m_txtBet->setText("");
    if (m_txtDouble)
        m_txtDouble->setText("");
    sound("double_loop_stop");
    // Drops timers still waiting before the gamble is marked closed. The end event goes last, so
    // its listeners find the view hidden and closed; a win of 1250 hundredths is reported as 12.
    cancelAll();
    closed();
    eventSend(BVES::eGambleEnd, std::make_shared<BVMSlotBonusOrGambleResult>(m_id, m_lastWin / 100));
}

// Puts up a gamble already in progress from the event's data, without a script step or a roll.
// Valid faces are stored as previous faces too, so the next throw starts from them. Faces of 0 and
// 0 are accepted silently.
void BVVSlotGambleDice::onGambleReplace(const Common::BVEventPtr& e)
{
    auto info = e ? std::dynamic_pointer_cast<Common::BVData>(e->m_data) : nullptr;
    if (!info)
        return;
    opened();
    show();
    background(true);
    historySet(info->attr("history").value_or(""));
    m_variants = info->attr("variants").value_or("");
    m_step = info->attrInt("step");
    m_bet = info->attrLong("gamble_bet");
    m_lastWin = has(m_variants, "take") ? m_bet : 0;
    sound("double_loop");
    const int32_t d1 = info->attrInt("dice_1"), d2 = info->attrInt("dice_2");
    if (isFace(d1) && isFace(d2)) {
        m_digit1 = m_digit1Prev = d1;
        m_digit2 = m_digit2Prev = d2;
        play(1, std::to_string(d1));
        play(2, std::to_string(d2));
    } else if (d1 != 0 || d2 != 0)
        logErr("dice gamble: faces " + std::to_string(d1) + " and " + std::to_string(d2) + " are not both 1 to 6");
    buttonsByVariants();
    textsSet();
}

std::vector<BVVSlotGambleDice::HistorySlot> BVVSlotGambleDice::historySlots(const std::string& history)
{
    std::vector<HistorySlot> out;
    auto parts = split(history, ';');
    if (parts.size() < 2)
        return out;
    // The piece after the last semicolon is never read as a throw, so seven pieces are kept to
    // give six slots.
    if (parts.size() >= 8)
        parts.erase(parts.begin(), parts.end() - 7);
    int64_t mult = 1;
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        const auto dice = split(parts[i], ',');
        HistorySlot s;
        s.d1 = static_cast<int32_t>(std::strtol(dice[0].c_str(), nullptr, 10));
        s.d2 = dice.size() > 1 ? static_cast<int32_t>(std::strtol(dice[1].c_str(), nullptr, 10)) : 0;
        // Only unequal dice double the multiplier. "3,5;2,2;6,1;" gives x2 shown, x2 hidden and x4
        // shown.
        if (s.d1 != s.d2 && mult < (int64_t(1) << 40))
            mult *= 2;
        s.text = "x" + std::to_string(mult);
        s.textShown = s.d1 != s.d2;
        out.push_back(s);
    }
    return out;
}

void BVVSlotGambleDice::historySet(const std::string& history)
{
    // Everything is hidden first, so a shorter history leaves no old throws behind and an empty
    // text clears the row.
    for (auto* list : {&m_historyImage1, &m_historyImage2})
        for (auto& img : *list)
            if (img && img->node())
                img->node()->setActive(false);
    for (auto& t : m_txtHistory)
        if (t && t->node())
            t->node()->setActive(false);
    const auto slots = historySlots(history);
    for (size_t i = 0; i < slots.size(); ++i) {
        const auto& s = slots[i];
        if (i < m_historyImage1.size() && i < m_historyImage2.size()) {
            for (auto [img, d] : {std::pair{m_historyImage1[i], s.d1}, std::pair{m_historyImage2[i], s.d2}})
                if (img && img->node()) {
                    img->setSprite(Kit::sprite(dieSprite(d)));
                    img->node()->setActive(true);
                }
        }
        if (i < m_txtHistory.size() && m_txtHistory[i] && m_txtHistory[i]->node()) {
            m_txtHistory[i]->setText(s.text);
            m_txtHistory[i]->node()->setActive(s.textShown);
        }
    }
}

} // namespace BV::Game::Slots
