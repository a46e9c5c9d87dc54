#include "games/joker/views/BVVJokerModals.h"

#include "games/joker/BVMJoker.h"

#include "core/BVCommon.h"

namespace BV::Game::Joker::Modal {

using Platform::BVButton;
using Platform::BVLabel;

namespace {
constexpr float kPictureDim = 0.4f;
// The pictures from the first to the fourth show spades, clubs, diamonds, hearts: the
// server's suits 4, 3, 2, 1.
constexpr std::array<int32_t, 4> kPictureSuit = {4, 3, 2, 1};

void setText(const std::shared_ptr<BVLabel>& label, const std::string& text)
{
    if (label)
        label->setText(text);
}

void showButton(const std::shared_ptr<BVButton>& button, bool on)
{
    if (auto n = button ? button->node() : nullptr)
        n->setActive(on);
}

int32_t readInt(const std::shared_ptr<BVLabel>& label)
{
    return label ? BV::Common::BVCommon::stringToInt(label->text()) : 0;
}

BVMJokerPlaceMy* seatOf(const BV::Common::BVObjectPtr& data)
{
    return dynamic_cast<BVMJokerPlaceMy*>(data.get());
}

int32_t stateOf(const BVMJokerPlaceMy* seat)
{
    return seat && seat->m_gameJoker ? seat->m_gameJoker->m_state : BVMJoker::stateNone;
}
} // namespace

// ---- The bid window

BVMJokerPlaceMy* BVVJokerBet::seat() const
{
    return seatOf(m_data);
}

int32_t BVVJokerBet::bet() const
{
    return readInt(m_bet);
}

int32_t BVVJokerBet::betMin() const
{
    return readInt(m_betMin);
}

int32_t BVVJokerBet::betMax() const
{
    return readInt(m_betMax);
}

void BVVJokerBet::onAwake()
{
    BVVGameModal::onAwake();
    setText(m_title, localizable("joker.game.bet_title"));
    setText(m_betMinusLabel, localizable("joker.game.bet_min"));
    setText(m_betPlusLabel, localizable("joker.game.bet_max"));
    setText(m_betMinusStep, "-");
    setText(m_betPlusStep, "+");
    setText(m_buttonBetLabel, localizable("joker.game.bet_make"));
    setText(m_buttonPassLabel, localizable("joker.game.bet_pass"));
    // The scene wakes a modal when it first shows, after the table view's update.
    if (m_updated)
        return;
    setText(m_betMin, "0");
    setText(m_betMax, "0");
    setText(m_bet, "0");
}

void BVVJokerBet::showButtons(int32_t bid, int32_t lowest, int32_t highest)
{
    showButton(m_buttonMinus, bid - 1 >= lowest);
    showButton(m_buttonPlus, bid + 1 <= highest);
    showButton(m_buttonBet, bid != m_betForbidden);
    showButton(m_buttonPass, m_betForbidden != 0);
}

void BVVJokerBet::update(int32_t lowest, int32_t highest, int32_t forbidden)
{
    m_updated = true;
    m_betForbidden = forbidden;
    const int32_t shownLowest = lowest == forbidden ? lowest + 1 : lowest;
    const int32_t current = forbidden == lowest ? forbidden + 1 : lowest;
    const int32_t shownHighest = forbidden == highest ? forbidden - 1 : highest;
    setText(m_betMin, std::to_string(shownLowest));
    setText(m_bet, std::to_string(current));
    setText(m_betMax, std::to_string(shownHighest));
    // Against the offered bounds here; the steps keep to the shown ones.
    showButtons(current, lowest, highest);
}

void BVVJokerBet::onButtonMinusTouch()
{
    const int32_t bid = bet() - 1;
    if (bid < betMin())
        return;
    setText(m_bet, std::to_string(bid));
    showButtons(bid, betMin(), betMax());
}

void BVVJokerBet::onButtonPlusTouch()
{
    const int32_t bid = bet() + 1;
    if (bid > betMax())
        return;
    setText(m_bet, std::to_string(bid));
    showButtons(bid, betMin(), betMax());
}

void BVVJokerBet::onButtonBetTouch()
{
    auto* s = seat();
    if (stateOf(s) == BVMJoker::stateAuction)
        s->bet(0.0f, bet());
    hideModal();
}

void BVVJokerBet::onButtonPassTouch()
{
    auto* s = seat();
    if (stateOf(s) == BVMJoker::stateAuction)
        s->bet(0.0f, m_betForbidden == 0 ? 1 : 0);
    hideModal();
}

void BVVJokerBet::onTimer()
{
    if (m_buttonPass)
        onButtonPassTouch();
}

// ---- The trump window

void BVVJokerTrump::onAwake()
{
    BVVGameModal::onAwake();
    setText(m_title, localizable("joker.game.trump_title"));
    setText(m_buttonBetLabel, localizable("joker.game.trump_bet"));
    setText(m_buttonPassLabel, localizable("joker.game.trump_pass"));
    m_suit = 0;
    for (const auto& image : m_imageSuit)
        if (image)
            image->setColor({1.0f, 1.0f, 1.0f, kPictureDim});
}

void BVVJokerTrump::chooseSuit(size_t picture)
{
    if (picture >= kPictureSuit.size())
        return;
    m_suit = kPictureSuit[picture];
    for (size_t i = 0; i < m_imageSuit.size(); ++i)
        if (m_imageSuit[i])
            m_imageSuit[i]->setAlpha(i == picture ? 1.0f : kPictureDim);
}

void BVVJokerTrump::sendTrump(int32_t suit)
{
    auto* s = seatOf(m_data);
    if (stateOf(s) == BVMJoker::stateDeal)
        s->trump(0.0f, suit);
    hideModal();
}

void BVVJokerTrump::onButtonBetTouch()
{
    if (m_suit == 0)
        return;
    sendTrump(m_suit);
}

void BVVJokerTrump::onButtonPassTouch()
{
    sendTrump(0);
}

// ---- The joker window

void BVVJokerJoker::onAwake()
{
    BVVGameModal::onAwake();
    setText(m_title, localizable("joker.game.joker_title"));
    setText(m_titleHigh, localizable("joker.game.joker_hightitle"));
    setText(m_titleLow, localizable("joker.game.joker_lowtitle"));
    setText(m_buttonTopLabel, localizable("joker.game.joker_10"));
    setText(m_buttonBottomLabel, localizable("joker.game.joker_1"));
    setText(m_buttonHighLabel, localizable("joker.game.joker_15"));
    setText(m_buttonLowLabel, localizable("joker.game.joker_6"));
}

void BVVJokerJoker::play(int32_t code)
{
    if (auto* s = seatOf(m_data))
        s->turnWithJoker(code);
    hideModal();
}

} // namespace BV::Game::Joker::Modal
