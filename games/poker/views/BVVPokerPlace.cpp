#include "games/poker/views/BVVPokerPlace.h"

#include "games/poker/views/BVVAnimPlaceWin.h"
#include "games/poker/views/BVVPoker.h"
#include "games/poker/views/BVVPokerChip.h"
#include "games/poker/views/BVVPokerRoll.h"
#include "games/poker/BVMPokerConvention.h"

#include "games/poker/BVMPoker.h"
#include "games/poker/BVMPokerPlace.h"

#include "core/BVCommon.h"
#include "game/cards/BVMCardSet.h"
#include "game/cards/hands/BVVCardHand.h"
#include "game/cards/hands/BVVCardHandActive.h"
#include "game/cards/views/BVVCardCollection.h"
#include "game/cards/views/BVVCardTrash.h"
#include "game/cards/views/BVVPieceParts.h"
#include "game/framework/BVAGame.h"
#include "game/framework/IBVGameHost.h"
#include "game/views/BVVGame.h"
#include "game/views/BVVGamePlaceParts.h"
#include "game/views/BVVGameUser.h"
#include "game/views/BVVGameTemplates.h"
#include "ui/media/sound/ISounds.h"
#include "ui/style/BVVKit.h"
#include "ui/style/BVVStyle.h"
#include "platform/scene/BVScene.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <type_traits>

namespace BV::Game::Poker::Place {

namespace Card = Cards::Card;
namespace Kit = Views::Kit;
namespace Style = Views::Style;
using Platform::BVNodePtr;
using Platform::BVVector2;

namespace {

constexpr float kDealer = 28.0f;
// Half the width of my two cards side by side (the table view's).
constexpr float kMyCardsHalf = 88.0f;
constexpr int32_t kLights = 24;
// The template's picture, and where a tight seat's line stands from its badge's top.
constexpr float kAvatar = 56.0f;
constexpr float kSeatHigh = 150.0f;
// The rectangle of a seat's cards shown at the showdown (its child "Card" gives a card's size),
// and a card's width to its height.
constexpr const char* kShownCards = "Shown Cards ";
constexpr float kCardAspect = 0.72f;
constexpr float kTightLine = 17.0f;
constexpr float kTightLineTop = Style::gap / 2.0f + kTightAvatar + Style::gap / 2.0f + 25.0f;

// Where the seat's bet and dealer button lie: on its side towards the table's middle.
BVVector2 inward(const std::string& key)
{
    if (key.empty() || key == "MY" || key[0] == 'D')
        return {0.0f, 1.0f};
    if (key[0] == 'U')
        return {0.0f, -1.0f};
    return key == "L" ? BVVector2{1.0f, 0.0f} : BVVector2{-1.0f, 0.0f};
}

// The badge's picture (and the empty seat's mark in its place) and the nick under it: as the
// seat template has them, or, tight, the picture larger and both nearer the badge's top.
void layOutBadge(const BVNodePtr& n, bool tight)
{
    auto base = n->find("Badge/BasePlace");
    BVNodePtr user;
    for (const auto& c : base ? base->children() : std::vector<BVNodePtr>{})
        if (auto u = c->find("User"))
            user = u;
    if (!user)
        return;
    const float side = tight ? kTightAvatar : kAvatar;
    const float top = tight ? Style::gap / 2.0f : Style::gap;
    for (auto picture : {user->find("AvatarFrame"), user->parent()->find("JoinNo")})
        if (picture) {
            picture->transform().setSizeDelta({side, side});
            picture->transform().setAnchoredPosition({0.0f, -top});
        }
    if (auto nick = user->find("Nick"))
        nick->transform().setAnchoredPosition({0.0f, -(top + side + (tight ? Style::gap / 2.0f : Style::gap * 1.5f))});
    // The seat's face-down cards beside its picture, never over it: tight, at the picture's
    // lower right, above the nick and the line; else right of the picture.
    for (const auto& c : n->children())
        for (const auto& comp : c->components())
            if (comp && comp->typeName() == "BVVCardHandFan")
                c->transform().setAnchoredPosition(tight ? BVVector2{side * 0.7f, 0.25f * kSeatHigh}
                                                         : BVVector2{side * 0.5f + 26.0f, 0.05f * kSeatHigh});
}

} // namespace

namespace {

// The cards shown at the showdown: upright, side by side, level with the picture and as tall
// as it where the badge leaves room beside it, always inside the badge and clear of its edges.
// Measured on the laid-out badge, which the table's layout may have narrowed.
void fitShownCards(const BVNodePtr& n)
{
    BVNodePtr rect, avatar;
    for (const auto& c : n ? n->children() : std::vector<BVNodePtr>{})
        if (c->name().rfind(kShownCards, 0) == 0)
            rect = c;
    auto badge = n ? n->find("Badge") : nullptr;
    auto base = badge ? badge->find("BasePlace") : nullptr;
    for (const auto& c : base ? base->children() : std::vector<BVNodePtr>{})
        if (auto a = c->find("User/AvatarFrame"))
            avatar = a;
    const float k = n ? std::fabs(n->lossyScale().x) : 0.0f;
    if (!rect || !badge || !avatar || k <= 0.0f)
        return;
    const auto b = badge->worldRect(), a = avatar->worldRect(), s = n->worldRect();
    const float gap = Style::gap * k;
    const float room = b.x + b.width - gap - (a.x + a.width + gap / 2.0f);
    const float high = std::max(0.0f, std::min({a.height, room / (kCardAspect * 1.5f), b.height - 2.0f * gap}));
    const float wide = high * kCardAspect * 1.5f;
    const float cx = a.x + a.width + gap / 2.0f + wide / 2.0f;
    const float cy = std::clamp(a.y + a.height / 2.0f, b.y + gap + high / 2.0f, b.y + b.height - gap - high / 2.0f);
    Kit::place(rect, {0.5f, 0.5f}, {wide / k, high / k},
               {(cx - (s.x + s.width / 2.0f)) / k, (cy - (s.y + s.height / 2.0f)) / k});
    if (auto card = rect->find("Card"))
        Kit::place(card, {0.5f, 0.5f}, {high * kCardAspect / k, high / k});
}

// The seat's move line beside its balance line, one line further from the badge where the
// balance stands outside it, else under it.
void placeActLine(const BVNodePtr& n)
{
    auto info = n ? n->find("Info") : nullptr;
    auto act = n ? n->find("Act") : nullptr;
    if (!info || !act)
        return;
    const auto& t = info->transform();
    const float step = t.sizeDelta().y + 2.0f;
    const bool above = t.anchorMin().y >= 1.0f && t.anchoredPosition().y > 0.0f;
    Kit::place(act, t.anchorMin(), t.sizeDelta(),
               {t.anchoredPosition().x, t.anchoredPosition().y + (above ? step : -step)});
}

void layOutSeatPartsOnce(const BVNodePtr& n, const std::string& key, bool inRows, bool tight);

} // namespace

void layOutSeatParts(const BVNodePtr& n, const std::string& key, bool inRows, bool tight)
{
    layOutSeatPartsOnce(n, key, inRows, tight);
    if (inRows && tight && key != "MY") {
        // A tight badge keeps its balance line inside, over the clocks: the move line goes under it.
        if (auto act = n ? n->find("Act") : nullptr)
            Kit::place(act, {0.5f, 0.0f}, {std::min(BVVGameTemplates::seatSize().x, 150.0f), kTightLine},
                       {0.0f, -(kTightLine / 2.0f + 4.0f)});
        return;
    }
    placeActLine(n);
}

namespace {

void layOutSeatPartsOnce(const BVNodePtr& n, const std::string& key, bool inRows, bool tight)
{
    auto chips = n ? n->find("Chips") : nullptr;
    auto dealer = n ? n->find("Dealer") : nullptr;
    auto info = n ? n->find("Info") : nullptr;
    if (!chips || !dealer || !info)
        return;
    const BVVector2 infoSize{std::min(BVVGameTemplates::seatSize().x, 150.0f), 22.0f};
    if (key != "MY")
        layOutBadge(n, inRows && tight);
    if (inRows && tight && key != "MY") {
        // Between the nick and the clocks, where the template keeps the scores poker never shows.
        Kit::place(chips, {0.0f, 1.0f}, {36.0f, 36.0f}, {Style::gap, -3.0f * Style::gap});
        Kit::place(dealer, {1.0f, 1.0f}, {kDealer, kDealer}, {-Style::gap, -Style::gap});
        // Over the face-down cards, which reach its corner here.
        dealer->setSiblingIndex(static_cast<int32_t>(n->children().size()) - 1);
        Kit::place(info, {0.5f, 1.0f}, {infoSize.x, kTightLine}, {0.0f, -kTightLineTop});
        return;
    }
    if (inRows && key != "MY") {
        // Seats in rows keep their bet and button in the badge's upper corners, beside the
        // picture, and their line right under the badge: nothing reaches the seat beside.
        // The stack grows up from its spot: lowered so its top chip stays in the badge.
        Kit::place(chips, {0.0f, 1.0f}, {36.0f, 36.0f}, {Style::gap, -3.0f * Style::gap});
        Kit::place(dealer, {1.0f, 1.0f}, {kDealer, kDealer}, {-Style::gap, -Style::gap});
        Kit::place(info, {0.5f, 0.0f}, infoSize, {0.0f, -(infoSize.y / 2.0f + 4.0f)});
        return;
    }
    const BVVector2 dir = inward(key);
    const BVVector2 anchor{0.5f + 0.5f * dir.x, 0.5f + 0.5f * dir.y};
    const float out = Style::gap + 18.0f + (dir.y != 0.0f ? 30.0f : 0.0f);
    if (key == "MY") {
        // Upright my two cards stand right above my badge's middle: my bet at their right, my
        // button at their left.
        const float beside = kMyCardsHalf + Style::gap + 18.0f;
        Kit::place(chips, anchor, {36.0f, 36.0f}, {beside, out});
        Kit::place(dealer, anchor, {kDealer, kDealer}, {-beside, out});
    } else {
        Kit::place(chips, anchor, {36.0f, 36.0f}, {dir.x * out, dir.y * out});
        Kit::place(dealer, anchor, {kDealer, kDealer}, {dir.x * out + (dir.y != 0.0f ? 44.0f : 0.0f),
                                                        dir.y * out + (dir.x != 0.0f ? 44.0f : 0.0f)});
    }
    // Mine no wider than the others': the corner seats beside mine reach above it.
    const BVVector2 infoAt = dir.x != 0.0f ? BVVector2{dir.x * (infoSize.x / 2.0f + Style::gap), -infoSize.y}
                                           : BVVector2{0.0f, dir.y * (infoSize.y / 2.0f + 6.0f)};
    if (key == "MY")
        // In my badge's upper left corner, beside my picture: outside it the line ran off a
        // narrow screen and over the cards above it.
        Kit::place(info, {0.0f, 1.0f},
                   {std::min(infoSize.x, (BVVGameTemplates::mySeatSize().x - 56.0f) / 2.0f - 2.0f * Style::gap),
                    infoSize.y},
                   {Style::gap, -Style::gap});
    else
        Kit::place(info, {dir.x != 0.0f ? 0.5f + 0.5f * dir.x : 0.5f, anchor.y}, infoSize, infoAt);
}

} // namespace

namespace {

// A ring of lights round the seat, hidden; `chasing`: two runs of lit lights go round it.
BVNodePtr lightRing(const BVNodePtr& n, const std::string& name, bool chasing)
{
    auto win = Kit::part(n, name);
    Kit::fill(win, -6.0f, -6.0f, -6.0f, -6.0f);
    auto ring = chasing ? win->addComponent<BVVAnimPlaceWin>() : nullptr;
    for (int32_t i = 0; i < kLights; ++i) {
        // Round the rectangle's edge, clockwise from its top-left corner.
        const float t = static_cast<float>(i) / kLights;
        BVVector2 a;
        if (t < 0.25f)
            a = {t * 4.0f, 1.0f};
        else if (t < 0.5f)
            a = {1.0f, 1.0f - (t - 0.25f) * 4.0f};
        else if (t < 0.75f)
            a = {1.0f - (t - 0.5f) * 4.0f, 0.0f};
        else
            a = {0.0f, (t - 0.75f) * 4.0f};
        auto back = Kit::part(win, "LightBack" + std::to_string(i));
        Kit::place(back, a, {10.0f, 10.0f});
        auto backImage = Kit::image(back, "poker_light");
        backImage->setRaycastTarget(false);
        auto flash = Kit::part(back, "Light");
        Kit::fill(flash, 2.0f, 2.0f, 2.0f, 2.0f);
        auto flashImage = Kit::image(flash, "poker_light");
        flashImage->setRaycastTarget(false);
        if (ring) {
            ring->m_ballsBack.push_back(backImage);
            ring->m_ballsFlash.push_back(flashImage);
        }
    }
    win->setActive(false);
    return win;
}

template <class Seat>
BVNodePtr buildSeat(const std::string& key)
{
    BVNodePtr n;
    auto seat = BVVGameTemplates::buildSeatAs<Seat>(key, &n);
    if (!seat)
        return n;
    auto chips = Kit::part(n, "Chips");
    if (key != "MY")
        Kit::part(Kit::part(n, kShownCards), "Card");
    auto dealer = Kit::part(n, "Dealer");
    Kit::image(dealer, "poker_dealer")->setRaycastTarget(false);
    dealer->setActive(false);
    // Two lines on the seat's side towards the table: the balance (or the win while it is
    // drawn), and the last move (or the hand's name at the showdown).
    auto info = Kit::part(n, "Info");
    auto act = Kit::part(n, "Act");
    layOutSeatParts(n, key, false);
    std::shared_ptr<Platform::BVLabel>* labels[] = {&seat->m_balance, &seat->m_action};
    int32_t i = 0;
    for (const auto& plate : {info, act}) {
        Kit::backdrop(plate, Style::bar)->setRaycastTarget(false);
        auto words = Kit::part(plate, "Words");
        Kit::fill(words, Style::gap / 2.0f, 0.0f, Style::gap / 2.0f, 0.0f);
        *labels[i] = Kit::label(words, Style::textSmall, i == 0 ? Style::gold : Style::text);
        ++i;
    }
    act->setActive(false);
    auto wait = Kit::part(n, "Wait");
    Kit::fill(wait);
    Kit::image(wait, Style::Sprite::plain, Style::scrim)->setRaycastTarget(false);
    wait->setActive(false);
    // The winner's ring of lights, its runs chasing while the seat's win is drawn; once drawn,
    // the same ring lit and still.
    auto win = lightRing(n, "Win", true);
    auto winAfter = lightRing(n, "WinAfter", false);
    // The lines over the ring that frames the badge, and the dealer button over them.
    for (const auto& top : {info, act, dealer})
        top->setSiblingIndex(static_cast<int32_t>(n->children().size()) - 1);
    seat->m_dealer = dealer;
    seat->m_wait = wait;
    seat->m_win = win;
    seat->m_winAfter = winAfter;
#ifdef BV_DEV_TOOLS
    if constexpr (std::is_same_v<Seat, BVVPokerPlaceMy>) {
        // Three short lines over my badge's right end, empty until the display is on.
        auto prob = Kit::part(n, "Prob");
        Kit::place(prob, {1.0f, 1.0f}, {90.0f, 54.0f}, {-Style::gap, 54.0f + Style::gap});
        Kit::backdrop(prob, Style::bar)->setRaycastTarget(false);
        const char* names[] = {"Value", "Time", "Players"};
        std::shared_ptr<Platform::BVLabel>* labels[] = {&seat->m_prob, &seat->m_probTime, &seat->m_probPlayers};
        for (int32_t i = 0; i < 3; ++i) {
            auto line = Kit::part(prob, names[i]);
            Kit::fill(line, 2.0f, 18.0f * static_cast<float>(2 - i), 2.0f, 18.0f * static_cast<float>(i));
            *labels[i] = Kit::label(line, Style::textSmall, Style::text);
        }
    }
#endif
    return n;
}

bool known(const std::string& cards) { return !cards.empty() && cards != "0,0"; }

// The table's text key of a combination; none outside 1 to 21.
std::string comboKey(BVPokerCombinations c)
{
    static const char* const keys[] = {
        "royal_flush", "straight_flush", "four_of_a_kind", "full_house", "flush",      "straight",   "three_of_a_kind",
        "two_pairs",   "one_pair",       "three_high",     "four_high",  "five_high",  "six_high",   "seven_high",
        "eight_high",  "nine_high",      "ten_high",       "jack_high",  "queen_high", "king_high",  "ace_high"};
    if (c < 1 || c > 21)
        return {};
    return std::string("poker.poker_combination_") + keys[c - 1];
}

std::shared_ptr<Views::ISounds> sounds()
{
    auto host = IBVGameHost::current();
    return host ? host->sounds() : nullptr;
}

} // namespace

Platform::BVTemplatePtr pokerSeatTemplate(const std::string& key)
{
    auto& lib = Platform::BVTemplateLibrary::current();
    const std::string name = "BVVPokerSeat_" + key;
    if (auto t = lib.get(name))
        return t;
    if (key == "MY")
        return lib.add(name, [key] { return buildSeat<BVVPokerPlaceMy>(key); });
    return lib.add(name, [key] { return buildSeat<BVVPokerPlaceOther>(key); });
}

// ---- Life cycle

template <class Base, class Face>
void BVVPokerSeat<Base, Face>::onAwake()
{
    Base::onAwake();
    // A seat made while a hand begins is drawn once before it starts: hidden until its start
    // shows what the seat holds, its Join does not stand over the player who sits there, nor
    // its clocks across the badge.
    if (auto& base = this->m_placeBase) {
        if (auto join = base->m_joinButton ? base->m_joinButton->node() : nullptr)
            join->setActive(false);
        if (base->m_joinNoButton)
            base->m_joinNoButton->setActive(false);
    }
    for (const auto& t : {this->m_timerTurn, this->m_timerGame, this->m_timerSingle})
        if (auto n = t ? t->node() : nullptr)
            n->setActive(false);
}

template <class Base, class Face>
void BVVPokerSeat<Base, Face>::onStart()
{
    Base::onStart();
    updateState();
}

template <class Base, class Face>
void BVVPokerSeat<Base, Face>::onDestroy()
{
    cleanChips();
    // The seat's card collections outlive this view: they let go of it, so that the next view
    // of the seat lays them out and nothing reaches this one's nodes.
    if (auto* seat = pokerSeat())
        for (auto hand : {seat->m_hand, seat->handOpen()})
            if (hand && hand->view() &&
                (hand->view() == std::dynamic_pointer_cast<Card::IBVVCardCollection>(m_handView) ||
                 hand->view() == std::dynamic_pointer_cast<Card::IBVVCardCollection>(m_handOpenView)))
                hand->setView(nullptr);
    // A hand view laid in a place of the table (mine, over my seat) would stay there with the
    // cards it showed: a watcher who stood up would still see his hand.
    auto inSeat = [seatNode = this->node()](Platform::BVNodePtr n) {
        for (; n; n = n->parent())
            if (n == seatNode)
                return true;
        return false;
    };
    for (auto* view : {&m_handView, &m_handOpenView})
        if (auto v = *view; v && v->node() && !inSeat(v->node()))
            v->retire(true);
    m_handView.reset();
    m_handOpenView.reset();
    Base::onDestroy();
}

template <class Base, class Face>
IBVMPokerPlace* BVVPokerSeat<Base, Face>::pokerPlace() const
{
    return pokerSeat();
}

template <class Base, class Face>
BVMPokerPlaceBase* BVVPokerSeat<Base, Face>::pokerSeat() const
{
    return dynamic_cast<BVMPokerPlaceBase*>(this->model().get());
}

template <class Base, class Face>
std::shared_ptr<Card::BVVCardCollection> BVVPokerSeat<Base, Face>::handOpenView() const
{
    return m_handOpenView ? m_handOpenView : m_handView;
}

template <class Base, class Face>
void BVVPokerSeat<Base, Face>::buildHands()
{
    auto* seat = pokerSeat();
    auto game = this->m_game ? this->m_game->node() : nullptr;
    if (!seat || !game)
        return;
    // My cards lie in their own place over my seat, large enough to read.
    if (seat->m_hand && !seat->m_hand->view()) {
        if (seat->isMy())
            m_handView = Card::BVVCardHandActive::handActive(seat->m_hand, game, this->node(), "Player 0 Field");
        else
            m_handView = Card::BVVCardHandFan::handFan(seat->m_hand, game, this->node());
    }
    auto open = seat->handOpen();
    if (open && open != seat->m_hand && !open->view()) {
        // Another seat's shown cards lie straight in their rectangle in the badge; mine as before.
        std::shared_ptr<Card::BVVCardHand> shown;
        BVNodePtr rect;
        for (const auto& c : !seat->isMy() && this->node() ? this->node()->children() : std::vector<BVNodePtr>{})
            if (c->name().rfind(kShownCards, 0) == 0)
                rect = c;
        if (rect) {
            // Named by the seat: the hand finds its rectangle among all the seats'.
            rect->setName(kShownCards + std::to_string(seat->id()));
            shown = Card::BVVCardHandLine::hand(open, game, this->node(), rect->name(), {{"m_straight", 1}});
        } else {
            shown = Card::BVVCardHandFan::handFan(open, game, this->node());
        }
        // The shown hand lays its cards face up (a hand lays face down unless it allows touches).
        if (shown)
            shown->m_allowsUserInteraction = true;
        m_handOpenView = shown;
    }
}

template <class Base, class Face>
void BVVPokerSeat<Base, Face>::updateState()
{
    auto* seat = pokerSeat();
    if (!seat)
        return;
    buildHands();
    balanceSet();
    auto poker = seat->poker();
    if (poker && (poker->m_state == BVPokerStateNoGame || poker->m_state == BVPokerStateBegin))
        action("");
    if (!poker || poker->m_state == BVPokerStateShop || seat->m_placeState != BVPokerPlaceStateWin)
        winImages(false, false);
}

template <class Base, class Face>
void BVVPokerSeat<Base, Face>::info()
{
    auto* seat = pokerSeat();
    if (!m_balance)
        return;
    // The balance as balanceSet last read it: a move's label never rewrites it.
    m_balance->setText(m_plus.empty() ? (seat && seat->isOccupy() ? m_balanceText : std::string()) : m_plus);
    if (m_action && m_action != m_balance)
        m_action->setText(m_offerShown ? std::string() : m_lastAction);
    for (const auto& l : {m_balance, m_action})
        if (auto n = l ? l->node() : nullptr)
            if (auto plate = n->parent())
                plate->setActive(!l->text().empty() && (l == m_balance || !m_actHidden));
}

template <class Base, class Face>
void BVVPokerSeat<Base, Face>::balanceSet()
{
    m_plus.clear();
    auto* seat = pokerSeat();
    m_balanceText = seat ? Common::BVCommon::moneyFormatted3(seat->m_gameBalance) : std::string();
    info();
}

template <class Base, class Face>
void BVVPokerSeat<Base, Face>::action(const std::string& text)
{
    m_lastAction = text;
    info();
}

template <class Base, class Face>
void BVVPokerSeat<Base, Face>::setAction(const std::string& key, const std::string& param)
{
    std::string text = key.empty() ? std::string() : this->localizable(key);
    if (!param.empty())
        text += (text.empty() ? "" : " ") + param;
    action(text);
}

template <class Base, class Face>
void BVVPokerSeat<Base, Face>::chipSum()
{
    auto* seat = pokerSeat();
    if (!seat)
        return;
    auto* table = dynamic_cast<BVVPoker*>(this->m_game);
    auto poker = table ? table->poker() : nullptr;
    if (!m_stackBet)
        m_stackBet = BVVPokerChipStack::stackPlace(*this, poker, seat->m_bet / 100);
    else
        m_stackBet->chipSum(seat->m_bet / 100);
}

template <class Base, class Face>
void BVVPokerSeat<Base, Face>::afterMove(BVPokerActions)
{
}

template <class Base, class Face>
void BVVPokerSeat<Base, Face>::moved(BVPokerActions bit, const char* key, int64_t bet)
{
    if (!pokerSeat())
        return;
    balanceSet();
    chipSum();
    setAction(key, bit == BVPokerActionAllIn ? std::string() : Common::BVCommon::moneyFormattedPokerShort(bet / 100));
    turnOfferShow(false);
    afterMove(bit);
    if (auto s = sounds())
        s->playPokerBet(0.0f, 1.0f);
}

template <class Base, class Face>
void BVVPokerSeat<Base, Face>::call(int64_t bet)
{
    auto* seat = pokerSeat();
    if (!seat)
        return;
    // The server may leave the amount out: the seat's own bets tell it.
    moved(BVPokerActionCall, "poker.poker_action_call", bet != 0 ? bet : seat->m_bet - seat->m_betPrev);
}

template <class Base, class Face>
void BVVPokerSeat<Base, Face>::smallBlind()
{
    if (!pokerSeat())
        return;
    balanceSet();
    chipSum();
    setAction("poker.poker_action_sb");
}

template <class Base, class Face>
void BVVPokerSeat<Base, Face>::bigBlind()
{
    auto* seat = pokerSeat();
    if (!seat)
        return;
    // Another seat's balance follows its blind; mine keeps its label (it is shown at my offer).
    if (!seat->isMy())
        balanceSet();
    chipSum();
    if (auto* poker = seat->poker())
        poker->turnWithBigBlind(seat->m_bet);
    setAction("poker.poker_action_bb");
}

template <class Base, class Face>
void BVVPokerSeat<Base, Face>::fold()
{
    auto* seat = pokerSeat();
    if (!seat)
        return;
    this->m_running = false;
    balanceSet();
    auto poker = seat->poker();
    if (seat->isMy()) {
        // My cards stay before me, shaded.
        if (m_handView) {
            m_handView->cardsPropertyShadowed(true);
            m_handView->cardsPropertyHighlighted(false);
        }
    } else if (seat->m_hand && poker && poker->m_trash) {
        if (auto batch = seat->m_hand->cardsUse(); batch && batch->pieceCount() > 0)
            batch->move(seat->m_hand, poker->m_trash);
    }
    setAction("poker.poker_action_fold");
    turnOfferShow(false);
    afterMove(BVPokerActionFold);
    if (!seat->isMy() && seat->m_hand)
        seat->m_hand->clean();
    if (auto s = sounds())
        s->playPokerFold(0.0f, 1.0f);
}

template <class Base, class Face>
void BVVPokerSeat<Base, Face>::check()
{
    if (!pokerSeat())
        return;
    balanceSet();
    setAction("poker.poker_action_check");
    turnOfferShow(false);
    afterMove(BVPokerActionCheck);
    if (auto s = sounds())
        s->playPokerCheck(0.0f, 1.0f);
}

template <class Base, class Face>
void BVVPokerSeat<Base, Face>::frameworkState(int32_t state)
{
    if (auto* seat = pokerSeat())
        seat->m_state = static_cast<BVMGamePlaceState>(state);
}

template <class Base, class Face>
void BVVPokerSeat<Base, Face>::buildTrick()
{
    auto* seat = pokerSeat();
    auto game = this->m_game ? this->m_game->node() : nullptr;
    if (!m_trickView && seat && seat->m_trick && game && !seat->m_trick->view())
        m_trickView = Card::BVVCardTrick::trick(seat->m_trick, game, this->node(), "Trash", false);
}

template <class Base, class Face>
void BVVPokerSeat<Base, Face>::handsToTrick()
{
    auto* seat = pokerSeat();
    if (!seat || !seat->m_trick)
        return;
    buildTrick();
    std::vector<std::shared_ptr<Card::BVMCardHand>> hands{seat->m_hand};
    if (seat->handOpen() != seat->m_hand)
        hands.push_back(seat->handOpen());
    for (auto& hand : hands)
        if (hand)
            if (auto batch = hand->cardsUse(); batch && batch->pieceCount() > 0)
                batch->move(hand, seat->m_trick);
}

template <class Base, class Face>
void BVVPokerSeat<Base, Face>::inWait()
{
    auto* seat = pokerSeat();
    if (!seat)
        return;
    frameworkState(BVMGamePlaceStateMiss);
    handsToTrick();
    updateState();
    balanceSet();
    afterMove(BVPokerActionInWait);
    setAction("poker.poker_action_in_wait");
    if (m_wait)
        m_wait->setActive(true);
    if (seat->m_currentWaitTime < 1)
        seat->m_currentWaitTime = 300000;
}

template <class Base, class Face>
void BVVPokerSeat<Base, Face>::outWait()
{
    if (!pokerSeat())
        return;
    frameworkState(BVMGamePlaceStateLight);
    updateState();
    balanceSet();
    afterMove(BVPokerActionOutWait);
    setAction("poker.poker_action_out_wait");
    if (m_wait)
        m_wait->setActive(false);
}

template <class Base, class Face>
void BVVPokerSeat<Base, Face>::turnOfferShow(bool isShow)
{
    auto* seat = pokerSeat();
    auto poker = seat ? seat->poker() : nullptr;
    if (!poker)
        return;
    const bool betting = poker->m_state == BVPokerStateShop || poker->m_state == BVPokerStateReplace;
    m_offerShown = isShow && betting;
    info();
}

template <class Base, class Face>
void BVVPokerSeat<Base, Face>::getCardsFromDeck()
{
    auto* seat = pokerSeat();
    auto poker = seat ? seat->poker() : nullptr;
    if (!seat || !poker || !seat->isOccupy() || seat->m_cards.empty())
        return;
    const auto s = seat->m_placeState;
    if (s == BVPokerPlaceStateNone || s == BVPokerPlaceStateNoGame || s == BVPokerPlaceStateOutGame)
        return;
    buildHands();
    auto target = poker->m_state == BVPokerStateFinish ? seat->handOpen() : seat->m_hand;
    if (!target)
        return;
    float delay = 0.0f;
    for (auto& c : Card::BVMCard::cards(seat->m_cards)) {
        c->move(poker->m_deck, target, delay);
        if (auto snd = sounds())
            snd->playPokerCard(delay, 1.0f);
        delay += 0.2f;
    }
}

template <class Base, class Face>
void BVVPokerSeat<Base, Face>::openCards()
{
    auto* seat = pokerSeat();
    auto poker = seat ? seat->poker() : nullptr;
    if (!seat || !poker || !seat->isOccupy() || poker->m_state != BVPokerStateFinish || !known(seat->m_cards))
        return;
    const auto s = seat->m_placeState;
    if (s != BVPokerPlaceStateGame && s != BVPokerPlaceStateAllIn && s != BVPokerPlaceStateWin)
        return;
    auto hand = seat->m_hand;
    auto open = seat->handOpen();
    if (!hand || !open)
        return;
    if (!seat->isMy())
        fitShownCards(this->node());
    auto batch = hand->cardsUse(seat->m_cards);
    // The cards that took their ids turn face up: their views were dealt as backs.
    if (batch)
        for (const auto& card : batch->pieces())
            if (auto v = card ? card->view() : nullptr; v && card->id() != 0)
                v->setDisclosed(false);
    if (open != hand && batch) {
        if (m_handOpenView && m_handOpenView->node())
            m_handOpenView->node()->setActive(true);
        batch->move(hand, open);
        if (m_handView && m_handView->node())
            m_handView->node()->setActive(false);
    }
}

template <class Base, class Face>
void BVVPokerSeat<Base, Face>::cleanChips()
{
    if (m_stackBet) {
        m_stackBet->clearChips();
        m_stackBet->retire(true);
        m_stackBet.reset();
    }
}

template <class Base, class Face>
void BVVPokerSeat<Base, Face>::clear()
{
    action("");
    winImages(false, false);
}

template <class Base, class Face>
void BVVPokerSeat<Base, Face>::betFly(float delay, bool sound)
{
    auto* table = dynamic_cast<BVVPoker*>(this->m_game);
    if (!m_stackBet || !table || !table->m_stackBank || !m_stackBet->node() || !table->m_stackBank->node())
        return;
    auto pot = table->m_stackBank->node();
    auto parent = pot->parent();
    m_stackBet->fly(parent, betSpot(pot->transform().anchoredPosition()), delay, BVVPokerChipStack::FLIGHT_PLAYER, true,
                    sound);
}

template <class Base, class Face>
BVVector2 BVVPokerSeat<Base, Face>::betSpot(BVVector2 pot) const
{
    // Each seat's bet lands a little beside the others', so that they stay apart on the pot.
    auto* seat = pokerSeat();
    auto* poker = seat ? seat->poker() : nullptr;
    if (!poker)
        return pot;
    const float n = static_cast<float>(poker->placeCount());
    const float id = static_cast<float>(seat->id());
    pot.x += (n - id) * 10.0f - (n + 2.0f) * 10.0f * 0.5f;
    return pot;
}

template <class Base, class Face>
void BVVPokerSeat<Base, Face>::setCombination()
{
    auto* seat = pokerSeat();
    if (seat && seat->m_combination != BVPokerCombinationNone && known(seat->m_cards))
        setAction(comboKey(seat->m_combination));
}

template <class Base, class Face>
void BVVPokerSeat<Base, Face>::drawWin()
{
    auto* seat = pokerSeat();
    if (!seat)
        return;
    if (known(seat->m_cards))
        if (auto open = handOpenView(); open && seat->handOpen()) {
            auto best = seat->handOpen()->cardsFind(seat->m_bc);
            open->cardsPropertyShadowed(best, false, true);
            open->cardsPropertyHighlighted(best, true, true);
        }
    winImages(false, true);
    m_plus = "+" + Common::BVCommon::moneyFormatted3(seat->m_win - seat->m_betAll);
    info();
    if (seat->m_win >= seat->m_betAll)
        winSound();
}

template <class Base, class Face>
void BVVPokerSeat<Base, Face>::winSound()
{
    if (auto s = sounds())
        s->playPokerWinOther(0.0f, 1.0f);
}

template <class Base, class Face>
void BVVPokerSeat<Base, Face>::winImages(bool after, bool win)
{
    if (m_winAfter)
        m_winAfter->setActive(after);
    if (m_win)
        m_win->setActive(win);
}

template <class Base, class Face>
void BVVPokerSeat<Base, Face>::drawAfterWin()
{
    if (auto open = handOpenView()) {
        open->cardsPropertyShadowed(false);
        open->cardsPropertyHighlighted(false);
    }
    winImages(true, false);
}

template <class Base, class Face>
void BVVPokerSeat<Base, Face>::drawWinEnd(int32_t index, int32_t winners)
{
    auto* seat = pokerSeat();
    if (!seat)
        return;
    if (auto open = handOpenView()) {
        open->cardsPropertyShadowed(false);
        open->cardsPropertyHighlighted(false);
    }
    const bool paid = seat->m_win >= seat->m_betAll;
    winImages(paid && winners > 1, paid && winners == 1);
    auto* table = dynamic_cast<BVVPoker*>(this->m_game);
    auto pot = table && table->m_stackBank ? table->m_stackBank->node() : nullptr;
    const int64_t units = winUnits();
    if (units > 0 && pot && pot->parent() && m_balance && m_balance->node()) {
        // The win flies from the pot to the seat's line.
        auto stack = BVVPokerChipStack::stack(units, table->poker(), false, pot->parent(), nullptr);
        if (stack && stack->node()) {
            auto at = pot->transform().anchoredPosition();
            at.x += static_cast<float>(index) * 80.0f + 80.0f - static_cast<float>(winners) * 50.0f - 30.0f;
            stack->node()->transform().setAnchoredPosition(at);
            stack->fly(m_balance->node(), {0.0f, 0.0f}, 0.2f, 0.5f, false, true);
        }
    }
    // The line keeps the win until the chips have reached it.
    const std::string name = this->uniqueEvent("poker_balance_later");
    this->eventSign(name, &BVVPokerSeat::onBalanceLater);
    this->eventUnschedule(name);
    this->eventSchedule(name, 1, 0, 750);
}

template <class Base, class Face>
int64_t BVVPokerSeat<Base, Face>::winUnits() const
{
    auto* seat = pokerSeat();
    return seat ? (seat->m_win - seat->m_betAll) / 100 : 0;
}

// ---- Another player's seat

void BVVPokerPlaceOther::onStart()
{
    BVVGamePlace::onStart();
    initPlace();
    // The first offer is kept to the start: a seat laid out earlier (a player entering before
    // the view starts) must not use it up.
    if (m_timerTurn && m_timerTurn->node())
        if (auto parent = m_timerTurn->node()->parent())
            parent->setActive(m_firstOffer);
    m_firstOffer = false;
    m_started = true;
}

void BVVPokerPlaceOther::onDestroy()
{
    eventUnscheduleAll();
    BVVPokerSeat<BVVGamePlace, IBVVPokerPlace>::onDestroy();
}

bool BVVPokerPlaceOther::initPlace()
{
    m_lastAction.clear();
    m_plus.clear();
    auto* seat = pokerSeat();
    if (!seat)
        return false;
    buildHands();
    buildTrick();
    if (!seat->isOccupy()) {
        if (auto n = node())
            n->setActive(false);
        return false;
    }
    if (auto n = node(); n && !n->activeSelf())
        n->setActive(true);
    if (m_wait)
        m_wait->setActive(seat->m_placeState == BVPokerPlaceStateOutGame);
    switch (seat->m_placeState) {
    case BVPokerPlaceStateFold: setAction("poker.poker_action_fold"); break;
    case BVPokerPlaceStateAllIn: setAction("poker.poker_action_allin"); break;
    case BVPokerPlaceStateOutGame: setAction("poker.poker_action_in_wait"); break;
    default: break;
    }
    updateState();
    return true;
}

void BVVPokerPlaceOther::updateState()
{
    auto* seat = pokerSeat();
    auto poker = seat ? seat->poker() : nullptr;
    if (!seat)
        return;
    buildHands();
    // A seat nobody takes stands hidden, also when its model came after the view started.
    if (auto n = node())
        n->setActive(seat->isOccupy());
    balanceSet();
    if (!poker)
        return;
    auto showHand = [](const std::shared_ptr<Card::BVVCardCollection>& v, bool on) {
        if (v && v->node())
            v->node()->setActive(on);
    };
    auto hidden = m_handView, open = m_handOpenView;
    const auto state = poker->m_state;
    const auto s = seat->m_placeState;
    if (state == BVPokerStateFinish) {
        if (seat->m_cards == "0,0") {
            showHand(hidden, true);
            showHand(open, false);
        } else if (seat->m_cards.empty()) {
            showHand(hidden, false);
            showHand(open, false);
            for (auto hand : {seat->m_hand, seat->handOpen()})
                if (hand)
                    hand->clean();
        }
    }
    if (state == BVPokerStateNone || state == BVPokerStateNoGame || state == BVPokerStateShop) {
        showHand(hidden, state == BVPokerStateShop);
        showHand(open, false);
        winImages(false, false);
    }
    if (state == BVPokerStateNoGame || state == BVPokerStateBegin)
        action("");
    if (s != BVPokerPlaceStateWin)
        winImages(false, false);
    if (s == BVPokerPlaceStateFold) {
        showHand(hidden, true);
        showHand(open, false);
    }
    if (s == BVPokerPlaceStateNone || s == BVPokerPlaceStateNoGame || s == BVPokerPlaceStateOutGame) {
        showHand(hidden, false);
        showHand(open, false);
    }
}

void BVVPokerPlaceOther::onPokerGameShop()
{
    auto* seat = pokerSeat();
    auto poker = seat ? seat->poker() : nullptr;
    if (!poker)
        return;
    if (poker->m_round == 1 && seat->m_placeState != BVPokerPlaceStateOutGame)
        action("");
    if (m_handView && m_handView->node())
        m_handView->node()->setActive(true);
    if (m_handOpenView && m_handOpenView->node())
        m_handOpenView->node()->setActive(false);
    winImages(false, false);
    balanceSet();
}

void BVVPokerPlaceOther::turnOfferShow(bool isShow)
{
    // An offer before the view started: its first start shows the turn clock by it.
    if (!m_wasFirstOffer) {
        m_wasFirstOffer = true;
        m_firstOffer = isShow;
    }
    if (m_timerTurn && m_timerTurn->node())
        if (auto parent = m_timerTurn->node()->parent())
            parent->setActive(isShow);
    m_offerShown = isShow;
    info();
}

void BVVPokerPlaceOther::afterMove(BVPokerActions bit)
{
    auto* seat = pokerSeat();
    auto* poker = seat ? seat->poker() : nullptr;
    if (!poker)
        return;
    // My automatic action learns the bets others make.
    if (bit & (BVPokerActionFold | BVPokerActionCheck | BVPokerActionBet | BVPokerActionCall | BVPokerActionRaise |
               BVPokerActionAllIn))
        poker->turnWithBet(seat->m_bet);
}



template class BVVPokerSeat<BVVGamePlace, IBVVPokerPlace>;
template class BVVPokerSeat<BVVGamePlaceMy, IBVVPokerPlaceMy>;

} // namespace BV::Game::Poker::Place
