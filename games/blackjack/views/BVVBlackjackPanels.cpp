/*
 * Draws the small blackjack panels by pulling from the shared BVMBlackjack: a view casts its
 * context() to the model in onCreate, signs on to bus events, and on an event reads the model
 * again instead of trusting a payload, which carries a seat number at most. Chip toggles work the
 * other way and write the chosen chip or the removal mode into the model. Views that sign on in
 * onCreate take the same events off again in onRetire before the base class retires. The bet timer
 * alone keeps a running value of its own, lowered by a scheduled tick and corrected from the model
 * on state and turn events.
 */
#include "games/blackjack/views/BVVBlackjackPanels.h"

#include "core/BVCommon.h"
#include "core/BVEvent.h"
#include "game/casino/BVCasinoAudio.h"
#include "game/casino/BVGameToggle.h"
#include "game/framework/BVMGameConvention.h"
#include "game/framework/IBVGameHost.h"
#include "games/blackjack/BVMBlackjack.h"
#include "games/blackjack/BVMBlackjackConvention.h"
#include "games/blackjack/BVMBlackjackPlace.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"

#include <algorithm>

namespace BV::Game::Blackjack {

using State = BVMBlackjack::BVBlackjackState;

namespace {

void playToggle()
{
    if (auto audio = Casino::BlackjackAudioManager::instance())
        audio->toggleBet();
}

// Gives 0 for a null event or a payload of another type, so callers can treat 0 as no seat.
int32_t seatOf(const Common::BVEventPtr& e)
{
    auto v = e ? e->dataAs<BVBlackjackValue>() : nullptr;
    return v ? static_cast<int32_t>(v->m_value) : 0;
}

} // namespace

// ---- Balance

void BVVBlackjackBalance::onCreate()
{
    BVVObject::onCreate();
    eventSign(BVEB::eBalanceGame, &BVVBlackjackBalance::onBalanceGame);
}

void BVVBlackjackBalance::onRetire()
{
    eventUnsign(BVEB::eBalanceGame, &BVVBlackjackBalance::onBalanceGame);
    BVVObject::onRetire();
}

void BVVBlackjackBalance::onBalanceGame(const Common::BVEventPtr&)
{
    // The event is only a signal; the amount comes from the host. A negative balance blanks the
    // label, while zero is still printed as an amount.
    const int64_t balance = IBVGameHost::current()->balance();
    if (m_txtBalance)
        m_txtBalance->setText(balance < 0 ? std::string() : Common::BVCommon::moneyFormatted3(balance));
}

// ---- Chip toggles

void BVVBlackjackCoin::onCreate()
{
    BVVObject::onCreate();
    m_model = std::dynamic_pointer_cast<BVMBlackjack>(context());
    // A toggle assigned before onCreate is kept; otherwise the one on this view's own node is
    // used. Ids count from 1 and m_coins from 0, so id 3 shows m_coins[2].
    if (!m_selfToggle)
        if (auto n = node())
            m_selfToggle = n->component<Platform::BVToggle>();
    // The removal selector (id 0) shows no value.
    if (m_txt && m_model && m_id >= 1 && static_cast<size_t>(m_id) <= m_model->m_coins.size())
        m_txt->setText(Common::BVCommon::moneyFormattedPokerShort(
            m_model->unitsToCents(m_model->m_coins[static_cast<size_t>(m_id - 1)]) / 100));
}

void BVVBlackjackCoin::onChangeCoin(bool on)
{
    if (!m_model)
        return;
    // Only switching on changes the model and the group. Switching off falls through to the sound,
    // so the click is heard both ways.
    if (on) {
        m_model->coinIdSet(m_id);
        if (m_group && m_selfToggle)
            m_group->selectToggle(m_selfToggle);
    }
    playToggle();
}

void BVVBlackjackCoin::onSelectClear(bool on)
{
    if (!m_model)
        return;
    if (on) {
        // Sets the flag that the betting buttons read in click(); switching the selector off here
        // does not reset it.
        m_model->m_isDelPosition = true;
        if (m_group && m_selfToggle)
            m_group->selectToggle(m_selfToggle);
    }
    playToggle();
}

// ---- Info line

std::string BVVBlackjackInfo::betLine() const
{
    // Stakes are held in table units and must go through unitsToCents before formatting. Without a
    // model the line shows a zero stake. The closing line break lets callers append a second line
    // directly.
    const int64_t cents = m_model ? m_model->unitsToCents(m_model->allBet()) : 0;
    return localizable("blackjack.game.log_yourbet") + ": " + Common::BVCommon::moneyFormatted2(cents) + "\n";
}

void BVVBlackjackInfo::setText(const std::string& text)
{
    if (m_txt)
        m_txt->setText(text);
}

void BVVBlackjackInfo::onCreate()
{
    BVVObject::onCreate();
    m_model = std::dynamic_pointer_cast<BVMBlackjack>(context());
    // The first text is drawn by hand, since no event announces the stake that already stands when
    // the panel is created.
    setText(betLine());
    eventSign(BVEB::eChangeState, &BVVBlackjackInfo::onChangeState);
    eventSign(BVEB::eBetAdd, &BVVBlackjackInfo::onBetChange);
    eventSign(BVEB::eBetDel, &BVVBlackjackInfo::onBetChange);
    eventSign(BVEB::eBetClear, &BVVBlackjackInfo::onBetChange);
    eventSign(BVEB::eTurnOfferGame, &BVVBlackjackInfo::onTurnOfferGame);
    eventSign(BVEB::eShowWinForPlacesStart, &BVVBlackjackInfo::onShowWinForPlacesStart);
}

void BVVBlackjackInfo::onRetire()
{
    eventUnsign(BVEB::eChangeState, &BVVBlackjackInfo::onChangeState);
    eventUnsign(BVEB::eBetAdd, &BVVBlackjackInfo::onBetChange);
    eventUnsign(BVEB::eBetDel, &BVVBlackjackInfo::onBetChange);
    eventUnsign(BVEB::eBetClear, &BVVBlackjackInfo::onBetChange);
    eventUnsign(BVEB::eTurnOfferGame, &BVVBlackjackInfo::onTurnOfferGame);
    eventUnsign(BVEB::eShowWinForPlacesStart, &BVVBlackjackInfo::onShowWinForPlacesStart);
    BVVObject::onRetire();
}

void BVVBlackjackInfo::onChangeState(const Common::BVEventPtr&)
{
    // Redraws only on entering Bet, so a turn or win line appended earlier stays readable through
    // the other state changes.
    if (m_model && m_model->m_state == State::BVBlackjackStateBet)
        setText(betLine());
}

void BVVBlackjackInfo::onBetChange(const Common::BVEventPtr&)
{
    setText(betLine());
}

void BVVBlackjackInfo::onTurnOfferGame(const Common::BVEventPtr& e)
{
    if (!m_model || m_model->m_state != State::BVBlackjackStateGame)
        return;
    auto* seat = m_model->seatAt(seatOf(e));
    // The whole text is replaced, so an offer to somebody else's seat also removes the user's own
    // turn notice.
    setText(betLine() + (seat && seat->isMyPlace() ? localizable("blackjack.game.log_yourturn") : std::string()));
}

void BVVBlackjackInfo::onShowWinForPlacesStart(const Common::BVEventPtr&)
{
    const int64_t win = m_model ? m_model->unitsToCents(m_model->allWin()) : 0;
    setText(betLine() + localizable("blackjack.game.log_yourwin") + ": " + Common::BVCommon::moneyFormatted2(win));
}

// ---- Limits and message

void BVVBlackjackMinMax::onCreate()
{
    BVVGameModal::onCreate();
    m_model = std::dynamic_pointer_cast<BVMBlackjack>(context());
    // With no chips front() and back() would be undefined, so the labels keep their text. The
    // limits rely on m_coins running from the smallest chip to the largest.
    if (!m_model || m_model->m_coins.empty())
        return;
    auto whole = [&](int32_t units) {
        // Integer division drops the cents: 1250 cents is passed to the formatter as 12.
        return Common::BVCommon::moneyFormattedPokerShort(m_model->unitsToCents(units) / 100);
    };
    if (m_min)
        m_min->setText(whole(m_model->m_coins.front()));
    if (m_max)
        m_max->setText(whole(m_model->m_coins.back()));
}

void BVVBlackjackMessage::setText(const std::string& text)
{
    if (m_mesage)
        m_mesage->setText(text);
}

void BVVBlackjackMessage::setTextMax(int64_t valueInCents)
{
    // Takes cents, unlike the chip values in the model, and cuts to whole money in the same way.
    setText(localizable("blackjack.game.limit_max") + " " +
            Common::BVCommon::moneyFormattedPokerShort(valueInCents / 100));
}

void BVVBlackjackMessage::setTextNoMoney()
{
    setText(localizable("blackjack.game.nomoney"));
}

// ---- Bet timer

void BVVBlackjackTimer::onAwake()
{
    BVVCasinoTimer::onAwake();
    clearLabels();
}

void BVVBlackjackTimer::onCreate()
{
    BVVCasinoTimer::onCreate();
    m_model = std::dynamic_pointer_cast<BVMBlackjack>(context());
    // The cast gives null for a convention of another type; the timer then runs without the
    // one-play check.
    auto* options = m_model ? dynamic_cast<Convention::BVMBlackjackConvention*>(m_model->m_convention.get()) : nullptr;
    // A hidden timer returns before it signs on or schedules, so no tick reaches it.
    if (!m_model || (options && options->m_onePlay == 1)) {
        hide();
        return;
    }
    setup();
    measureStrip();
    // setup() leaves m_timeCurrent alone in Game, so it is filled here. It starts from the full
    // round time and is replaced by the time of the seat whose turn it is, which matters when the
    // view is created in the middle of a round.
    if (m_model->m_state == State::BVBlackjackStateGame) {
        m_timeCurrent = static_cast<float>(m_model->m_convention ? m_model->m_convention->m_timeGame : 0);
        for (const auto& s : m_model->m_places)
            if (auto* seat = dynamic_cast<BVMBlackjackPlace*>(s.get()); seat && seat->m_isTurnGame)
                m_timeCurrent = static_cast<float>(seat->gameTime());
    } else if (m_model->m_state == State::BVBlackjackStateBet) {
        m_timeCurrent = static_cast<float>(m_model->m_timerSpin);
    }
    applyRatio(0.0f);
    setValue(m_timeCurrent);
    // On the bus clock: 0.2 s of real time whatever the table's time scale.
    eventSign(tickName(), &BVVBlackjackTimer::setTime);
    eventSchedule(tickName(), 0, kTickMs, kTickMs);
    eventSign(BVEB::eChangeState, &BVVBlackjackTimer::onChangeState);
    eventSign(BVEB::eTurnOfferGame, &BVVBlackjackTimer::onTurnOfferGame);
}

void BVVBlackjackTimer::onRetire()
{
    // The tick is stopped before its handler is removed, and both use the same per-view name as in
    // onCreate.
    eventUnschedule(tickName());
    eventUnsign(tickName(), &BVVBlackjackTimer::setTime);
    eventUnsign(BVEB::eChangeState, &BVVBlackjackTimer::onChangeState);
    eventUnsign(BVEB::eTurnOfferGame, &BVVBlackjackTimer::onTurnOfferGame);
    BVVCasinoTimer::onRetire();
}

void BVVBlackjackTimer::setup()
{
    if (!m_model)
        return;
    auto* options = dynamic_cast<Convention::BVMBlackjackConvention*>(m_model->m_convention.get());
    const int32_t timeBet = options ? options->m_timeBet : 0;
    const int32_t timeGame = m_model->m_convention ? m_model->m_convention->m_timeGame : 0;
    // Chooses the full length the ratio is measured against. Bet also reloads the remaining time,
    // Finish resets it to full, and Game leaves it to onCreate and onTurnOfferGame. Other states
    // keep the previous length.
    switch (m_model->m_state) {
    case State::BVBlackjackStateBet:
        m_timeFull = timeBet;
        m_timeCurrent = static_cast<float>(m_model->m_timerSpin);
        break;
    case State::BVBlackjackStateGame:
        m_timeFull = timeGame;
        break;
    case State::BVBlackjackStateFinish:
        m_timeFull = timeGame;
        m_timeCurrent = static_cast<float>(timeGame);
        break;
    default:
        break;
    }
    setLabels(m_timeFull, "blackjack.game.min", "blackjack.game.sec");
}

void BVVBlackjackTimer::setValue(float t)
{
    applyRatio(ratioFor(t, m_timeFull));
}

void BVVBlackjackTimer::onChangeState(const Common::BVEventPtr&)
{
    setup();
    setValue(m_timeCurrent);
}

void BVVBlackjackTimer::onTurnOfferGame(const Common::BVEventPtr& e)
{
    auto* seat = m_model ? m_model->seatAt(seatOf(e)) : nullptr;
    // The seat's time is taken first, because setup() keeps it in Game but overwrites it in Bet
    // and Finish. An unknown seat leaves the running value as it was.
    if (seat)
        m_timeCurrent = static_cast<float>(seat->gameTime());
    setup();
    setValue(m_timeCurrent);
}

void BVVBlackjackTimer::setTime(const Common::BVEventPtr&)
{
    // Finish does not count down, so the full value set by setup() stays on show.
    if (!m_model || m_model->m_state == State::BVBlackjackStateFinish)
        return;
    // One tick takes off 0.2 s, so 15.0 becomes 14.8 and five ticks make a second. The floor turns
    // a last 0.1 into 0 instead of a negative time.
    m_timeCurrent = std::max(0.0f, m_timeCurrent - static_cast<float>(kTickMs) / 1000.0f);
    setValue(m_timeCurrent);
}

} // namespace BV::Game::Blackjack
