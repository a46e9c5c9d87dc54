// The card gambles drawn with the project's kit over the machine: the felt between the bars,
// the stake and possible win at the top, the prompt, the cards in the middle and the choices
// along the bottom. The buttons call the gambles the way a machine's own asset would.

#include "game/slots/kit/BVSlotWidgets.h"
#include "game/slots/server/games/BVVSlotCard.h"
#include "game/slots/server/games/BVVSlotGambleCardColor.h"
#include "game/slots/server/games/BVVSlotGambleHighCard.h"
#include "platform/engine/BVAnimator.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVEffects.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVNode.h"
#include "ui/style/BVVKit.h"

#include <functional>

namespace BV::Slot::Gamble {

namespace Kit = Views::Kit;
namespace Style = Views::Style;
using Platform::BVNodePtr;

namespace {

// Both sizes have the same proportions (96 / 135 and 64 / 90 are both 0.711), so a small card is a
// plain reduction of a large one. Change width and height together.
constexpr float kCardW = 96.0f, kCardH = 135.0f;
constexpr float kSmallW = 64.0f, kSmallH = 90.0f;

// Draws a row of fixed-size cards smaller when its parent is narrower than the row needs.
class FitWidth : public Platform::BVComponent {
public:
    FitWidth() : BVComponent("FitWidth") {}
    // The width the row takes at full scale. Zero or less turns the fitting off and leaves the
    // node's scale alone.
    float need = 0.0f;
    void sceneLayout() override
    {
        auto n = node();
        auto parent = n ? n->parent() : nullptr;
        if (!parent || need <= 0.0f)
            return;
        // The room is the parent's width less one padding on each side. A row needing 600 with
        // room for 300 gets the scale 0.5, while one that fits stays at 1, so a row is never
        // enlarged. A parent without usable width also gives 1, which keeps the row from
        // collapsing to nothing or turning negative.
        const float room = parent->localRect().width - 2.0f * Style::padding;
        const float k = room > 0.0f && room < need ? room / need : 1.0f;
        // Both axes take the same factor, so the cards keep their proportions. The scale is
        // written only when it differs, so a settled row is not touched on later layouts.
        if (n->transform().localScale().x != k)
            n->transform().setLocalScale({k, k});
    }
};

// Adds a new component on each call, so call it once for a row, with the same width the row was
// placed with.
void fitWidth(const BVNodePtr& n, float need) { n->addComponent<FitWidth>()->need = need; }

// The handler holds the game weakly, so a button does not keep its game alive, and a press after
// the game is gone or while it reports isRetire() does nothing. Callers name G explicitly because
// it cannot be deduced from a lambda passed as a std::function.
template <class G>
void onClick(const std::shared_ptr<Platform::BVButton>& b, const std::weak_ptr<G>& game, std::function<void(G&)> fn)
{
    if (b)
        b->onClick.add([game, fn = std::move(fn)] {
            if (auto g = game.lock(); g && !g->isRetire())
                fn(*g);
        });
}

// A kit button with its caption, under the machines' button decoration (as the machine's own).
std::shared_ptr<Game::Slots::BVGameButton> kitButton(const BVNodePtr& parent, const std::string& name,
                                                  const std::string& text, Kit::ButtonKind kind)
{
    auto n = parent->addChild(name);
    auto kit = Kit::button(n, kind);
    auto label = n->addChild("Label");
    Kit::fill(label);
    Kit::label(label, Style::textBody)->setText(text);
    auto b = n->addComponent<Game::Slots::BVGameButton>();
    b->m_btn = kit;
    // This image hangs on no node, so whatever the decoration does to its colour does not show on
    // the kit's button.
    b->m_image = std::make_shared<Platform::BVImageGraphic>();
    b->setTint(false);
    return b;
}

// The felt over the machine with its top texts: caption and value for the stake and the win.
BVNodePtr felt(const BVNodePtr& n, BVVSlotGambleCardColor::Label* bet, BVVSlotGambleCardColor::Label* win,
               const std::string& betCaption, const std::string& winCaption)
{
    // The game's node stays clear of the top and bottom bars, and the texts, cards and buttons are
    // all placed relative to this smaller area.
    Kit::fill(n, 0.0f, Style::barHeight, 0.0f, Style::barHeight);
    // Over the whole screen, bars included: the machine below cannot be pressed meanwhile.
    auto bg = n->addChild("Felt");
    // Negative margins cancel the ones given to the parent above, which brings the felt back over
    // both bars without moving anything else.
    Kit::fill(bg, 0.0f, -Style::barHeight, 0.0f, -Style::barHeight);
    Kit::backdrop(bg, Style::felt);
    auto top = n->addChild("Stakes");
    Kit::topBand(top, Style::touchMin, Style::padding, Style::padding);
    // Each half: the caption, then its amount.
    auto pair = [&](const char* name, const std::string& caption, BVVSlotGambleCardColor::Label* value, float from) {
        auto c = top->addChild(std::string(name) + "Caption");
        // A half is split into 0.2 for the caption and 0.3 for the amount. With from at 0.5 the
        // win's caption spans 0.5 to 0.7 of the band and its amount 0.7 to 1.0.
        c->transform().setAnchors({from, 0.0f}, {from + 0.2f, 1.0f});
        c->transform().setSizeDelta({0.0f, 0.0f});
        Kit::label(c, Style::textBody)->setText(caption);
        auto v = top->addChild(name);
        v->transform().setAnchors({from + 0.2f, 0.0f}, {from + 0.5f, 1.0f});
        v->transform().setSizeDelta({-Style::gap, 0.0f});
        *value = Kit::label(v, Style::textTitle, Style::gold);
    };
    pair("Bet", betCaption, bet, 0.0f);
    pair("Win", winCaption, win, 0.5f);
    // The felt's own node goes back to the caller. The high-card game keeps it as its background,
    // and the colour games ignore it.
    return bg;
}

// The caller gives the distance from the top because the number of text bands above differs: one
// in the plain and lamp games, two in the suit and high-card games. No text is set here.
BVVSlotGambleCardColor::Label info(const BVNodePtr& n, float fromTop)
{
    auto i = n->addChild("Info");
    Kit::topBand(i, Style::touchMin, fromTop, Style::padding);
    return Kit::label(i, Style::textHeading);
}

// Shared by the three colour games. It fills m_red, m_take and m_black on the game and wires them
// to onRed, onTake and onBlack, so code that reads those fields has to run after it.
template <class G>
void colorButtons(const BVNodePtr& n, const std::shared_ptr<G>& g, float fromBottom)
{
    constexpr float width = 104.0f;
    auto choices = n->addChild("Choices");
    // Three buttons of 104 and the two gaps between them give 312 plus two gaps. A further button
    // needs this sum changed as well.
    Kit::place(choices, {0.5f, 0.0f}, {3 * width + 2 * Style::gap, Style::buttonHeight}, {0.0f, fromBottom});
    Kit::row(choices, Style::gap, 0.0f, false);
    auto at = [&](const char* name, const std::string& text, Kit::ButtonKind kind) {
        auto b = kitButton(choices, name, text, kind);
        Kit::prefer(b->node(), width, Style::buttonHeight);
        return b;
    };
    g->m_red = at("Red", g->localizable("slots.double_red", "Red"), Kit::ButtonKind::Danger);
    g->m_take = at("Take", g->localizable("slots.gamble.take", "Take"), Kit::ButtonKind::Secondary);
    g->m_black = at("Black", g->localizable("slots.double_black", "Black"), Kit::ButtonKind::Primary);
    std::weak_ptr<G> weak = g;
    onClick<G>(g->m_red->m_btn, weak, [](G& x) { x.onRed(); });
    onClick<G>(g->m_black->m_btn, weak, [](G& x) { x.onBlack(); });
    onClick<G>(g->m_take->m_btn, weak, [](G& x) { x.onTake(); });
}

// The suits dealt before in a row of five under the card, newest on the left.
void historyRow(const BVNodePtr& n, std::vector<BVVSlotGambleCardColor::Image>& history)
{
    // Appends five pictures to the game's list, with Card1 at index 0. They start as card backs
    // because nothing has been dealt, and they take no presses.
    auto row = n->addChild("History");
    Kit::place(row, {0.5f, 0.3f}, {5 * 40.0f + 4 * Style::gap, 40.0f});
    Kit::row(row, Style::gap, 0.0f, false);
    for (int32_t i = 0; i < 5; ++i) {
        auto h = row->addChild("Card" + std::to_string(i + 1));
        Kit::prefer(h, 40.0f, 40.0f);
        history.push_back(Kit::image(h, "card_back"));
        history.back()->setRaycastTarget(false);
    }
}

// The order is what gives a picture its meaning: 0 spades, 1 clubs, 2 diamonds, 3 hearts, and 4
// the card back, which is no suit. Code that picks by index depends on it, so do not reorder the
// list.
std::vector<Platform::BVSpritePtr> suitPictures()
{
    return {Kit::sprite("card_suit_spades"), Kit::sprite("card_suit_clubs"), Kit::sprite("card_suit_diamonds"),
            Kit::sprite("card_suit_hearts"), Kit::sprite("card_back")};
}

} // namespace

std::shared_ptr<BVVSlotGambleCardColor> BVVSlotGambleCardColor::build(const BVNodePtr& parent)
{
    auto n = parent->addChild("GambleCardColor");
    // The component is added before anything is drawn because the helpers below write their
    // labels, pictures and buttons straight into its fields, and the captions come from its
    // localizable().
    auto g = n->addComponent<BVVSlotGambleCardColor>();
    felt(n, &g->m_txt_bet, &g->m_txt_win, g->localizable("slots.bet_title", "Bet"), g->localizable("slots.win", "Win"));
    g->m_txt_info = info(n, Style::padding + Style::touchMin + Style::gap);
    g->m_cards = suitPictures();

    // The deck and the dealt card's suit beside it.
    auto deck = n->addChild("Deck");
    // Deck and dealt suit stand 72 to either side of the centre (96 * 0.75). The deck covers -120
    // to -24 and the suit 24 to 120, which leaves 48 between them.
    Kit::place(deck, {0.5f, 0.56f}, {kCardW, kCardH}, {-kCardW * 0.75f, 0.0f});
    Kit::image(deck, "card_back")->setRaycastTarget(false);
    auto dealt = n->addChild("Dealt");
    Kit::place(dealt, {0.5f, 0.56f}, {kCardW, kCardW}, {kCardW * 0.75f, 0.0f});
    g->m_card = Kit::image(dealt, "card_suit_spades");
    g->m_card->setRaycastTarget(false);
    // Hidden until a suit is dealt. The spades picture set above is just a starting value.
    dealt->setActive(false);

    historyRow(n, g->m_history);
    colorButtons(n, g, Style::padding);
    g->m_animator = n->addComponent<Platform::BVAnimator>();
    // The whole game is built hidden, so the machine looks unchanged until the node is made
    // active.
    n->setActive(false);
    return g;
}

std::shared_ptr<BVVSlotGambleCardColorLamps> BVVSlotGambleCardColorLamps::build(const BVNodePtr& parent)
{
    auto n = parent->addChild("GambleCardColorLamps");
    auto g = n->addComponent<BVVSlotGambleCardColorLamps>();
    felt(n, &g->m_txt_bet, &g->m_txt_win, g->localizable("slots.bet_title", "Bet"), g->localizable("slots.win", "Win"));
    g->m_txt_info = info(n, Style::padding + Style::touchMin + Style::gap);
    // The game gets two separate lists of the same five pictures, so changing one leaves the other
    // as it was.
    g->m_cards = suitPictures();
    g->m_suits = suitPictures();
    auto dealt = n->addChild("Dealt");
    Kit::place(dealt, {0.5f, 0.56f}, {kCardW, kCardW});
    g->m_card = Kit::image(dealt, "card_suit_spades");
    g->m_card->setRaycastTarget(false);
    dealt->setActive(false);
    // The large lamps either side of the card: red on the left, black on the right.
    for (bool red : {true, false}) {
        auto lamp = n->addChild(red ? "RedLamp" : "BlackLamp");
        // A lamp is centred 96 from the middle and is 56 wide, so it begins at 68. The card ends
        // at 48, which leaves 20 between them.
        Kit::place(lamp, {0.5f, 0.56f}, {56.0f, 56.0f}, {red ? -kCardW : kCardW, 0.0f});
        Kit::image(lamp, "card_glow", red ? Style::danger : Style::primary)->setRaycastTarget(false);
        lamp->setActive(false);
        (red ? g->m_red_big : g->m_black_big) = lamp;
    }
    historyRow(n, g->m_history);
    colorButtons(n, g, Style::padding);
    // Runs after colorButtons, which creates these three; before that the pointers would be empty.
    // Each button gets a gold outline, switched off at first, as its highlight, and m_buttons
    // receives them in the order red, take, black.
    for (const auto& b : {g->m_red, g->m_take, g->m_black}) {
        auto outline = b->node()->addComponent<Platform::BVOutline>();
        outline->effectColor = Style::gold;
        outline->effectDistance = {3.0f, -3.0f};
        outline->setEnabled(false);
        b->m_highlight = outline;
        g->m_buttons.push_back(b);
    }
    g->m_animator = n->addComponent<Platform::BVAnimator>();
    n->setActive(false);
    return g;
}

std::shared_ptr<BVVSlotGambleCardColorSuit> BVVSlotGambleCardColorSuit::build(const BVNodePtr& parent)
{
    auto n = parent->addChild("GambleCardColorSuit");
    auto g = n->addComponent<BVVSlotGambleCardColorSuit>();
    felt(n, &g->m_txt_bet, &g->m_txt_win, g->localizable("slots.bet_title", "Bet"), g->localizable("slots.win", "Win"));
    auto tops = n->addChild("TopTexts");
    // This second band of texts sits one touchMin below the stakes, which is why the info line
    // further down starts two touchMin from the top.
    Kit::topBand(tops, Style::touchMin, Style::padding + Style::touchMin, Style::padding);
    for (auto* t : {&g->m_txt_top1, &g->m_txt_top2}) {
        const bool first = t == &g->m_txt_top1;
        auto c = tops->addChild(first ? "Top1" : "Top2");
        c->transform().setAnchors({first ? 0.0f : 0.5f, 0.0f}, {first ? 0.5f : 1.0f, 1.0f});
        c->transform().setSizeDelta({-Style::gap, 0.0f});
        *t = Kit::label(c, Style::textSmall);
    }
    g->m_txt_info = info(n, Style::padding + 2 * Style::touchMin + Style::gap);

    // Six places in a row; a card turns on the place it lands.
    auto row = n->addChild("History");
    Kit::place(row, {0.5f, 0.56f}, {6 * kSmallW + 5 * Style::gap, kSmallH});
    // The six cards need 384 plus five gaps, the same sum as the row's width above. Keep both
    // equal, or the row will shrink too late or too early.
    fitWidth(row, 6 * kSmallW + 5 * Style::gap);
    for (int32_t i = 0; i < 6; ++i) {
        auto c = BVVSlotCard::build(row, "Card" + std::to_string(i + 1));
        // x is the centre of the card measured from the row's left edge. The first stands at 32
        // and the sixth at 352 plus five gaps, so its right edge meets the end of the row.
        Kit::place(c->node(), {0.0f, 0.5f}, {kSmallW, kSmallH}, {i * (kSmallW + Style::gap) + kSmallW / 2.0f, 0.0f});
        // The pivot has to be the middle because x was worked out for the card's centre.
        c->node()->transform().setPivot({0.5f, 0.5f});
        g->m_historyCards.push_back(c);
    }

    // The four suits above the colours.
    auto suits = n->addChild("Suits");
    // Raised by the height of the colour buttons and a gap, so the two rows of choices do not
    // overlap.
    Kit::place(suits, {0.5f, 0.0f}, {4 * 64.0f + 3 * Style::gap, Style::buttonHeight},
               {0.0f, Style::padding + Style::buttonHeight + Style::gap});
    Kit::row(suits, Style::gap, 0.0f, false);
    const char* names[] = {"Spades", "Clubs", "Diamonds", "Hearts"};
    const char* pictures[] = {"card_suit_spades", "card_suit_clubs", "card_suit_diamonds", "card_suit_hearts"};
    // Names, pictures and targets are matched by index, and the switch below follows the same
    // order. For i = 2 the button is called Diamonds, shows card_suit_diamonds, is stored in
    // m_bubni and calls onBubni as suit 3. Change all four places together.
    Button* targets[] = {&g->m_piki, &g->m_trefi, &g->m_bubni, &g->m_chervi};
    std::weak_ptr<BVVSlotGambleCardColorSuit> weak = g;
    for (int32_t i = 0; i < 4; ++i) {
        auto b = kitButton(suits, names[i], "", Kit::ButtonKind::Secondary);
        Kit::prefer(b->node(), 64.0f, Style::buttonHeight);
        auto sign = b->node()->addChild("Sign");
        Kit::place(sign, {0.5f, 0.5f}, {32.0f, 32.0f});
        // The picture lies on top of the button, so it must not take the press meant for it.
        Kit::image(sign, pictures[i])->setRaycastTarget(false);
        *targets[i] = b;
        // Captured by value, since the loop is long over when a press arrives.
        const int32_t suit = i + 1;
        onClick<BVVSlotGambleCardColorSuit>(b->m_btn, weak, [suit](BVVSlotGambleCardColorSuit& x) {
            switch (suit) {
            case 1: x.onPiki(); break;
            case 2: x.onTrefi(); break;
            case 3: x.onBubni(); break;
            default: x.onChervi(); break;
            }
        });
    }
    colorButtons(n, g, Style::padding);
    n->setActive(false);
    return g;
}

std::shared_ptr<BVVSlotGambleHighCard> BVVSlotGambleHighCard::build(const BVNodePtr& parent)
{
    auto n = parent->addChild("GambleHighCard");
    auto g = n->addComponent<BVVSlotGambleHighCard>();
    // The node is kept because this game, unlike the colour games, holds on to its background.
    g->m_bgGamble = felt(n, &g->m_txtBet, &g->m_txtWin, g->localizable("slots.bet_title", "Bet"),
                         g->localizable("slots.win", "Win"));
    auto round = n->addChild("Round");
    Kit::topBand(round, Style::touchMin, Style::padding + Style::touchMin, Style::padding);
    Kit::row(round, Style::gap, 0.0f, false);
    auto roundCaption = round->addChild("Caption");
    Kit::prefer(roundCaption, 90.0f, Style::touchMin);
    Kit::label(roundCaption, Style::textBody)->setText(g->localizable("slots.double_round", "Round"));
    auto roundValue = round->addChild("Step");
    Kit::prefer(roundValue, 40.0f, Style::touchMin);
    g->m_txtStep = Kit::label(roundValue, Style::textHeading, Style::gold);
    g->m_txtInfo = info(n, Style::padding + 2 * Style::touchMin + Style::gap);

    // The dealer's card apart on the left, the four to pick on the right.
    auto row = n->addChild("Cards");
    const float width = 5 * kCardW + 3 * Style::gap + Style::section * 2;
    Kit::place(row, {0.5f, 0.5f}, {width, kCardH});
    fitWidth(row, width);
    std::weak_ptr<BVVSlotGambleHighCard> weak = g;
    // Positions count from 1. The dealer is position 1 and lands at index 0 of m_cards, and the
    // cards to pick are 2 to 5. The same number goes to selectCard, so subtract one to index the
    // list.
    for (int32_t pos = 1; pos <= 5; ++pos) {
        auto c = BVVSlotCard::build(row, pos == 1 ? "Dealer" : "Card" + std::to_string(pos));
        // The dealer's centre is at 48. From position 2 on, two sections are added, which sets the
        // four cards to pick apart from the dealer's.
        const float x = kCardW / 2.0f + static_cast<float>(pos - 1) * (kCardW + Style::gap) + (pos > 1 ? Style::section * 2 : 0.0f);
        Kit::place(c->node(), {0.0f, 0.5f}, {kCardW, kCardH}, {x, 0.0f});
        c->node()->transform().setPivot({0.5f, 0.5f});
        g->m_cards.push_back(c);
        // The dealer's card gets no button and no highlight, so it cannot be picked.
        if (pos == 1)
            continue;
        // A fully transparent image shows nothing but gives the button an area the size of the
        // card to be pressed on.
        auto press = c->node()->addComponent<Platform::BVImageGraphic>();
        press->setColor({1.0f, 1.0f, 1.0f, 0.0f});
        auto kit = c->node()->addComponent<Platform::BVButton>();
        auto b = c->node()->addComponent<Game::Slots::BVGameButton>();
        b->m_btn = kit;
        b->m_image = std::make_shared<Platform::BVImageGraphic>();
        // The outline goes on the card's Face child, found by name. If a card has no such child,
        // its button simply has no highlight.
        if (auto face = c->node()->find("Face")) {
            auto outline = face->addComponent<Platform::BVOutline>();
            outline->effectColor = Style::gold;
            outline->effectDistance = {4.0f, -4.0f};
            outline->setEnabled(false);
            b->m_highlight = outline;
        }
        onClick<BVVSlotGambleHighCard>(kit, weak, [pos](BVVSlotGambleHighCard& x) { x.selectCard(pos); });
    }

    // The question after a won round: on with a new deal, or leave with the win.
    auto panel = n->addChild("Continue");
    // The height adds up the question's band, the answers' band and three gaps: above the
    // question, between the two and below the answers.
    Kit::place(panel, {0.5f, 0.0f}, {328.0f, Style::touchMin + Style::buttonHeight + 3 * Style::gap},
               {0.0f, Style::padding});
    Kit::backdrop(panel, Style::surface);
    auto question = panel->addChild("Question");
    Kit::topBand(question, Style::touchMin, Style::gap, Style::padding);
    g->m_txtContinue = Kit::label(question, Style::textBody);
    auto answers = panel->addChild("Answers");
    Kit::bottomBand(answers, Style::buttonHeight, Style::gap, Style::padding);
    g->m_btnYes = kitButton(answers, "Yes", g->localizable("slots.double_yes", "Yes"), Kit::ButtonKind::Primary);
    // Two buttons of 140 centred at -76 and 76 cover -146 to -6 and 6 to 146, which leaves 12
    // between them.
    Kit::place(g->m_btnYes->node(), {0.5f, 0.5f}, {140.0f, Style::buttonHeight}, {-76.0f, 0.0f});
    g->m_btnNo = kitButton(answers, "No", g->localizable("slots.double_no", "Take win"), Kit::ButtonKind::Secondary);
    Kit::place(g->m_btnNo->node(), {0.5f, 0.5f}, {140.0f, Style::buttonHeight}, {76.0f, 0.0f});
    onClick<BVVSlotGambleHighCard>(g->m_btnYes->m_btn, weak, [](BVVSlotGambleHighCard& x) { x.continueGame(); });
    onClick<BVVSlotGambleHighCard>(g->m_btnNo->m_btn, weak, [](BVVSlotGambleHighCard& x) { x.exitGame(); });
    g->m_panelContinue = panel;
    // Hidden separately from the game's node, so showing the game does not bring up the question
    // with it.
    panel->setActive(false);
    n->setActive(false);
    return g;
}

} // namespace BV::Slot::Gamble
