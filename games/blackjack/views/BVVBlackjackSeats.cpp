#include "games/blackjack/views/BVVBlackjackSeats.h"

#include "core/BVCommon.h"
#include "core/BVData.h"
#include "core/BVEvent.h"
#include "games/blackjack/BVMBlackjack.h"
#include "games/blackjack/BVMBlackjackConvention.h"
#include "games/blackjack/BVMBlackjackPlace.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"
#include "ui/style/BVVKit.h"
#include "ui/style/BVVStyle.h"

#include <cmath>

namespace BV::Game::Blackjack {

using State = BVMBlackjack::BVBlackjackState;

namespace {

namespace Kit = Views::Kit;
namespace Style = Views::Style;

int32_t seatOf(const Common::BVEventPtr& e)
{
    auto v = e ? e->dataAs<BVBlackjackValue>() : nullptr;
    return v ? static_cast<int32_t>(v->m_value) : 0;
}

BVMBlackjackPlace* seatIn(const std::shared_ptr<BVMBlackjack>& model, int32_t id)
{
    if (!model || id < 1 || id > BVMBlackjack::kSeats)
        return nullptr;
    return dynamic_cast<BVMBlackjackPlace*>(model->placeById(id).get());
}

bool inState(const std::shared_ptr<BVMBlackjack>& model, State s)
{
    return model && model->m_state == s;
}

// A value text up to its first "/": the hand's hard total once it has been played.
std::string firstTotal(const std::string& weights)
{
    return weights.substr(0, weights.find('/'));
}

int64_t ms(float seconds)
{
    return static_cast<int64_t>(std::lround(seconds * 1000.0f));
}

} // namespace

// ---- Betting area

int32_t BVVBlackjackPlaceButton::chipToTakeBack(const std::vector<int32_t>& coins, int32_t stake)
{
    if (coins.empty())
        return 0;
    int32_t rest = stake;
    for (size_t i = coins.size(); i-- > 0;) {
        if (coins[i] <= 0 || rest < coins[i])
            continue;
        rest %= coins[i];
        if (rest == 0)
            return coins[i];
    }
    return coins.front();
}

BVMBlackjackPlace* BVVBlackjackPlaceButton::seat() const
{
    return seatIn(m_model, m_id);
}

void BVVBlackjackPlaceButton::interactable(bool on)
{
    if (m_btn)
        m_btn->setInteractable(on);
}

void BVVBlackjackPlaceButton::alpha(float a)
{
    if (m_image)
        m_image->setAlpha(a);
}

void BVVBlackjackPlaceButton::onCreate()
{
    BVVObject::onCreate();
    m_model = std::dynamic_pointer_cast<BVMBlackjack>(context());
    if (auto n = node()) {
        if (!m_btn)
            m_btn = n->component<Platform::BVButton>();
        if (!m_image)
            m_image = n->component<Platform::BVImageGraphic>();
    }
    interactable(false);
    auto* s = seat();
    if (inState(m_model, State::BVBlackjackStateGame)) {
        if (m_btn)
            m_btn->setEnabled(false);
        alpha(s && s->m_isTurnGame ? 1.0f : 0.5f);
    } else {
        alpha(m_btn ? 1.0f : 0.5f);
        if (inState(m_model, State::BVBlackjackStateBet))
            interactable(s && (!s->m_user || s->isActionBetAdd()));
    }
    eventSign(BVEB::eChangeState, &BVVBlackjackPlaceButton::onChangeState);
    eventSign(BVEB::ePlaceLeave, &BVVBlackjackPlaceButton::onPlaceLeave);
    eventSign(BVEB::eTurnOfferMy, &BVVBlackjackPlaceButton::onTurnOfferMy);
    eventSign(BVEB::eErrorTurn, &BVVBlackjackPlaceButton::onErrorTurn);
    eventSign(BVEB::eTurnOfferBet, &BVVBlackjackPlaceButton::onTurnOfferBet);
    eventSign(BVEB::eTurnOfferGame, &BVVBlackjackPlaceButton::onTurnOfferGame);
    eventSign(BVEB::eShowWinForPlace, &BVVBlackjackPlaceButton::onShowWinForPlace);
    eventSign(BVEB::eShowWinEnd, &BVVBlackjackPlaceButton::onShowWinEnd);
}

void BVVBlackjackPlaceButton::onRetire()
{
    eventUnscheduleAll();
    eventUnsignAll();
    BVVObject::onRetire();
}

void BVVBlackjackPlaceButton::onChangeState(const Common::BVEventPtr&)
{
    if (inState(m_model, State::BVBlackjackStateGame)) {
        interactable(false);
        if (m_btn)
            m_btn->setEnabled(false);
    } else if (inState(m_model, State::BVBlackjackStateBet)) {
        alpha(m_btn ? 1.0f : 0.5f);
        if (m_btn)
            m_btn->setEnabled(true);
        auto* s = seat();
        interactable(s && !s->m_user);
    }
}

void BVVBlackjackPlaceButton::onPlaceLeave(const Common::BVEventPtr& e)
{
    auto* s = seat();
    if (inState(m_model, State::BVBlackjackStateBet) && seatOf(e) == m_id && s && !s->m_user)
        interactable(true);
}

void BVVBlackjackPlaceButton::onTurnOfferMy(const Common::BVEventPtr& e)
{
    auto offered = e ? e->dataAs<BVMBlackjackPlace>() : nullptr;
    if (offered && offered.get() == seat() && inState(m_model, State::BVBlackjackStateBet) && offered->isActionBetAdd())
        interactable(true);
}

void BVVBlackjackPlaceButton::onFirstTurnOfferMy(const Common::BVEventPtr& e)
{
    auto offered = e ? e->dataAs<BVMBlackjackPlace>() : nullptr;
    if (!offered || offered.get() != seat())
        return;
    eventUnsign(BVEB::eTurnOfferMy, &BVVBlackjackPlaceButton::onFirstTurnOfferMy);
    if (inState(m_model, State::BVBlackjackStateBet) && offered->isActionBetAdd())
        betAdd();
}

void BVVBlackjackPlaceButton::onErrorTurn(const Common::BVEventPtr&)
{
    auto* s = seat();
    if (inState(m_model, State::BVBlackjackStateBet) && s && s->isActionBetAdd())
        interactable(true);
}

void BVVBlackjackPlaceButton::onTurnOfferBet(const Common::BVEventPtr& e)
{
    auto* s = seat();
    if (seatOf(e) == m_id && (!s || !s->isMyPlace()))
        interactable(false);
}

void BVVBlackjackPlaceButton::onTurnOfferGame(const Common::BVEventPtr& e)
{
    alpha(seatOf(e) == m_id ? 1.0f : 0.4f);
}

void BVVBlackjackPlaceButton::onShowWinForPlace(const Common::BVEventPtr& e)
{
    if (inState(m_model, State::BVBlackjackStateFinish))
        alpha(seatOf(e) == m_id ? 1.0f : 0.3f);
}

void BVVBlackjackPlaceButton::onShowWinEnd(const Common::BVEventPtr&)
{
    if (inState(m_model, State::BVBlackjackStateFinish))
        alpha(0.3f);
}

void BVVBlackjackPlaceButton::click()
{
    auto* s = seat();
    if (!s)
        return;
    if (m_model->m_isDelPosition && s->isActionBetDel())
        betDel();
    else if (s->isActionBetAdd())
        betAdd();
    else if (!s->m_user)
        placeJoin();
}

void BVVBlackjackPlaceButton::betAdd()
{
    auto* s = seat();
    if (!s || m_model->m_coins.empty())
        return;
    const int32_t a = s->m_allBet, max = m_model->m_coins.back();
    int32_t amount = m_model->coinsCurrent();
    if (amount <= 0)
        return;
    if (a + amount > max) {
        m_model->stakeLimitShow();
        if (a >= max)
            return;
        amount = max - a;
    }
    interactable(false);
    auto turn = Common::BVData::bvData("turn");
    turn->attrAddInt("place", m_id);
    turn->attrAddInt("coins", amount);
    turn->attrAddStr("action", "bet_add");
    eventSend(BVEB::eTurnSend, turn);
}

void BVVBlackjackPlaceButton::betDel()
{
    auto* s = seat();
    if (!s || s->m_allBet <= 0)
        return;
    interactable(false);
    auto turn = Common::BVData::bvData("turn");
    turn->attrAddInt("place", m_id);
    turn->attrAddInt("coins", chipToTakeBack(m_model->m_coins, s->m_allBet));
    turn->attrAddStr("action", "bet_del");
    eventSend(BVEB::eTurnSend, turn);
}

void BVVBlackjackPlaceButton::placeJoin()
{
    eventSign(BVEB::eTurnOfferMy, &BVVBlackjackPlaceButton::onFirstTurnOfferMy);
    interactable(false);
    auto place = Common::BVData::bvData("place");
    place->attrAddInt("id", m_id);
    eventSend(BVEB::ePlaceJoinSend, place);
}

// ---- Value label of the main hand

BVMBlackjackPlace* BVVBlackjackPlaceInfo::seat() const
{
    return seatIn(m_model, m_id);
}

void BVVBlackjackPlaceInfo::visible(bool on)
{
    if (auto n = node())
        for (int32_t i = 0; i < n->childCount(); ++i)
            n->child(i)->setActive(on);
}

void BVVBlackjackPlaceInfo::shadow(bool b)
{
    m_shaded = b;
    if (m_image)
        m_image->setColor(b ? Platform::BVColor{0.4f, 0.4f, 0.4f, 1.0f} : Platform::BVColor{1.0f, 1.0f, 1.0f, 1.0f});
    if (m_txt)
        m_txt->setColor(b ? Platform::BVColor{0.5f, 0.5f, 0.5f, 1.0f} : Platform::BVColor{1.0f, 1.0f, 1.0f, 1.0f});
}

void BVVBlackjackPlaceInfo::onCreate()
{
    BVVObject::onCreate();
    m_model = std::dynamic_pointer_cast<BVMBlackjack>(context());
    if (m_tip)
        m_tip->setText("");
    visible(false);
    setState();
    eventSign(BVEB::eChangeState, &BVVBlackjackPlaceInfo::onState);
    eventSign(BVEB::eTurnOfferGame, &BVVBlackjackPlaceInfo::onState);
    eventSign(BVEB::eHit, &BVVBlackjackPlaceInfo::onHit);
    eventSign(BVEB::eStand, &BVVBlackjackPlaceInfo::onStand);
    eventSign(BVEB::eDoubleDown, &BVVBlackjackPlaceInfo::onDoubleDown);
    eventSign(BVEB::eShowWinForPlace, &BVVBlackjackPlaceInfo::onShowWinForPlace);
    eventSign(BVEB::eShowWinEnd, &BVVBlackjackPlaceInfo::onShowWinEnd);
    eventSign(uniqueEvent("tipEnd"), &BVVBlackjackPlaceInfo::onTipEnd);
}

void BVVBlackjackPlaceInfo::onRetire()
{
    eventUnscheduleAll();
    eventUnsignAll();
    BVVObject::onRetire();
}

void BVVBlackjackPlaceInfo::setState()
{
    if (!m_model || m_model->m_state == State::BVBlackjackStateNone)
        return;
    auto* s = seat();
    auto setText = [this](const std::string& t) {
        if (m_txt)
            m_txt->setText(t);
    };
    auto played = [s] { return s->m_weightBlackjack == 1 ? std::string("BLACKJACK") : firstTotal(s->m_weights); };
    switch (m_model->m_state) {
    case State::BVBlackjackStateFinish:
        if (!s || s->m_weights.empty())
            return visible(false);
        visible(true);
        shadow(true);
        setText(played());
        break;
    case State::BVBlackjackStateGame: {
        if (!s || s->m_weights.empty())
            return visible(false);
        visible(true);
        if (s->m_isTurnGame && !s->m_split) {
            shadow(false);
            setText(s->weight());
            break;
        }
        shadow(true);
        const int32_t turn = m_model->placeTurnGameId();
        setText(turn <= 0 || turn < m_id ? s->weight() : played());
        break;
    }
    case State::BVBlackjackStateBet:
        if (m_tip)
            m_tip->setText("");
        setText("");
        if (m_image)
            m_image->setAlpha(0.0f);
        visible(false);
        break;
    default:
        break;
    }
}

void BVVBlackjackPlaceInfo::onState(const Common::BVEventPtr&)
{
    setState();
}

void BVVBlackjackPlaceInfo::tip(const std::string& key, float duration, float delay)
{
    if (!m_tip)
        return;
    m_tip->setText(localizable(key));
    eventUnschedule(uniqueEvent("tipEnd"));
    eventSchedule(uniqueEvent("tipEnd"), 1, 0, ms(duration + delay));
}

void BVVBlackjackPlaceInfo::onTipEnd(const Common::BVEventPtr&)
{
    if (m_tip)
        m_tip->setText("");
}

void BVVBlackjackPlaceInfo::onHit(const Common::BVEventPtr& e)
{
    auto* s = seat();
    if (seatOf(e) != m_id || !s || s->m_split)
        return;
    if (m_txt)
        m_txt->setText(s->weight());
    if (Common::BVCommon::stringToInt(s->m_weights) > 21)
        tip("blackjack.game.bust", 1.5f, 0.4f);
}

void BVVBlackjackPlaceInfo::onStand(const Common::BVEventPtr& e)
{
    auto* s = seat();
    if (seatOf(e) == m_id && s && !s->m_split)
        tip("blackjack.game.stand", 1.5f, 0.4f);
}

void BVVBlackjackPlaceInfo::onDoubleDown(const Common::BVEventPtr& e)
{
    auto* s = seat();
    if (seatOf(e) == m_id && s && !s->m_split)
        tip("blackjack.game.double", 1.5f, 0.4f);
}

void BVVBlackjackPlaceInfo::onShowWinForPlace(const Common::BVEventPtr& e)
{
    if (!inState(m_model, State::BVBlackjackStateFinish))
        return;
    const bool mine = seatOf(e) == m_id;
    shadow(!mine);
    auto* s = seat();
    if (!mine || !s)
        return;
    if (s->m_winBet > s->m_bet)
        tip("blackjack.game.win", 1.8f, 0.7f);
    else if (s->m_winBet == s->m_bet && s->m_winBet >= 1)
        tip("blackjack.game.push", 1.8f, 0.7f);
}

void BVVBlackjackPlaceInfo::onShowWinEnd(const Common::BVEventPtr&)
{
    shadow(true);
}

// ---- Chip pile of the main stake

std::vector<size_t> BVVBlackjackChipStackBet::chipsFor(const std::vector<int32_t>& coins, int32_t value)
{
    std::vector<size_t> out;
    if (coins.empty() || coins.front() <= 0)
        return out;
    size_t n = coins.size() - 1;
    int32_t v = value;
    while (v > 0) {
        while (n >= 1 && v < coins[n])
            --n;
        out.push_back(n);
        v = n == 0 && v < coins[0] ? 0 : v - coins[n];
    }
    return out;
}

BVMBlackjackPlace* BVVBlackjackChipStackBet::seat() const
{
    return seatIn(m_model, m_placeId);
}

std::string BVVBlackjackChipStackBet::chipText() const
{
    auto* s = seat();
    if (!s || (m_hideBet && !s->isMyPlace()))
        return {};
    return Common::BVCommon::moneyFormattedPokerShort(m_model->unitsToCents(m_value) / 100);
}

void BVVBlackjackChipStackBet::onCreate()
{
    BVVObject::onCreate();
    m_model = std::dynamic_pointer_cast<BVMBlackjack>(context());
    auto options = m_model ? std::dynamic_pointer_cast<Convention::BVMBlackjackConvention>(m_model->m_convention)
                           : nullptr;
    m_hideBet = options && options->m_hideBet > 0;
    m_chips.clear();
    setValue(-1);
    eventSign(BVEB::eBetAdd, &BVVBlackjackChipStackBet::onBetChange);
    eventSign(BVEB::eBetDel, &BVVBlackjackChipStackBet::onBetChange);
    eventSign(BVEB::eBetClear, &BVVBlackjackChipStackBet::onBetClear);
    eventSign(BVEB::eChangeState, &BVVBlackjackChipStackBet::onChangeState);
    eventSign(BVEB::eHit, &BVVBlackjackChipStackBet::onHit);
    eventSign(BVEB::eDoubleDown, &BVVBlackjackChipStackBet::onDoubleDown);
    eventSign(BVEB::eShowWinForPlace, &BVVBlackjackChipStackBet::onShowWinForPlace);
    eventSign(uniqueEvent("paid"), &BVVBlackjackChipStackBet::onPaidEnd);
    eventSign(uniqueEvent("lost"), &BVVBlackjackChipStackBet::onPaidEnd);
}

void BVVBlackjackChipStackBet::onRetire()
{
    eventUnscheduleAll();
    eventUnsignAll();
    clear();
    BVVObject::onRetire();
}

void BVVBlackjackChipStackBet::clear()
{
    for (auto& c : m_chips)
        if (c)
            c->destroy();
    m_chips = {};
    m_value = 0;
}

void BVVBlackjackChipStackBet::setValue(int32_t value)
{
    clear();
    auto* s = seat();
    auto n = node();
    if (!s || !n)
        return;
    m_value = value < 0 ? s->m_bet : value;
    const auto chips = chipsFor(m_model->m_coins, m_value);
    const std::string text = chipText();
    const bool mine = s->isMyPlace();
    for (size_t k = 0; k < chips.size(); ++k) {
        auto chip = Kit::part(n, "Chip" + std::to_string(k));
        Kit::place(chip, {0.5f, 0.0f}, {kChipSize, kChipSize}, {0.0f, kChipStep * static_cast<float>(k)});
        // My chips by their value's colour; another's box by its seat's.
        const size_t tone = mine ? chips[k] : static_cast<size_t>(m_placeId + 4);
        static const Platform::BVColor tones[] = {{0.85f, 0.85f, 0.85f, 1.0f}, {0.80f, 0.15f, 0.15f, 1.0f},
                                                  {0.15f, 0.35f, 0.80f, 1.0f}, {0.15f, 0.60f, 0.25f, 1.0f},
                                                  {0.10f, 0.10f, 0.10f, 1.0f}, {0.55f, 0.30f, 0.65f, 1.0f},
                                                  {0.85f, 0.55f, 0.10f, 1.0f}, {0.20f, 0.60f, 0.65f, 1.0f}};
        Kit::backdrop(chip, tones[tone % 8]);
        if (k + 1 == chips.size()) {
            auto label = Kit::part(chip, "Text");
            Kit::fill(label);
            auto l = Kit::label(label, Style::textMin);
            l->setText(text);
            l->setColor(tone == 0 ? Platform::BVColor{0.0f, 0.0f, 0.0f, 1.0f} : Platform::BVColor{1.0f, 1.0f, 1.0f, 1.0f});
        }
        m_chips.push_back(chip);
    }
}

void BVVBlackjackChipStackBet::onBetChange(const Common::BVEventPtr& e)
{
    if (seatOf(e) == m_placeId)
        setValue(-1);
}

void BVVBlackjackChipStackBet::onBetClear(const Common::BVEventPtr& e)
{
    if (seatOf(e) == m_placeId)
        clear();
}

void BVVBlackjackChipStackBet::onChangeState(const Common::BVEventPtr&)
{
    bringToFront();
    if (inState(m_model, State::BVBlackjackStateBet)) {
        eventUnschedule(uniqueEvent("paid"));
        eventUnschedule(uniqueEvent("lost"));
        clear();
    }
}

void BVVBlackjackChipStackBet::onHit(const Common::BVEventPtr& e)
{
    auto* s = seat();
    if (seatOf(e) == m_placeId && s && Common::BVCommon::stringToInt(firstTotal(s->m_weights)) > 21)
        clear(); // lost to the dealer at once
}

void BVVBlackjackChipStackBet::onDoubleDown(const Common::BVEventPtr& e)
{
    auto* s = seat();
    if (seatOf(e) != m_placeId || !s || s->m_split)
        return;
    setValue(2 * m_value);
    if (Common::BVCommon::stringToInt(s->m_weights) > 21)
        eventSchedule(uniqueEvent("lost"), 1, 0, 600);
}

void BVVBlackjackChipStackBet::onShowWinForPlace(const Common::BVEventPtr& e)
{
    auto* s = seat();
    if (seatOf(e) != m_placeId || !s || !inState(m_model, State::BVBlackjackStateFinish))
        return;
    if (s->m_winBet > 0) {
        // Paid back: the pile shows what comes back, then goes to the player.
        setValue(s->m_winBet);
        eventSchedule(uniqueEvent("paid"), 1, 0, 1200);
    } else if (s->m_allBet > 0) {
        clear();
    }
}

void BVVBlackjackChipStackBet::onPaidEnd(const Common::BVEventPtr&)
{
    clear();
}

// ---- Dealer's value label

void BVVBlackjackDealerInfo::onCreate()
{
    BVVObject::onCreate();
    m_model = std::dynamic_pointer_cast<BVMBlackjack>(context());
    setState();
    eventSign(BVEB::eChangeState, &BVVBlackjackDealerInfo::onChangeState);
    eventSign(BVEB::eFinishShowDealerEnd, &BVVBlackjackDealerInfo::onFinishShowDealerEnd);
}

void BVVBlackjackDealerInfo::onRetire()
{
    eventUnscheduleAll();
    eventUnsignAll();
    BVVObject::onRetire();
}

void BVVBlackjackDealerInfo::setState()
{
    if (!m_model)
        return;
    switch (m_model->m_state) {
    case State::BVBlackjackStateBet:
        if (m_txt)
            m_txt->setText("");
        if (m_image)
            m_image->setColor({1.0f, 1.0f, 1.0f, 0.0f});
        break;
    case State::BVBlackjackStateGame:
        if (m_image)
            m_image->setColor({1.0f, 1.0f, 1.0f, 1.0f});
        if (m_txt) {
            m_txt->setText(m_model->m_dealerWeights);
            m_txt->setAlpha(1.0f);
        }
        break;
    case State::BVBlackjackStateFinish:
        if (m_image)
            m_image->setColor({1.0f, 1.0f, 1.0f, 1.0f});
        // Faded until the dealer's hand has been shown.
        if (m_txt)
            m_txt->setAlpha(0.0f);
        break;
    default:
        break;
    }
}

void BVVBlackjackDealerInfo::onChangeState(const Common::BVEventPtr&)
{
    setState();
}

void BVVBlackjackDealerInfo::onFinishShowDealerEnd(const Common::BVEventPtr&)
{
    if (!m_model || m_model->m_state == State::BVBlackjackStateBet || !m_txt)
        return;
    m_txt->setText(m_model->m_weightBlackjack == 1 ? std::string("BLACKJACK") : firstTotal(m_model->m_dealerWeights));
    m_txt->setAlpha(1.0f);
}

} // namespace BV::Game::Blackjack
