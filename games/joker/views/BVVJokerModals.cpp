/*
 * Builds the own seat's four answer windows (bid, trump, leading joker, later joker) and turns
 * their touches into calls on the seat model. The templates set the components' labels and buttons
 * and bind the touches; onAwake fills in the texts. The seat comes as the window's m_data and is
 * looked up again at each answer. The bid and trump windows send only while the game is still in
 * the matching state, and an answer closes its window whether or not it was sent.
 */
#include "games/joker/views/BVVJokerModals.h"

#include "game/views/BVVBidWindowParts.h"
#include "game/views/BVVGameModalParts.h"

#include "games/joker/BVMJoker.h"

#include "core/BVCommon.h"

#include <array>

namespace BV::Game::Joker::Modal {

using namespace BV::Game::ModalParts;

namespace {
constexpr float kPictureDim = 0.4f;
// The pictures from the first to the fourth show spades, clubs, diamonds, hearts: the
// server's suits 4, 3, 2, 1.
constexpr std::array<int32_t, 4> kPictureSuit = {4, 3, 2, 1};

// The bid window keeps its numbers in its labels, so they are read back from the text; a missing
// label counts as 0.
int32_t readInt(const std::shared_ptr<BVLabel>& label)
{
    return label ? BV::Common::BVCommon::stringToInt(label->text()) : 0;
}

// Empty data or an object of another type gives null, which callers must allow for.
BVMJokerPlaceMy* seatOf(const BV::Common::BVObjectPtr& data)
{
    return dynamic_cast<BVMJokerPlaceMy*>(data.get());
}

// A null seat, or one without a game, reads as stateNone. Callers compare with stateAuction or
// stateDeal and use the seat only on a match, which is their null check too.
int32_t stateOf(const BVMJokerPlaceMy* seat)
{
    return seat && seat->m_gameJoker ? seat->m_gameJoker->m_state : BVMJoker::stateNone;
}
// ---- Templates

// The card suit's picture on a button; it takes no touches.
std::shared_ptr<Platform::BVImageGraphic> suitIcon(const std::shared_ptr<BVButton>& b, const char* suit)
{
    auto icon = b->node()->addChild("Icon");
    Kit::place(icon, {0.5f, 0.5f}, {Style::buttonHeight * 0.6f, Style::buttonHeight * 0.6f});
    auto image = Kit::image(icon, std::string("card_suit_") + suit, Platform::BVColor{});
    image->setRaycastTarget(false);
    return image;
}

BVNodePtr betTemplate()
{
    auto f = frame(BVVJokerBet::ClassName);
    auto m = f.root->addComponent<BVVJokerBet>();
    m->m_title = line(f.panel, "Title", Style::textTitle, Style::text);
    bidStepper(f, m.get());
    // A row of n buttons loses n - 1 gaps from the panel's inner width: one gap here, three for
    // the four suits, four for the five joker buttons.
    const float half = (Style::contentWidth - 2.0f * Style::padding - Style::gap) / 2.0f;
    auto answers = row(f.panel, "Buttons");
    m->m_buttonPassLabel = button<BVVJokerBet>(answers, "Pass", half, Kit::ButtonKind::Secondary, f.root,
                                               &BVVJokerBet::onButtonPassTouch, &m->m_buttonPass);
    m->m_buttonBetLabel = button<BVVJokerBet>(answers, "Bet", half, Kit::ButtonKind::Primary, f.root,
                                              &BVVJokerBet::onButtonBetTouch, &m->m_buttonBet);
    m->timerLabel = line(f.panel, "Timer", Style::textSmall, Style::textMuted);
    return f.root;
}

BVNodePtr trumpTemplate()
{
    auto f = frame(BVVJokerTrump::ClassName);
    auto m = f.root->addComponent<BVVJokerTrump>();
    m->m_title = line(f.panel, "Title", Style::textTitle, Style::text);
    const float quarter = (Style::contentWidth - 2.0f * Style::padding - 3.0f * Style::gap) / 4.0f;
    auto suits = row(f.panel, "Suits");
    using Press = void (BVVJokerTrump::*)();
    // The order sets each picture's index in m_imageSuit, and chooseSuit reads kPictureSuit by the
    // same index: picture 1, clubs, is suit 3. Reordering one list alone would light one suit and
    // send another.
    const std::array<std::pair<const char*, Press>, 4> pictures{{{"spades", &BVVJokerTrump::onButtonSuit1Touch},
                                                                 {"clubs", &BVVJokerTrump::onButtonSuit2Touch},
                                                                 {"diamonds", &BVVJokerTrump::onButtonSuit3Touch},
                                                                 {"hearts", &BVVJokerTrump::onButtonSuit4Touch}}};
    for (size_t i = 0; i < pictures.size(); ++i) {
        std::shared_ptr<BVButton> b;
        button<BVVJokerTrump>(suits, ("Suit" + std::to_string(i + 1)).c_str(), quarter, Kit::ButtonKind::Secondary,
                              f.root, pictures[i].second, &b);
        auto icon = b->node()->addChild("Icon");
        Kit::place(icon, {0.5f, 0.5f}, {Style::buttonHeight * 0.7f, Style::buttonHeight * 0.7f});
        m->m_imageSuit[i] = suitIcon(b, pictures[i].first);
    }
    auto answers = row(f.panel, "Buttons");
    const float half = (Style::contentWidth - 2.0f * Style::padding - Style::gap) / 2.0f;
    m->m_buttonPassLabel = button<BVVJokerTrump>(answers, "Pass", half, Kit::ButtonKind::Secondary, f.root,
                                                 &BVVJokerTrump::onButtonPassTouch, &m->m_buttonPass);
    m->m_buttonBetLabel = button<BVVJokerTrump>(answers, "Bet", half, Kit::ButtonKind::Primary, f.root,
                                                &BVVJokerTrump::onButtonBetTouch, &m->m_buttonBet);
    m->timerLabel = line(f.panel, "Timer", Style::textSmall, Style::textMuted);
    return f.root;
}

// The joker window: take the trick (top) or give it (bottom) when the joker leads; the high and
// low rows name the suit it asks for. A joker played later only takes or gives.
BVNodePtr jokerTemplate(const char* name, bool leads)
{
    auto f = frame(name);
    // BVVJokerAdd is a BVVJokerJoker, so one pointer serves both windows and the touches are bound
    // through the base class.
    std::shared_ptr<BVVJokerJoker> m;
    if (leads)
        m = f.root->addComponent<BVVJokerJoker>();
    else
        m = f.root->addComponent<BVVJokerAdd>();
    m->m_title = line(f.panel, "Title", Style::textTitle, Style::text);
    const float half = (Style::contentWidth - 2.0f * Style::padding - Style::gap) / 2.0f;
    std::shared_ptr<BVButton> unused;
    auto top = row(f.panel, "TopBottom");
    m->m_buttonTopLabel = button<BVVJokerJoker>(top, "Top", half, Kit::ButtonKind::Primary, f.root,
                                                &BVVJokerJoker::onJokerTopTouch, &unused);
    m->m_buttonBottomLabel = button<BVVJokerJoker>(top, "Bottom", half, Kit::ButtonKind::Secondary, f.root,
                                                   &BVVJokerJoker::onJokerBottomTouch, &unused);
    if (leads) {
        using Press = void (BVVJokerJoker::*)();
        const float fifth = (Style::contentWidth - 2.0f * Style::padding - 4.0f * Style::gap) / 5.0f;
        // Builds a title and a row of five buttons. Presses must follow the order of names: entry
        // 0 is the trump button, whose label is handed out for onAwake to fill; the others get
        // pictures, so i = 1 takes suits[0], spades.
        auto suitRow = [&](const char* rowName, const char* title, std::shared_ptr<BVLabel>* titleLabel,
                           std::shared_ptr<BVLabel>* trumpLabel, const std::array<Press, 5>& presses) {
            *titleLabel = line(f.panel, title, Style::textSmall, Style::textMuted);
            auto r = row(f.panel, rowName);
            const char* names[] = {"Trump", "Spades", "Clubs", "Diamonds", "Hearts"};
            const char* suits[] = {"spades", "clubs", "diamonds", "hearts"};
            for (size_t i = 0; i < presses.size(); ++i) {
                std::shared_ptr<BVButton> last;
                auto label = button<BVVJokerJoker>(r, names[i], fifth, Kit::ButtonKind::Secondary, f.root, presses[i],
                                                   &last);
                if (i == 0)
                    *trumpLabel = label;
                else
                    suitIcon(last, suits[i - 1]);
            }
        };
        suitRow("High", "HighTitle", &m->m_titleHigh, &m->m_buttonHighLabel,
                {&BVVJokerJoker::onJokerHighTrumpTouch, &BVVJokerJoker::onJokerHighSpadeTouch,
                 &BVVJokerJoker::onJokerHighClubTouch, &BVVJokerJoker::onJokerHighDiamondTouch,
                 &BVVJokerJoker::onJokerHighHeartTouch});
        suitRow("Low", "LowTitle", &m->m_titleLow, &m->m_buttonLowLabel,
                {&BVVJokerJoker::onJokerLowTrumpTouch, &BVVJokerJoker::onJokerLowSpadeTouch,
                 &BVVJokerJoker::onJokerLowClubTouch, &BVVJokerJoker::onJokerLowDiamondTouch,
                 &BVVJokerJoker::onJokerLowHeartTouch});
    }
    m->timerLabel = line(f.panel, "Timer", Style::textSmall, Style::textMuted);
    return f.root;
}

// The first call in a library adds the builder under the window's class name; later calls get the
// same template back. The builder is a plain function pointer, so a lambda passed here cannot
// capture.
Platform::BVTemplatePtr registered(const char* name, BVNodePtr (*build)())
{
    auto& lib = Platform::BVTemplateLibrary::current();
    if (auto t = lib.get(name))
        return t;
    return lib.add(name, build);
}
} // namespace

// Called for the registering alone; the table view fetches the templates through the same methods
// when it is built.
void BVVJokerModalTemplates::registerAll()
{
    bet();
    trump();
    joker();
    jokerAdd();
}

Platform::BVTemplatePtr BVVJokerModalTemplates::bet()
{
    return registered(BVVJokerBet::ClassName, betTemplate);
}

Platform::BVTemplatePtr BVVJokerModalTemplates::trump()
{
    return registered(BVVJokerTrump::ClassName, trumpTemplate);
}

Platform::BVTemplatePtr BVVJokerModalTemplates::joker()
{
    return registered(BVVJokerJoker::ClassName, [] { return jokerTemplate(BVVJokerJoker::ClassName, true); });
}

Platform::BVTemplatePtr BVVJokerModalTemplates::jokerAdd()
{
    return registered(BVVJokerAdd::ClassName, [] { return jokerTemplate(BVVJokerAdd::ClassName, false); });
}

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
    // Reached only if no offer has come yet. The labels are the only store of the bid and its
    // shown bounds, so zeros written after update would wipe the offer.
    setText(m_betMin, "0");
    setText(m_betMax, "0");
    setText(m_bet, "0");
}

// Stepping can land on a forbidden number inside the range: with 0 to 4 offered and 2 forbidden, 2
// can be stepped over, but Bet is not shown there. Pass stands for a bid of 0, so it goes when 0
// is the forbidden one.
void BVVJokerBet::showButtons(int32_t bid, int32_t lowest, int32_t highest)
{
    enableStep(m_buttonMinus, bid - 1 >= lowest);
    enableStep(m_buttonPlus, bid + 1 <= highest);
    showButton(m_buttonBet, bid != m_betForbidden);
    showButton(m_buttonPass, m_betForbidden != 0);
}

// A forbidden number at either end is cut off the shown range; one in the middle leaves it whole.
// Of 0 to 5 offered, forbidden 0 shows 1 to 5 and starts at 1, forbidden 5 shows 0 to 4 and starts
// at 0, forbidden 3 shows 0 to 5 and starts at 0.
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
    // With 0 to 4 shown, a bid of 3 becomes 4 and the plus step is then disabled, as 5 is above
    // the bound.
    const int32_t bid = bet() + 1;
    if (bid > betMax())
        return;
    setText(m_bet, std::to_string(bid));
    showButtons(bid, betMin(), betMax());
}

void BVVJokerBet::onButtonBetTouch()
{
    // If the game has left the auction while the window was open, nothing is sent and the window
    // just closes.
    auto* s = seat();
    if (stateOf(s) == BVMJoker::stateAuction)
        s->bet(0.0f, bet());
    hideModal();
}

void BVVJokerBet::onButtonPassTouch()
{
    auto* s = seat();
    // A pass is a bid of 0. When 0 is forbidden the Pass button is not shown, but onTimer still
    // comes through here, and 1 goes out instead.
    if (stateOf(s) == BVMJoker::stateAuction)
        s->bet(0.0f, m_betForbidden == 0 ? 1 : 0);
    hideModal();
}

void BVVJokerBet::onTimer()
{
    // The timer answers as Pass does, whatever bid is on show; a bid stepped to but not sent is
    // lost.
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

// The argument is the picture's 0-based place, not the suit: place 0 gives suit 4, place 3 gives
// suit 1. A place past the end keeps the earlier choice.
void BVVJokerTrump::chooseSuit(size_t picture)
{
    if (picture >= kPictureSuit.size())
        return;
    m_suit = kPictureSuit[picture];
    for (size_t i = 0; i < m_imageSuit.size(); ++i)
        if (m_imageSuit[i])
            m_imageSuit[i]->setAlpha(i == picture ? 1.0f : kPictureDim);
}

// Trump is answered in stateDeal, not in the auction; a suit of 0 is the pass.
void BVVJokerTrump::sendTrump(int32_t suit)
{
    auto* s = seatOf(m_data);
    if (stateOf(s) == BVMJoker::stateDeal)
        s->trump(0.0f, suit);
    hideModal();
}

void BVVJokerTrump::onButtonBetTouch()
{
    // With no suit chosen the window stays open, since sending 0 would pass.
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

// No game state is tested here, unlike in the bid and trump windows: the code goes to the seat as
// it is, and without a seat the window just closes.
void BVVJokerJoker::play(int32_t code)
{
    if (auto* s = seatOf(m_data))
        s->turnWithJoker(code);
    hideModal();
}

} // namespace BV::Game::Joker::Modal
