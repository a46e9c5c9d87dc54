/*
 * Plays a hand of twenty-one as a bonus of a script machine: the script picks the cards and the
 * results, and this code lays them out and offers the moves the script allows. A button posts a
 * step, its onScript handler stores the answer through take(), queued cards fly one by one on
 * timed calls, and the two fly-end methods then show totals, buttons, win or loss. m_actions,
 * m_dataLast and the log id kept in newGame() carry the state of a hand between these steps.
 * clearGame() cancels all timed calls, so whatever is to run later is scheduled after it. Leaving
 * goes through bonusExit() and hideGame(), or at level 7 through moveToJackpotGame(), which hands
 * over to another bonus without an end record.
 */
#include "game/slots/bonus/BVVSlotBonusBlackjack.h"

#include "core/BVCommon.h"
#include "game/cards/BVMCard.h"
#include "game/cards/BVMCardHand.h"
#include "game/cards/BVMCardTrash.h"
#include "game/cards/hands/BVVHandParts.h"
#include "game/cards/views/BVVCard.h"
#include "game/cards/views/BVVCardSpriteStorage.h"
#include "game/cards/views/BVVCardTrash.h"
#include "game/cards/views/BVVPieceParts.h"
#include "core/BVEvent.h"
#include "game/adapters/BVAdapterServices.h"
#include "game/slots/kit/BVES.h"
#include "game/slots/script/BVMSlotModel.h"
#include "game/slots/kit/BVMSlotUtil.h"
#include "game/slots/kit/BVSlotValue.h"
#include "game/slots/kit/views/BVVSlotBalance.h"
#include "game/slots/script/BVVSlotLevels.h"
#include "game/slots/script/BVWSlot.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVLayout.h"
#include "platform/scene/BVNode.h"
#include "session/BVSession.h"
#include "ui/style/BVVKit.h"

#include <algorithm>
#include <cmath>

namespace BV::Game::Slots {

namespace Kit = Views::Kit;
namespace Style = Views::Style;

namespace {
bool has(const std::string& actions, const char* word) { return actions.find(word) != std::string::npos; }
// A card's width to its height.
constexpr float kCardRatio = 5.0f / 7.0f;
// The size a card place has until the first fit(): 80 high gives 80 * 5 / 7, about 57.1 wide.
constexpr float kCardH = 80.0f, kCardW = kCardH * kCardRatio;
// The shoe's backs reach this many card widths right of its first.
constexpr float kShoeReach = 38.0f / 25.0f;
} // namespace

// A count with no case of its own gets the plain deck of 52 rather than an error.
std::shared_ptr<BVMSlotBonusBlackjackDeck> BVMSlotBonusBlackjackDeck::deckBlackjack(int32_t count)
{
    auto d = std::make_shared<BVMSlotBonusBlackjackDeck>();
    switch (count) {
    case 24: d->setDeck24(); break;
    case 36: d->setDeck36(); break;
    case 54: d->setDeck54(); break;
    case kLength: d->setDeck312(); break;
    default: d->setDeck52(); break;
    }
    return d;
}

// The shoe is made of whole decks of 52, as many copies as kLength holds.
void BVMSlotBonusBlackjackDeck::setDeck312() { setDeck52Copies(kLength / 52); }

// The caller names the card, since the script has already drawn it; the shoe only keeps count and
// supplies a piece to move. Id 0 is accepted as a face-down card, 1 to 52 are faces, and anything
// else gives null and leaves the count as it was.
Cards::Card::BVMCardPtr BVMSlotBonusBlackjackDeck::take(int32_t id)
{
    if (id < 0 || id > 52) {
        Common::BVCommon::log("BVMSlotBonusBlackjackDeck", "card id " + std::to_string(id) + " is no card: not dealt",
                              std::string("red"));
        return nullptr;
    }
    if (m_left <= 0) {
        // A fresh shoe: the dealt cards stay out of it.
        m_left = kLength;
        ++m_refills;
        // The stack shows one back for several cards, rounded up so that a last partial group
        // still has its back.
        fill((kLength + kCardsPerBack - 1) / kCardsPerBack);
    }
    // m_left may still be positive when no back lies on the stack, so one is added first and
    // cardUse() has a piece to take.
    if (cardCount() == 0)
        pieceAdd(Cards::Card::BVMCard::card(0));
    --m_left;
    return cardUse(id);
}

// Brings the stack up to the number of backs that m_left calls for, and removes none. The division
// rounds up: if a back stood for 8 cards, 17 cards left would need (17 + 7) / 8 = 3 backs, and 0
// left need none.
void BVMSlotBonusBlackjackDeck::topUp()
{
    const int32_t backs = (m_left + kCardsPerBack - 1) / kCardsPerBack;
    while (cardCount() < backs)
        pieceAdd(Cards::Card::BVMCard::card(0));
}

std::shared_ptr<Cards::Card::BVVCardDeck> BVVSlotBonusBlackjackDeck::deckBlackjack(
    const std::shared_ptr<Cards::Card::BVMCardDeck>& deck, const Platform::BVNodePtr& game,
    const std::string& templateName, int32_t images)
{
    return Cards::Card::BVVCardDeck::deck(deck, game, templateName, images);
}

// Makes the line's node under the place and ties it to the hand's model. Returns null without a
// place, so callers check the result before they use it.
std::shared_ptr<BVVSlotBonusBlackjackHandLine> BVVSlotBonusBlackjackHandLine::handDealer(
    const Platform::BVNodePtr& place, const std::shared_ptr<Cards::Card::BVMCardHand>& hand,
    const Platform::BVNodePtr& game, const Cards::BVVLayoutOptions& options)
{
    if (!place)
        return nullptr;
    // The line fills its place; its cards stand about the place's middle.
    auto n = Platform::BVNode::make("BVVSlotBonusBlackjackHandLine");
    n->transform().setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    n->transform().setPivot({0.5f, 0.5f});
    n->transform().setSizeDelta({0.0f, 0.0f});
    auto h = n->addComponent<BVVSlotBonusBlackjackHandLine>();
    place->addChild(n);
    h->link(hand, game, nullptr, place);
    // buildCards() makes sure of a current storage before it calls this; without one the pattern
    // stays null.
    auto storage = Cards::Card::BVVCardSpriteStorage::current();
    h->m_piecePattern = storage ? storage->templateOf(Cards::Card::BVVCardSpriteStorage::kCard) : nullptr;
    h->m_centerOffset = 0;
    h->m_nextCardInRowPosition = Cards::BVVHandRow::NEXT_CARD_RIGHT | Cards::BVVHandRow::NEXT_CARD_ABOVE;
    h->applyOptions(options);
    // A hand that already holds cards shows them at once; an empty one waits for deal() to move
    // cards in.
    if (hand && !hand->pieces().empty())
        h->restore();
    // Faces up: a card the script sends as 0 draws its back.
    h->m_allowsUserInteraction = true;
    return h;
}

// Lays out one or two cards itself and leaves none, or three and more, to lineLayout(). The
// duration is set on every view beforehand, so both ways move at the same pace.
BVVSlotBonusBlackjackHandLine::List BVVSlotBonusBlackjackHandLine::placeCards(const List& list)
{
    for (auto& v : list)
        if (v)
            v->m_animationDuration = kDuration;
    const size_t n = list.size();
    if (n == 0 || n > 2)
        return lineLayout(list);
    // One card in the middle; two a little apart about it.
    auto tmpl = m_pieceTemplate.lock();
    const int32_t tw = Cards::widthOf(tmpl), th = Cards::heightOf(tmpl);
    // The shorter side counts as the card's width and the longer as its height, whichever way the
    // template lies.
    const int32_t narrow = std::min(tw, th), length = std::max(tw, th);
    for (size_t i = 0; i < n; ++i) {
        const auto& v = list[i];
        // A skipped view still counts in n, so the other card of a pair keeps its place at the
        // side instead of moving to the middle.
        if (!v || v->freezed)
            continue;
        const auto own = Cards::sizeOf(v->node());
        const float w = own.x;
        float x = 0.0f;
        if (n == 2 && narrow > 0) {
            // Half the template's width, scaled by the view's own width and cut to 0.9 so that the
            // two cards overlap a little. With both widths 57: floor(57 / 2) = 28, 0.9 * 28 =
            // 25.2, so the cards stand at -25 and 25. The test on narrow keeps the division from
            // zero.
            const float off = std::floor(0.9f * w / static_cast<float>(narrow) * std::floor(narrow / 2.0f));
            x = i == 0 ? -off : off;
        }
        const float d = m_immediate ? 0.0f : v->m_animationDuration;
        // Scales the view from its own size to the template's: a view 114 wide over a template 57
        // wide gets 0.5. A view without a size keeps scale 1 instead of dividing by zero.
        const float sx = own.x > 0.0f ? static_cast<float>(narrow) / own.x : 1.0f;
        const float sy = own.y > 0.0f ? static_cast<float>(length) / own.y : 1.0f;
        v->rotateTo(0.0f, v->m_animationDuration, 0.0f, 3);
        v->scaleTo(sx, sy, d, 0.0f, 3);
        // A card already in its place gets no move.
        if (v->x() != x || v->y() != 0.0f)
            v->moveTo(x, 0.0f, d, 0.0f, 3);
        v->alphaTo(1.0f, d, 0.0f);
    }
    return list;
}

// Counts a hand from its card ids. An ace counts 11 at first, and aces drop to 1 one at a time
// while the sum is over 21. Two aces and a nine make 31, then 21, and the second ace stays at 11;
// a king, a five and an ace make 26, then 16. An empty hand, or one with only face-down cards,
// gives 0.
int32_t BVVSlotBonusBlackjack::handValue(const std::vector<int32_t>& cards)
{
    int32_t sum = 0, aces = 0;
    for (int32_t id : cards) {
        if (id <= 0 || id > 52)
            continue; // face down: nothing known yet
        // Ids run in groups of 13 with the ace last, so 13, 26, 39 and 52 are the aces. Their
        // remainder is 0, which would index RANKS at -1, hence the separate case.
        const std::string rank = id % 13 == 0 ? "A" : RANKS[static_cast<size_t>(id % 13 - 1)];
        if (rank == "J" || rank == "Q" || rank == "K")
            sum += 10;
        else if (rank == "A") {
            sum += 11;
            ++aces;
        } else
            sum += std::stoi(rank);
    }
    for (; sum > 21 && aces > 0; --aces)
        sum -= 10;
    return sum;
}

// Seconds to wait before leaving after a cancelled or surrendered hand, by the level that was on
// show before the answer. The higher the level from 2 to 6, the longer the wait; any other level
// takes 0.3.
double BVVSlotBonusBlackjack::exitDelayCalc(int32_t level)
{
    switch (level) {
    case 2: return 0.5;
    case 3: return 0.7;
    case 4: return 1.14;
    case 5: return 1.84;
    case 6: return 2.7;
    default: return 0.3;
    }
}

// Seconds to wait before leaving after a hand the script has ended. For levels 3 to 6 it is
// exitDelayCalc() plus the 0.8 that flyCardToPlayerEnd() waits before it sends the levels down:
// level 4 gives 1.14 + 0.8 = 1.94. Level 2 and levels above 6 take 2.0.
double BVVSlotBonusBlackjack::endDelay(int32_t level)
{
    switch (level) {
    case 3: return 1.5;
    case 4: return 1.94;
    case 5: return 2.64;
    case 6: return 3.5;
    default: return level <= 1 ? 1.2 : 2.0;
    }
}

// Shifts the id to start at 0, then the remainder by 13 gives the rank and the quotient the suit:
// id 14 becomes 13, so the first rank of the second suit. Id 0 and ids outside the deck give a
// question mark.
std::string BVVSlotBonusBlackjack::cardText(int32_t id)
{
    if (id <= 0 || id > 52)
        return "?";
    static constexpr std::array<const char*, 4> suits{"\u2660", "\u2663", "\u2666", "\u2665"};
    return std::string(RANKS[static_cast<size_t>((id - 1) % 13)]) + suits[static_cast<size_t>((id - 1) / 13)];
}

// Builds the whole screen in code and returns it hidden until bonusStart() shows it. The node
// names are part of the contract: buildCards() and fit() look up the table, its bands, the
// \"card\" children and the action bar by them, so a renamed node is no longer found.
std::shared_ptr<BVVSlotBonusBlackjack> BVVSlotBonusBlackjack::build(const Platform::BVNodePtr& parent)
{
    auto n = parent->addChild("BonusBlackjack");
    auto b = n->addComponent<BVVSlotBonusBlackjack>();
    buildBackdrop(*b, n);
    // The table: three text bands about the two card lines; fit() lays them out.
    auto table = n->addChild("Table");
    Kit::fill(table);
    // Bands get no position here; until fit() has run they are not laid out.
    auto band = [&](const char* name) {
        auto t = table->addChild(name);
        return t;
    };
    auto half = [&](const Platform::BVNodePtr& in, const char* name, bool left, float size, Platform::BVColor colour) {
        auto t = in->addChild(name);
        t->transform().setAnchors({left ? 0.0f : 0.5f, 0.0f}, {left ? 0.5f : 1.0f, 1.0f});
        t->transform().setSizeDelta({-Style::gap, 0.0f});
        return Kit::label(t, size, colour);
    };
    auto dealerBand = band("DealerBand");
    b->m_textDealer = half(dealerBand, "DealerValue", true, Style::textTitle, Style::text);
    b->m_textInfoDealer = half(dealerBand, "DealerInfo", false, Style::textBody, Style::textMuted);
    // The dealer's row: the discard pile at the left, the shoe at the right, the hand between.
    b->m_lineDealer = band("DealerLine");
    // These two carry no field; buildCards() hands their names to the pile and the shoe, and fit()
    // places them at the ends of the dealer's row.
    band("Trash");
    band("Deck");
    auto infoBand = band("InfoBand");
    {
        auto t = infoBand->addChild("Info");
        Kit::fill(t);
        b->m_textInfo = Kit::label(t, Style::textTitle, Style::gold);
    }
    b->m_linePlayer = band("PlayerLine");
    // Each place's "card" child sizes the cards shown in it; fit() sets it.
    for (const char* place : {"DealerLine", "Trash", "Deck", "PlayerLine"})
        table->find(place)->addChild("card")->transform().setSizeDelta({kCardW, kCardH});
    auto playerBand = band("PlayerBand");
    b->m_textPlayer = half(playerBand, "PlayerValue", true, Style::textTitle, Style::text);
    b->m_textBank = half(playerBand, "Bank", false, Style::textBody, Style::gold);
    // The balance inside the bonus: its name, the amount, and the animated balance's place over it.
    auto balanceBand = band("BalanceBand");
    {
        auto caption = half(balanceBand, "BalanceCaption", true, Style::textBody, Style::textMuted);
        caption->setAlignment(Platform::BVLabel::Alignment::MiddleRight);
        caption->setText(b->text("slots.balance", "Balance"));
        b->m_textBalance = half(balanceBand, "Balance", false, Style::textBody, Style::text);
        b->m_textBalance->setAlignment(Platform::BVLabel::Alignment::MiddleLeft);
        auto placer = balanceBand->addChild("balance_placer");
        // The same right half and the same gap as the amount's label, so that the animated balance
        // covers the text it stands for.
        placer->transform().setAnchors({0.5f, 0.0f}, {1.0f, 1.0f});
        placer->transform().setSizeDelta({-Style::gap, 0.0f});
    }

    // The actions, four a row below the table (two a row beside it on a wide screen).
    auto bar = n->addChild("Actions");
    // Two rows high, since the eight actions stand four a row.
    Kit::bottomBand(bar, Style::touchMin * 2 + Style::gap, Style::padding, Style::padding);
    Kit::grid(bar, {96.0f, Style::touchMin}, Style::gap, 4);
    auto button = [&](const Platform::BVNodePtr& under, const char* name, const std::string& words) {
        auto node = under->addChild(name);
        Kit::prefer(node, 96.0f, Style::touchMin);
        auto btn = Kit::button(node, Kit::ButtonKind::Primary);
        auto l = node->addChild("Label");
        Kit::fill(l);
        Kit::label(l, Style::textBody)->setText(words);
        // Actions start hidden, and activeButtons() shows the ones a hand allows. The two answers
        // of the question are switched on again below, because their panel hides them as a whole.
        node->setActive(false);
        return btn;
    };
    b->m_btnGame = button(bar, "Game", b->text("slots.blackjack.game", "Deal"));
    b->m_btnNoGame = button(bar, "NoGame", b->text("slots.blackjack.no_game", "No game"));
    b->m_btnPlusCard = button(bar, "PlusCard", b->text("slots.blackjack.plus_card", "Hit"));
    b->m_btnStop = button(bar, "Stop", b->text("slots.blackjack.stop", "Stand"));
    b->m_btnPass = button(bar, "Pass", b->text("slots.blackjack.pass", "Surrender"));
    b->m_btnNewGame = button(bar, "NewGame", b->text("slots.blackjack.new_game", "Next hand"));
    b->m_btnExit = button(bar, "Exit", b->text("slots.blackjack.exit", "Take"));
    b->m_btnWin = button(bar, "Win", b->text("slots.blackjack.win", "Climb"));

    // The question covers the game until it is answered.
    auto scrim = n->addChild("PanelPass");
    // The negative insets carry the cover past the node's top and bottom by a bar's height each,
    // over the bars that the game's node leaves free.
    Kit::fill(scrim, 0.0f, -Style::barHeight, 0.0f, -Style::barHeight);
    Kit::backdrop(scrim, Style::background);
    auto panel = scrim->addChild("Box");
    Kit::place(panel, {0.5f, 0.5f}, {300.0f, 140.0f});
    Kit::backdrop(panel, Style::surface);
    auto q = panel->addChild("Question");
    Kit::topBand(q, Style::textBody * 2.0f, Style::padding, Style::padding);
    Kit::label(q, Style::textBody)->setText(b->text("slots.blackjack.pass_sure", "Give up half the stake?"));
    auto answers = panel->addChild("Answers");
    Kit::bottomBand(answers, Style::touchMin, Style::padding, Style::padding);
    Kit::row(answers, Style::gap, 0.0f, false);
    b->m_btnYes = button(answers, "Yes", b->text("slots.blackjack.yes", "Yes"));
    b->m_btnNo = button(answers, "No", b->text("slots.blackjack.no", "No"));
    b->m_btnYes->node()->setActive(true);
    b->m_btnNo->node()->setActive(true);
    b->m_panelPass = scrim;
    n->setActive(false);
    return b;
}

std::string BVVSlotBonusBlackjack::text(const std::string& key, const std::string& english) const
{
    return localizable(key, english);
}

// Runs once the controls are set: binds the buttons, builds the card models and views and ends
// hidden. A control that is missing is passed over.
void BVVSlotBonusBlackjack::onCreate()
{
    BVVSlotBonusBase::onCreate();
    // No games entry of its own: the frame's data updates are not followed.
    eventUnsign(BVES::eBonusDataUpdate, &BVVSlotBonusBase::onBonusDataUpdate);
    eventSign(BVES::eBonusContinue, &BVVSlotBonusBlackjack::onBonusContinue);
    // Looked up below the machine's root, inactive nodes included. It may stay null, and
    // levelShown() then falls back to the model.
    if (auto slot = m_slot.lock(); slot && slot->node())
        m_levels = slot->node()->componentInChildren<BVVSlotLevels>(true);
    // A click may come after the component is gone. The handlers hold a raw this and touch it only
    // while the token is alive.
    auto token = this->token();
    auto bind = [&](const std::shared_ptr<Platform::BVButton>& b, void (BVVSlotBonusBlackjack::*fn)()) {
        if (b)
            b->onClick.add([token, this, fn] {
                if (!token.expired())
                    (this->*fn)();
            });
    };
    bind(m_btnNoGame, &BVVSlotBonusBlackjack::onBtnNogame);
    bind(m_btnGame, &BVVSlotBonusBlackjack::onBtnGame);
    // Surrendering takes two presses: this button only opens the question, and its yes button
    // calls onBtnPass(), which posts the step.
    bind(m_btnPass, &BVVSlotBonusBlackjack::showPanelPass);
    bind(m_btnStop, &BVVSlotBonusBlackjack::onBtnStop);
    bind(m_btnPlusCard, &BVVSlotBonusBlackjack::onBtnPlusCard);
    bind(m_btnExit, &BVVSlotBonusBlackjack::onBtnExit);
    bind(m_btnNewGame, &BVVSlotBonusBlackjack::onBtnNewGame);
    bind(m_btnWin, &BVVSlotBonusBlackjack::onBtnWin);
    bind(m_btnYes, &BVVSlotBonusBlackjack::onBtnPass);
    bind(m_btnNo, &BVVSlotBonusBlackjack::hidePanelPass);
    hidePanelPass();
    buildCards();
    // Needs the balance label and the placer beside it, both made in build(); when it comes back
    // null, balanceShow() writes the plain text instead.
    m_animBalance = animBalanceOver(m_textBalance);
    logMsg("BVVSlotBonusBlackjack m_deck.cards().Count=" + std::to_string(m_deckM ? m_deckM->count() : 0));
    background(false);
    hide();
}

void BVVSlotBonusBlackjack::onRetire()
{
    // Undoes the sign-up made in onCreate(), before the base retires.
    eventUnsign(BVES::eBonusContinue, &BVVSlotBonusBlackjack::onBonusContinue);
    BVVSlotBonusBase::onRetire();
}

// Gives each call a name of its own, call1, call2 and so on, so that several can wait side by
// side. They stay unnamed to the callers, so they are dropped only all together, by cancelAll().
void BVVSlotBonusBlackjack::later(double seconds, std::function<void()> fn)
{
    after("call" + std::to_string(++m_calls), seconds, std::move(fn));
}

int32_t BVVSlotBonusBlackjack::level() const { return m_model ? m_model->levelCurrent() : 0; }

// The level as the machine's level display has it, which may differ from the model's while it
// still animates. The handlers that time their exit by it read it before take() can change the
// model's level.
int32_t BVVSlotBonusBlackjack::levelShown() const { return m_levels ? m_levels->levelCurrent() : level(); }

bool BVVSlotBonusBlackjack::isButtonOn(const std::shared_ptr<Platform::BVButton>& b) const
{
    return b && b->node() && b->node()->activeSelf();
}

// Reads a comma-separated list of card ids. Empty items are dropped, so \"12,,5\" gives 12 and 5,
// while 0 is kept because it stands for a face-down card. A missing node or attribute gives an
// empty list.
std::vector<int32_t> BVVSlotBonusBlackjack::ids(const Common::BVDataPtr& info, const char* name) const
{
    std::vector<int32_t> out;
    if (!info)
        return out;
    for (const auto& item : Common::BVCommon::stringToArray(info->attrStr(name).value_or(""), ","))
        if (!item.empty())
            out.push_back(Common::BVCommon::stringToInt(item));
    return out;
}

// Makes the shoe, the discard pile and the two hands, first as models and then as views over them.
// Without a table the pile and the shoe get no view, but the models still work and dealing goes
// on.
void BVVSlotBonusBlackjack::buildCards()
{
    namespace Card = Cards::Card;
    // The card views come from the current card pictures; a client that loaded none gets the
    // kit's own for as long as the bonus lives.
    if (!Card::BVVCardSpriteStorage::current())
        m_cardSprites = Card::BVVCardSpriteStorage::standard();
    auto table = node() ? node()->find("Table") : nullptr;
    m_deckM = BVMSlotBonusBlackjackDeck::deckBlackjack(m_deckLength);
    m_deckM->setId(2);
    // The backs are laid before the shoe's view is made, so that it has a stack to show from the
    // start.
    m_deckM->topUp();
    m_trashM = std::make_shared<Card::BVMCardTrash>();
    if (table) {
        m_trashV = Card::BVVCardTrash::trash(m_trashM, table, "Trash", true);
        m_deckV = BVVSlotBonusBlackjackDeck::deckBlackjack(m_deckM, table, "Deck", 39);
    }
    m_handDealerM = Card::BVMCardHand::hand();
    m_handDealerM->setId(101);
    // Neither hand is sorted: the cards stay in the order the script dealt them.
    m_handDealerM->m_sort = Card::BVMCardHand::CardSortNone;
    m_handPlayerM = Card::BVMCardHand::hand();
    m_handPlayerM->setId(1);
    m_handPlayerM->m_sort = Card::BVMCardHand::CardSortNone;
    const Cards::BVVLayoutOptions options{{"m_straight", 1}};
    m_handDealerV = BVVSlotBonusBlackjackHandLine::handDealer(m_lineDealer, m_handDealerM, table, options);
    m_handPlayerV = BVVSlotBonusBlackjackHandLine::handPlayer(m_linePlayer, m_handPlayerM, table, options);
}

// Keeps two records of a hand in step: the list of ids that handValue() counts, and the card model
// that the view follows. A refused id enters neither.
void BVVSlotBonusBlackjack::deal(std::vector<int32_t>& hand, const std::shared_ptr<Cards::Card::BVMCardHand>& to,
                                 int32_t id)
{
    auto card = m_deckM ? m_deckM->take(id) : nullptr;
    if (!card) {
        logErr("a card " + std::to_string(id) + " outside the deck is refused");
        return;
    }
    hand.push_back(id);
    // Moved, not listed anew, so that its view flies from the shoe into the hand's line.
    if (to)
        card->move(m_deckM, to);
    else
        m_deckM->cardDel(card);
    // The dealt card took a back off the stack; this puts one back for as long as the cards left
    // call for it.
    m_deckM->topUp();
}

// Common intake of an answer: logs it, keeps its info node for the fly-end methods and passes
// state and level to the model. An attribute the answer does not carry leaves the model's value
// alone. A failed request gives null and also clears m_dataLast, so the win of an earlier answer
// is not read again.
Common::BVDataPtr BVVSlotBonusBlackjack::take(const Common::BVDataPtr& answer, const char* what, bool withLevel)
{
    logMsg(std::string(what) + (answer ? answer->toString() : std::string("none")));
    auto info = infoOf(answer);
    if (!info)
        logErr(std::string(what) + " the answer has no info");
    m_dataLast = info;
    if (info && m_model) {
        if (auto state = info->attrStr("state"))
            m_model->stateScriptSet(*state);
        if (withLevel && info->isAttr("lvl"))
            m_model->levelCurrentSet(info->attrInt("lvl"));
    }
    // The end record reports the last hand's win (the replies' win is per hand, signed).
    if (info && info->attrLong("win") > 0)
        m_win = info->attrLong("win");
    return info;
}

// Opens the bonus and asks the script for the first hand. clearGame() comes before the timed call
// below, because it would cancel it.
void BVVSlotBonusBlackjack::bonusStart()
{
    show();
    clearGame();
    background(true);
    sound("bonus_loop");
    // The end record is built from m_win, so an amount from an earlier bonus must not carry over
    // into this one.
    m_win = 0;
    balanceWrite();
    later(1.0, [this] {
        if (m_animBalance)
            m_animBalance->clearAnim();
    });
    stepSend({{"bonus_act", "start"}}, [this](const Common::BVDataPtr& a) { onScriptStart(a); });
}

// The first answer does not pass through take(): only its info is used, and the model's state and
// level stay as they are.
void BVVSlotBonusBlackjack::onScriptStart(const Common::BVDataPtr& answer)
{
    logMsg("onScriptStart data =" + (answer ? answer->toString() : std::string("none")));
    eventSend(BVES::eLevelAnim, slotBox<int32_t>(level()));
    newGame(infoOf(answer));
}

// Starts a hand from its info, for the first hand and for each later one. The dealer's cards come
// after 0.2 seconds, the totals after 0.3 and the player's cards after 0.5. With no info the table
// stays empty and no action from the list is offered.
void BVVSlotBonusBlackjack::newGame(const Common::BVDataPtr& info)
{
    m_isShowWin = false;
    // Remembered as the mark of this hand; confirmIfSameHand() and the exits compare it with the
    // model's log id later.
    m_bonusLogId = m_model ? m_model->logId() : std::string();
    m_actions = info ? info->attrStr("actions").value_or("") : "";
    activeButtons();
    if (info && info->isAttr("bet"))
        m_bank = info->attrLong("bet") / 100;
    else
        m_bank = m_model ? m_model->bankCurrent() : 0;
    if (m_textBank)
        m_textBank->setText(BVMSlotUtil::points(m_bank, false));
    const auto dealer = ids(info, "hand_dealer"), player = ids(info, "hand_player");
    // The ids are captured by value, since the call runs after this method has returned.
    later(0.2, [this, dealer] {
        for (int32_t id : dealer)
            deal(m_handDealer, m_handDealerM, id);
        sound("card");
    });
    later(0.5, [this, player] {
        for (int32_t id : player)
            deal(m_handPlayer, m_handPlayerM, id);
        sound("card");
    });
    m_winState = "empty";
    // Set before the timed valueShow() runs, which reads both; a 0 makes it count the cards
    // instead.
    m_playerValue = info ? info->attrInt("value_player") : 0;
    m_dealerValue = info ? info->attrInt("value_dealer") : 0;
    later(0.3, [this] { valueShow(); });
    eventSend(BVES::eLevelSet, slotBox<int32_t>(level()));
}

// Shows each listed button exactly when its word stands in m_actions and hides it otherwise, so
// m_actions has to be set first.
void BVVSlotBonusBlackjack::activeButtons()
{
    const std::pair<std::shared_ptr<Platform::BVButton>, const char*> buttons[] = {
        {m_btnNoGame, "no_game"}, {m_btnGame, "game"},       {m_btnPass, "pass"},      {m_btnStop, "stop"},
        {m_btnPlusCard, "plus_card"}, {m_btnExit, "exit"}, {m_btnNewGame, "new_game"}};
    for (const auto& [b, word] : buttons)
        if (b && b->node())
            b->node()->setActive(has(m_actions, word));
    // This button goes by the level and not by the list. It is only ever switched on here;
    // hideButtons() takes it away.
    if (m_btnWin && m_btnWin->node() && level() < 7)
        m_btnWin->node()->setActive(true);
}

void BVVSlotBonusBlackjack::hideButtons()
{
    for (const auto& b : {m_btnNoGame, m_btnGame, m_btnPass, m_btnStop, m_btnPlusCard, m_btnExit, m_btnNewGame, m_btnWin})
        if (b && b->node())
            b->node()->setActive(false);
}

// Opens the question without sending anything. The answers become pressable only now, as
// hidePanelPass() locks them each time it closes the panel.
void BVVSlotBonusBlackjack::showPanelPass()
{
    if (m_panelPass)
        m_panelPass->setActive(true);
    for (const auto& b : {m_btnYes, m_btnNo})
        if (b)
            b->setInteractable(true);
}

void BVVSlotBonusBlackjack::hidePanelPass()
{
    if (m_panelPass)
        m_panelPass->setActive(false);
    for (const auto& b : {m_btnYes, m_btnNo})
        if (b)
            b->setInteractable(false);
}

void BVVSlotBonusBlackjack::onBtnNogame()
{
    logMsg("onBtnNogame");
    // Also cancels the timed calls, so a card still waiting to be dealt does not land on the
    // emptied table.
    clearGame();
    stepSend({{"bonus_act", "no_game"}}, [this](const Common::BVDataPtr& a) { onScriptNogame(a); });
}

void BVVSlotBonusBlackjack::onBtnGame()
{
    logMsg("onBtGame");
    // With the buttons gone no second step can be pressed while the answer is under way; a fly-end
    // method brings back those the answer allows.
    hideButtons();
    stepSend({{"bonus_act", "game"}}, [this](const Common::BVDataPtr& a) { onScriptGame(a); });
}

void BVVSlotBonusBlackjack::onBtnStop()
{
    logMsg("onBtnStop");
    if (m_textInfo)
        m_textInfo->setText(text("slots." + m_handle + ".draw", "Draw"));
    stepSend({{"bonus_act", "stop"}}, [this](const Common::BVDataPtr& a) { onScriptStop(a); });
}

void BVVSlotBonusBlackjack::onBtnPlusCard()
{
    logMsg("onBtnPlusCard");
    hideButtons();
    stepSend({{"bonus_act", "plus_card"}}, [this](const Common::BVDataPtr& a) { onScriptPluscard(a); });
}

void BVVSlotBonusBlackjack::onBtnExit()
{
    logMsg("onBtnExit!");
    hideButtons();
    stepSend({{"bonus_act", "exit"}}, [this](const Common::BVDataPtr& a) { onScriptExit(a); });
}

void BVVSlotBonusBlackjack::onBtnNewGame()
{
    logMsg("onBtnNewGame");
    // The old hand goes before the request is sent, and the answer deals onto an empty table.
    clearGame();
    stepSend({{"bonus_act", "new_game"}}, [this](const Common::BVDataPtr& a) { onScriptNewGame(a); });
}

void BVVSlotBonusBlackjack::onBtnPass()
{
    logMsg("onBtnPass");
    hidePanelPass();
    hideButtons();
    stepSend({{"bonus_act", "pass"}}, [this](const Common::BVDataPtr& a) { onScriptPass(a); });
}

void BVVSlotBonusBlackjack::onBtnWin()
{
    logMsg("onBtnWin");
    hideButtons();
    stepSend({{"bonus_act", "win"}}, [this](const Common::BVDataPtr& a) { onScriptWin(a); });
}

void BVVSlotBonusBlackjack::onScriptNewGame(const Common::BVDataPtr& answer)
{
    // False keeps the model's level as it is: this answer opens a hand and does not settle one.
    auto info = take(answer, "onScriptNewGame allData=", false);
    newGame(info);
}

// Plays out the answer to a deal. The dealer gets either one card at once or the rest of a full
// list in flight, and the player's further cards follow after that. The timed steps share the two
// queues, each step taking the card at the front.
void BVVSlotBonusBlackjack::onScriptGame(const Common::BVDataPtr& answer)
{
    auto info = take(answer, "onScriptGame allData=");
    m_actions = info ? info->attrStr("actions").value_or("") : "";
    m_dealerValue = info ? info->attrInt("value_dealer") : 0;
    m_playerValue = info ? info->attrInt("value_player") : 0;
    m_isAddPlayerCard = false;
    double t = 0.1;
    if (info && info->isAttr("next_card_dealer")) {
        deal(m_handDealer, m_handDealerM, info->attrInt("next_card_dealer"));
        sound("card");
        later(0.3, [this] {
            valueShow();
            flyCardToDealerEnd();
        });
    } else {
        auto dealer = ids(info, "hand_dealer");
        m_handDealerFly.clear();
        // The first two ids of the list are taken as already on the table, so only those from the
        // third on fly.
        for (size_t k = 2; k < dealer.size(); ++k)
            m_handDealerFly.push_back(std::to_string(dealer[k]));
        const size_t n = m_handDealerFly.size();
        for (size_t k = 0; k < n; ++k)
            later(0.1 + 0.5 * static_cast<double>(k), [this] { flyCardToDealer(); });
        // Cards start half a second apart, and the end step takes the slot after the last one: a
        // dealer's list of four ids flies two cards at 0.1 and 0.6 and ends at 1.1.
        t = 0.1 + 0.5 * static_cast<double>(n);
        if (n > 0)
            later(t, [this] { flyCardToDealerEnd(); });
    }
    auto player = ids(info, "hand_player");
    // A list of at most one card brings nothing new for the player, and the dealer's end step then
    // finishes the hand.
    if (player.size() <= 1)
        return;
    m_handPlayerFly.clear();
    for (size_t k = 1; k < player.size(); ++k)
        m_handPlayerFly.push_back(std::to_string(player[k]));
    // Set before any timed call can run, so that flyCardToDealerEnd() already knows that player
    // cards follow and leaves the finish to flyCardToPlayerEnd().
    m_isAddPlayerCard = true;
    // The player's cards wait 0.7 after the dealer's end: with that end at 1.1 and two cards to
    // fly, they start at 1.8 and 2.3, and the finish comes at 2.8.
    t += 0.7;
    const size_t n = m_handPlayerFly.size();
    for (size_t k = 0; k < n; ++k)
        later(t + 0.5 * static_cast<double>(k), [this] { flyCardToPlayer(); });
    later(t + 0.5 * static_cast<double>(n), [this] { flyCardToPlayerEnd(); });
}

// The answer brings at most one card. When it brings none, or the request failed, the queue is
// empty and the flight does nothing, but the end step still runs and refreshes totals and buttons.
void BVVSlotBonusBlackjack::onScriptPluscard(const Common::BVDataPtr& answer)
{
    auto info = take(answer, "onScriptPluscard allData=");
    m_actions = info ? info->attrStr("actions").value_or("") : "";
    m_playerValue = info ? info->attrInt("value_player") : 0;
    m_dealerValue = info ? info->attrInt("value_dealer") : 0;
    m_handPlayerFly.clear();
    if (info && info->isAttr("next_card_player"))
        m_handPlayerFly.push_back(info->attrStr("next_card_player").value_or(""));
    m_isAddPlayerCard = true;
    flyCardToPlayer();
    later(0.4, [this] { flyCardToPlayerEnd(); });
}

// Sends the turn only while the model still has the log id this hand began with; once the model
// has moved on to another, nothing is sent.
void BVVSlotBonusBlackjack::confirmIfSameHand()
{
    if (m_model && m_bonusLogId == m_model->logId())
        m_model->sendTurnMakeAfterGame();
}

void BVVSlotBonusBlackjack::onScriptStop(const Common::BVDataPtr& answer)
{
    take(answer, "onScriptStop allData=");
    m_actions.clear();
    // When the machine has already moved on there is no turn to send and no reason to wait.
    // Otherwise the exit follows 0.8 seconds after the turn is sent.
    if (!m_model || m_bonusLogId != m_model->logId()) {
        bonusExit();
        return;
    }
    m_model->sendTurnMakeAfterGame();
    later(0.8, [this] { bonusExit(); });
}

void BVVSlotBonusBlackjack::onScriptExit(const Common::BVDataPtr& answer)
{
    auto info = take(answer, "onScriptExit allData=");
    // Leaving must give the machine back its spin state. An answer that names a state has had it
    // set by take(); without one, or after a failed request, it is set here.
    if (m_model && !(info && info->isAttr("state")))
        m_model->stateScriptSet("spin");
    m_actions.clear();
    if (!m_model || m_bonusLogId != m_model->logId()) {
        bonusExit();
        return;
    }
    m_model->sendTurnMakeAfterGame();
    later(0.75, [this] { bonusExit(); });
}

void BVVSlotBonusBlackjack::onScriptNogame(const Common::BVDataPtr& answer)
{
    // Read before take() can change the model's level, so the wait fits the level the player was
    // looking at: level 4 on show waits 1.14 seconds, and bonusExit() adds its own 0.4.
    const int32_t shown = levelShown();
    take(answer, "onScriptGame allData=");
    m_actions.clear();
    eventSend(BVES::eLevelAnim, slotBox<int32_t>(level()));
    if (m_textInfo)
        m_textInfo->setText(text("slots." + m_handle + ".game_canceled", "Game cancelled"));
    confirmIfSameHand();
    later(exitDelayCalc(shown), [this] { bonusExit(); });
}

void BVVSlotBonusBlackjack::onScriptPass(const Common::BVDataPtr& answer)
{
    const int32_t shown = levelShown();
    take(answer, "onScriptPass allData=");
    m_actions.clear();
    eventSend(BVES::eLevelAnim, slotBox<int32_t>(level()));
    if (m_textInfo)
        m_textInfo->setText(text("slots." + m_handle + ".player_half_lost", "Half the stake is lost"));
    confirmIfSameHand();
    later(exitDelayCalc(shown), [this] { bonusExit(); });
}

void BVVSlotBonusBlackjack::onScriptWin(const Common::BVDataPtr& answer)
{
    auto info = take(answer, "onScriptWin allData=");
    eventSend(BVES::eLevelAnim, slotBox<int32_t>(level()));
    // Set before sendContinue(), because onBonusContinue() reads the actions to choose what to do.
    m_actions = info ? info->attrStr("actions").value_or("") : "";
    confirmIfSameHand();
    sendContinue();
    later(1.0, [this] { activeButtons(); });
}

// Deals the card at the front of the queue and does nothing when the queue is empty. The running
// total follows 0.2 seconds later, when the card is on its way.
void BVVSlotBonusBlackjack::flyCardToDealer()
{
    if (m_handDealerFly.empty())
        return;
    deal(m_handDealer, m_handDealerM, Common::BVCommon::stringToInt(m_handDealerFly.front()));
    m_handDealerFly.pop_front();
    sound("card");
    later(0.2, [this] { valueDealerShow(); });
}

void BVVSlotBonusBlackjack::flyCardToPlayer()
{
    if (m_handPlayerFly.empty())
        return;
    deal(m_handPlayer, m_handPlayerM, Common::BVCommon::stringToInt(m_handPlayerFly.front()));
    m_handPlayerFly.pop_front();
    sound("card");
    later(0.2, [this] { valuePlayerShow(); });
}

// Ends the dealer's flight. When player cards follow, it writes only the dealer's total and a
// bust; the buttons, the win and the continue event then come from flyCardToPlayerEnd(), which
// would otherwise repeat them.
void BVVSlotBonusBlackjack::flyCardToDealerEnd()
{
    const bool lastWon = m_dataLast && m_dataLast->attrLong("win") > 0;
    if (!m_isAddPlayerCard)
        activeButtons();
    if (m_textDealer)
        m_textDealer->setText(std::to_string(m_dealerValue));
    if (!m_isAddPlayerCard && (has(m_actions, "new_game") || lastWon)) {
        if (m_textPlayer)
            m_textPlayer->setText(std::to_string(m_playerValue));
        later(0.3, [this] { showWin(); });
    }
    if (m_dealerValue > 21 && m_textInfoDealer)
        m_textInfoDealer->setText(text("slots." + m_handle + ".bust", "Bust"));
    if (!m_isAddPlayerCard)
        sendContinue();
}

// Settles the hand after the player's last card. A model state of spin means that the script has
// ended the bonus: equal totals up to 21 are a draw, anything else a loss, and the game then
// leaves by itself. In another state a negative win shows a loss and the game stays open.
void BVVSlotBonusBlackjack::flyCardToPlayerEnd()
{
    valueShow();
    activeButtons();
    const bool spin = m_model && m_model->isStateScriptSpin();
    const int64_t win = m_dataLast ? m_dataLast->attrLong("win") : 0;
    if (has(m_actions, "new_game") || level() == 7)
        sendContinue();
    // With 19 against 19 this is a draw; with 23 against 23 the limit of 21 sends the hand to the
    // loss below.
    if (spin && m_dealerValue == m_playerValue && m_playerValue <= 21) {
        sound("bonus_loop_stop");
        if (m_textInfo)
            m_textInfo->setText(text("slots." + m_handle + ".draw", "Draw"));
        sendContinue();
    } else if (spin || win < 0) {
        sound("bonus_lose");
        sound("bonus_loop_stop");
        if (m_textInfo)
            m_textInfo->setText(text("slots." + m_handle + ".player_lost", "You lost"));
        sendContinue();
    }
    // Replaces the plain loss text written above: a player total of 24 ends as two lines, bust and
    // lost.
    if (spin && m_playerValue > 21 && m_textInfo)
        m_textInfo->setText(text("slots." + m_handle + ".bust", "Bust") + "\n" +
                            text("slots." + m_handle + ".player_lost", "You lost"));
    if (spin) {
        // Read before the levels are sent down, since it times both steps. With 4 on show the
        // levels go at 0.8, the exit begins at 1.94 and the game hides 0.4 after that.
        const int32_t shown = levelShown();
        if (shown <= 1)
            levelsToFirst();
        else
            later(0.8, [this] { levelsToFirst(); });
        confirmIfSameHand();
        later(endDelay(shown), [this] { bonusExit(); });
    }
    if (has(m_actions, "new_game") || win > 0)
        later(0.3, [this] { showWin(); });
}

// Prefers the script's totals and counts the cards itself only where the script gave none, that is
// a value below 1.
void BVVSlotBonusBlackjack::valueShow()
{
    if (m_textDealer)
        m_textDealer->setText(std::to_string(m_dealerValue >= 1 ? m_dealerValue : handValue(m_handDealer)));
    if (m_textPlayer)
        m_textPlayer->setText(std::to_string(m_playerValue >= 1 ? m_playerValue : handValue(m_handPlayer)));
}

// Counts the cards on the table rather than using m_playerValue, which holds the answer's final
// total while cards are still in flight.
void BVVSlotBonusBlackjack::valuePlayerShow()
{
    if (m_textPlayer)
        m_textPlayer->setText(std::to_string(handValue(m_handPlayer)));
}

void BVVSlotBonusBlackjack::valueDealerShow()
{
    if (m_textDealer)
        m_textDealer->setText(std::to_string(handValue(m_handDealer)));
}

void BVVSlotBonusBlackjack::showWin()
{
    // Both fly-end methods can ask for this, so it works once a hand; newGame() clears the flag.
    if (m_isShowWin)
        return;
    m_isShowWin = true;
    sound("bonus_win");
    if (level() == 7)
        sound("bonus_loop_stop");
    m_winState = "win";
    if (m_textInfo)
        m_textInfo->setText(text("slots." + m_handle + ".player_won", "You won"));
    eventSend(BVES::eLevelAnim, slotBox<int32_t>(level()));
}

void BVVSlotBonusBlackjack::sendContinue() { eventSend(BVES::eBonusContinue, slotBox<int32_t>(m_id)); }

// Every game hears this event, so one with another id, or one that comes while this game is
// closed, is passed over.
void BVVSlotBonusBlackjack::onBonusContinue(const Common::BVEventPtr& e)
{
    if (slotUnbox<int32_t>(e ? e->m_data : nullptr) != m_id || !isOpen())
        return;
    if (level() == 7) {
        if (m_model)
            m_model->sendTurnMakeAfterGame();
        // The top level leads to the jackpot game. The delay leaves room for the balance step,
        // which runs after 1.5 seconds and would be lost to the cancelAll() in
        // moveToJackpotGame().
        later(2.5, [this] { moveToJackpotGame(); });
    } else if (has(m_actions, "new_game") || has(m_actions, "exit")) {
        if (m_model)
            m_model->sendTurnMakeAfterGame();
    }
    auto services = BVAdapterServices::current();
    auto session = services ? services->session.lock() : nullptr;
    // The balance as it stands now; balanceShow() compares it with the one 1.5 seconds later to
    // see whether a win was credited meanwhile.
    m_prevBalance = session ? session->balance() : 0;
    after("balanceShow", 1.5, [this] { balanceShow(); });
    logMsg("onBonusContinue");
}

// Compares the session's balance with the one kept in onBonusContinue(). Without a session both
// are 0, which counts as no rise, and the text is written plainly.
void BVVSlotBonusBlackjack::balanceShow()
{
    auto services = BVAdapterServices::current();
    auto session = services ? services->session.lock() : nullptr;
    const int64_t now = session ? session->balance() : 0;
    logMsg("balanceShow m_prevBalance=" + std::to_string(m_prevBalance) + " balance=" + std::to_string(now));
    // The animated balance writes a rise as it plays; without it, or for a fall, the text is
    // written here.
    if (now > m_prevBalance)
        eventSend(BVES::eBalanceFromServerShow, slotBox<std::string>("big"));
    if (!m_animBalance || now <= m_prevBalance)
        balanceWrite();
}

void BVVSlotBonusBlackjack::balanceWrite()
{
    if (m_textBalance)
        m_textBalance->setText(BVMSlotUtil::points(m_model ? m_model->balance() : int64_t(0), true));
}

// Sends the model's level as it stands when this runs; the drop itself was made when take() stored
// the level of the answer.
void BVVSlotBonusBlackjack::levelsToFirst() { eventSend(BVES::eLevelAnim, slotBox<int32_t>(level())); }

void BVVSlotBonusBlackjack::moveToJackpotGame()
{
    // First of all, so that no waiting step of this game runs once the next one has started.
    cancelAll();
    sound("bonus_loop_stop");
    if (m_model) {
        // The model has to name the new bonus and its state before the start event goes out, so
        // that whoever handles the event finds them there.
        m_model->bonusIdSet(BVMSlotModel::BONUS_TYPE_JACKPOT_WHEEL_RORIDU);
        m_model->stateScriptSet("bonus");
    }
    sound("bonus_in_31");
    // Closed before the new bonus starts, so a late continue event no longer moves this game.
    closed();
    eventSend(BVES::eBonusStart, slotBox<int32_t>(BVMSlotModel::BONUS_TYPE_JACKPOT_WHEEL_RORIDU));
    hide();
    background(false);
}

// Clears the table at once and hides the game 0.4 seconds later. A second call within that time
// cancels the first hide through clearGame() and sets a new one, so only one end record goes out.
void BVVSlotBonusBlackjack::bonusExit()
{
    sound("bonus_loop_stop");
    clearGame();
    later(0.4, [this] { hideGame(); });
}

void BVVSlotBonusBlackjack::hideGame()
{
    hide();
    background(false);
    cancelAll();
    closed();
    // The machine's end line tells what the table credits for the bonus.
    if (m_model)
        m_model->bonusWinSet(m_win > 0 ? m_win : 0);
    eventSend(BVES::eBonusEnd, std::make_shared<BVMSlotBonusOrGambleResult>(m_id, resultWin()));
}

// Empties hands, queues and texts, hides the buttons and cancels every timed call, the balance
// step included. The balance text is left out, as it stays valid between hands. m_actions and
// m_dataLast keep their values until the next answer.
void BVVSlotBonusBlackjack::clearGame()
{
    m_handDealer.clear();
    m_handPlayer.clear();
    m_handDealerFly.clear();
    m_handPlayerFly.clear();
    // The cards leave the hands; their views fade out and go.
    for (const auto& h : {m_handDealerM, m_handPlayerM})
        if (h)
            h->clean();
    for (const auto& t : {m_textDealer, m_textPlayer, m_textInfo, m_textInfoDealer, m_textBank})
        if (t)
            t->setText("");
    hideButtons();
    cancelAll();
}

// Called over and over while the scene runs; fit() returns at once as long as the size has not
// changed.
void BVVSlotBonusBlackjack::sceneUpdate() { fit(); }

void BVVSlotBonusBlackjack::fit()
{
    auto n = node();
    if (!n)
        return;
    const auto r = n->localRect();
    // Changes under half a unit in both directions count as none, so rounding does not lay the
    // table out again.
    if (std::abs(r.width - m_fitWidth) < 0.5f && std::abs(r.height - m_fitHeight) < 0.5f)
        return;
    m_fitWidth = r.width;
    m_fitHeight = r.height;
    auto table = n->find("Table");
    auto bar = n->find("Actions");
    if (!table || !bar)
        return;
    // Wide means more than 1.2 times the height: 1000 by 800 is wide (the limit is 960), 900 by
    // 800 is not.
    const bool wide = r.width > r.height * 1.2f;
    auto grid = bar->component<Platform::BVGridLayoutGroup>();
    // The two button columns with the gap between them and a padding on either side; the table
    // keeps this much free at its right.
    const float actionsWidth = 96.0f * 2 + Style::gap + Style::padding * 2;
    if (wide) {
        // Two a row at the right, the table left of them.
        auto& t = bar->transform();
        t.setAnchors({1.0f, 0.5f}, {1.0f, 0.5f});
        t.setPivot({1.0f, 0.5f});
        t.setSizeDelta({96.0f * 2 + Style::gap, Style::touchMin * 4 + Style::gap * 3});
        t.setAnchoredPosition({-Style::padding, 0.0f});
        if (grid)
            grid->columns = 2;
        Kit::fill(table, Style::padding, Style::padding, actionsWidth, Style::padding);
    } else {
        Kit::bottomBand(bar, Style::touchMin * 2 + Style::gap, Style::padding, Style::padding);
        if (grid) {
            grid->columns = 4;
            // Four cells and three gaps share the width inside the paddings, each cell held
            // between 80 and 160.
            grid->cellSize = {std::clamp((r.width - Style::padding * 2 - Style::gap * 3) / 4.0f, 80.0f, 160.0f),
                              Style::touchMin};
        }
        Kit::fill(table, Style::padding, Style::touchMin * 2 + Style::gap + Style::padding * 2, Style::padding, Style::padding);
    }
    // Four text bands and two card lines in the table's height.
    const float height = r.height - (wide ? Style::padding * 2 : Style::touchMin * 2 + Style::gap + Style::padding * 3);
    const float text = Style::textTitle * 1.4f;
    // Across, the dealer's row holds the pile, the shoe with its backs and between them a line
    // of at least two cards side by side: about 7.3 card widths.
    const float width = r.width - (wide ? Style::padding + actionsWidth : Style::padding * 2);
    // The divisor is 2 * (1 + 1.52) + 2.2 = 7.24 card widths, and dividing by the ratio turns a
    // width into a height: 362 free units give cards 50 wide and 70 high.
    const float byWidth = (width - Style::gap * 2) / (2.0f * (1.0f + kShoeReach) + 2.2f) / kCardRatio;
    // The smaller of the height's and the width's limit, held between 44 and 120. The six bands
    // have five gaps between them.
    m_cardH = std::clamp(std::min((height - text * 4 - Style::gap * 5) / 2.0f, byWidth), 44.0f, 120.0f);
    // The stack stands in the middle of the table's height.
    float top = std::max(0.0f, (height - text * 4 - m_cardH * 2 - Style::gap * 5) / 2.0f);
    const float cardW = std::floor(m_cardH * kCardRatio);
    // The shoe's place is one card; its backs run on to its right.
    const float side = cardW * (1.0f + kShoeReach) + Style::gap;
    for (const char* name : {"DealerBand", "DealerLine", "InfoBand", "PlayerLine", "PlayerBand", "BalanceBand"}) {
        const bool line = std::string(name).find("Line") != std::string::npos;
        if (auto b = table->find(name))
            Kit::topBand(b, line ? m_cardH : text, top, line ? side : 0.0f);
        // The pile and the shoe share the dealer line's top, so they are placed before top moves
        // on to the next band.
        if (std::string(name) == "DealerLine") {
            if (auto trash = table->find("Trash"))
                Kit::place(trash, {0.0f, 1.0f}, {cardW, m_cardH}, {0.0f, -top});
            if (auto deck = table->find("Deck"))
                Kit::place(deck, {1.0f, 1.0f}, {cardW, m_cardH}, {-cardW * kShoeReach, -top});
        }
        top += (line ? m_cardH : text) + Style::gap;
    }
    for (const char* place : {"DealerLine", "Trash", "Deck", "PlayerLine"})
        if (auto p = table->find(place))
            if (auto card = p->find("card"))
                card->transform().setSizeDelta({cardW, m_cardH});
    // Last, because the views take their new size from the card places set just above.
    relayCards();
}

void BVVSlotBonusBlackjack::relayCards()
{
    // The places changed size: every card view takes the new card size at once.
    if (m_deckV) {
        const auto spot = m_deckV->cardTemplate();
        // The shoe holds its views weakly. One that is gone is passed over, but its index still
        // counts, so the others keep their places in the stack.
        for (size_t i = 0; i < m_deckV->m_cardViews.size(); ++i)
            if (auto v = m_deckV->m_cardViews[i].lock(); v && v->node() && spot) {
                const auto size = Cards::sizeOf(spot), own = Cards::sizeOf(v->node());
                // Each back lies a twenty-fifth of a card further right. The 39th, at index 38,
                // stands 38 / 25 = 1.52 card widths out, which is kShoeReach; a change to this
                // step has to be made there too.
                v->node()->transform().setAnchoredPosition({static_cast<float>(i) * size.x / 25.0f, 0.0f});
                if (own.x > 0 && own.y > 0)
                    v->node()->transform().setLocalScale({size.x / own.x, size.y / own.y});
            }
    }
    for (const auto& h : {m_handDealerV, m_handPlayerV})
        if (h)
            h->displayCards(0.0f);
}

} // namespace BV::Game::Slots
