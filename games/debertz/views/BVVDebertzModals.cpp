/*
 * Builds the bid and exchange dialogs as templates and turns their button presses into calls on
 * the seat model held in m_data. A template function lays out a scrim, a panel and its rows, and
 * stores the created controls in the modal component on the root node. After onAwake has set the
 * texts, update() gives the bid dialog its suits, and choose() records the one the player taps.
 * The answering buttons call the seat if there is one and then hide the dialog.
 */
#include "games/debertz/views/BVVDebertzModals.h"

#include "games/debertz/BVMDebertz.h"

#include "ui/media/frame/BVVSafeArea.h"
#include "ui/style/BVVKit.h"

#include <cmath>

namespace BV::Game::Debertz::Modal {

namespace Kit = Views::Kit;
namespace Style = Views::Style;
using Platform::BVButton;
using Platform::BVLabel;
using Platform::BVNode;
using Platform::BVNodePtr;
using Place::BVMDebertzPlaceMy;

namespace {
// Indexed by suit code minus one: code 1 is spades, 2 clubs, 3 diamonds, 4 hearts. Reordering the
// list would show the wrong suit for a code.
const char* const kSuitSprites[] = {"card_suit_spades", "card_suit_clubs", "card_suit_diamonds", "card_suit_hearts"};

void setText(const std::shared_ptr<BVLabel>& label, const std::string& text)
{
    if (label)
        label->setText(text);
}

// Accepts a missing button, and switches the whole node, so the icon or label under it goes too.
void showButton(const std::shared_ptr<BVButton>& button, bool on)
{
    if (auto n = button ? button->node() : nullptr)
        n->setActive(on);
}

// Each line takes 1.2 times the font size, and half a gap is added once. Size 20 on three lines
// gives 72 plus half a gap, rounded up.
float linesHigh(float size, int lines)
{
    return std::ceil(size * 1.2f * static_cast<float>(lines) + Style::gap / 2.0f);
}

struct Frame {
    BVNodePtr root, panel;
};

Frame frame(const char* name)
{
    Frame f;
    // The scrim is a sibling of SafeArea, not its child, so it can cover the full root while the
    // panel stays inside the safe area.
    f.root = BVNode::make(name);
    Kit::fill(f.root);
    auto scrim = f.root->addChild("Scrim");
    Kit::fill(scrim);
    Kit::backdrop(scrim, Style::scrim);
    f.root->addComponent<Views::BVVSafeArea>();
    auto safe = f.root->addChild("SafeArea");
    Kit::fill(safe);
    f.panel = safe->addChild("Panel");
    Kit::place(f.panel, {0.5f, 0.5f}, {Style::contentWidth, 0.0f});
    Kit::image(f.panel, Style::Sprite::panel, Style::surface);
    Kit::column(f.panel, Style::gap, Style::padding);
    return f;
}

std::shared_ptr<BVLabel> line(const BVNodePtr& parent, const char* name, float size, Platform::BVColor colour,
                              int lines = 1)
{
    auto n = parent->addChild(name);
    // The height reserved in the column matches the line count; a single line shrinks to fit,
    // while several lines wrap.
    Kit::prefer(n, -1.0f, linesHigh(size, lines));
    return Kit::label(n, size, colour, BVLabel::Alignment::MiddleCenter,
                      lines > 1 ? BVLabel::Overflow::Wrap : BVLabel::Overflow::Shrink);
}

BVNodePtr row(const BVNodePtr& panel, const char* name, float height = Style::buttonHeight)
{
    // The holder takes the row's height in the panel's column and the inner node is centred in it.
    // Callers receive the inner node, so buttons added there are laid out side by side.
    auto holder = panel->addChild(name);
    Kit::prefer(holder, -1.0f, height);
    auto r = holder->addChild("Row");
    Kit::place(r, {0.5f, 0.5f}, {0.0f, height});
    Kit::row(r, Style::gap);
    return r;
}

// A button of `width` in the row; presses reach `press` of the modal found on `root`.
template <class T>
std::shared_ptr<BVButton> button(const BVNodePtr& r, const char* name, float width, float height, Kit::ButtonKind kind,
                                 const BVNodePtr& root, void (T::*press)())
{
    auto n = r->addChild(name);
    n->transform().setSizeDelta({width, height});
    auto b = Kit::button(n, kind);
    // The callback lives in a button below root, so a strong pointer to root would form a cycle
    // and keep the dialog alive. The modal is looked up at press time, and a press after root has
    // gone does nothing.
    std::weak_ptr<BVNode> w = root;
    b->onClick.add([w, press] {
        if (auto node = w.lock())
            if (auto t = node->component<T>())
                ((*t).*press)();
    });
    return b;
}

std::shared_ptr<BVLabel> labelOn(const std::shared_ptr<BVButton>& b)
{
    auto l = b->node()->addChild("Label");
    Kit::fill(l, Style::gap, 0.0f, Style::gap, 0.0f);
    auto label = Kit::label(l, Style::textBody);
    // The label lies over its button and must not take the touch itself.
    label->setRaycastTarget(false);
    return label;
}

// With pass false the pass button and its label stay null, which setText in onAwake tolerates.
BVNodePtr betTemplate(const char* name, bool pass)
{
    auto f = frame(name);
    auto m = f.root->addComponent<BVVDebertzBet>();
    m->m_title = line(f.panel, "Title", Style::textTitle, Style::text);
    const float suit = Style::touchMin * 1.5f;
    auto suits = row(f.panel, "Suits", suit);
    // The position in this array is the index that choose() uses for m_suitCodes and m_imageSuits,
    // so all of them must keep the same order.
    void (BVVDebertzBet::*presses[])() = {&BVVDebertzBet::onButtonSuit1Touch, &BVVDebertzBet::onButtonSuit2Touch,
                                          &BVVDebertzBet::onButtonSuit3Touch};
    const char* names[] = {"Suit1", "Suit2", "Suit3"};
    for (size_t i = 0; i < 3; ++i) {
        m->m_buttonSuits[i] = button<BVVDebertzBet>(suits, names[i], suit, suit, Kit::ButtonKind::Secondary, f.root,
                                                    presses[i]);
        auto icon = m->m_buttonSuits[i]->node()->addChild("Icon");
        Kit::fill(icon, Style::gap, Style::gap, Style::gap, Style::gap);
        // The spade is only a starting picture; showSuit replaces it once update() supplies a
        // valid code.
        m->m_imageSuits[i] = Kit::image(icon, kSuitSprites[0]);
        m->m_imageSuits[i]->setRaycastTarget(false);
    }
    auto answers = row(f.panel, "Buttons");
    // Two buttons and the gap between them fill the panel inside its padding. With a width of 400,
    // padding 20 and gap 10, each button is (400 - 40 - 10) / 2 = 175 wide.
    const float half = (Style::contentWidth - 2.0f * Style::padding - Style::gap) / 2.0f;
    if (pass) {
        m->m_buttonPass = button<BVVDebertzBet>(answers, "Pass", half, Style::buttonHeight, Kit::ButtonKind::Secondary,
                                                f.root, &BVVDebertzBet::onButtonPassTouch);
        m->m_buttonPassLabel = labelOn(m->m_buttonPass);
    }
    m->m_buttonBet = button<BVVDebertzBet>(answers, "Bet", half, Style::buttonHeight, Kit::ButtonKind::Primary, f.root,
                                           &BVVDebertzBet::onButtonBetTouch);
    m->m_buttonBetLabel = labelOn(m->m_buttonBet);
    m->timerLabel = line(f.panel, "Timer", Style::textSmall, Style::textMuted);
    return f.root;
}

BVNodePtr replaceTemplate()
{
    auto f = frame(BVVDebertzReplace::ClassName);
    auto m = f.root->addComponent<BVVDebertzReplace>();
    m->m_title = line(f.panel, "Title", Style::textTitle, Style::text);
    m->m_message = line(f.panel, "Message", Style::textBody, Style::textMuted, 3);
    auto r = row(f.panel, "Buttons");
    const float half = (Style::contentWidth - 2.0f * Style::padding - Style::gap) / 2.0f;
    m->m_buttonReplace = button<BVVDebertzReplace>(r, "Replace", half, Style::buttonHeight, Kit::ButtonKind::Primary,
                                                   f.root, &BVVDebertzReplace::onReplaceTouch);
    m->m_buttonReplaceLabel = labelOn(m->m_buttonReplace);
    m->m_buttonContinue = button<BVVDebertzReplace>(r, "Continue", half, Style::buttonHeight,
                                                    Kit::ButtonKind::Secondary, f.root,
                                                    &BVVDebertzReplace::onContinueTouch);
    m->m_buttonContinueLabel = labelOn(m->m_buttonContinue);
    m->timerLabel = line(f.panel, "Timer", Style::textSmall, Style::textMuted);
    return f.root;
}

// Gives null when there is no data or it is another type, so callers test the result. The pointer
// is borrowed from data and must not be kept beyond it.
BVMDebertzPlaceMy* seatOf(const BV::Common::BVObjectPtr& data)
{
    return dynamic_cast<BVMDebertzPlaceMy*>(data.get());
}

Platform::BVTemplatePtr once(const char* name, Platform::BVNodePtr (*make)())
{
    // The lookup goes to the current library on each call, so the template is reused within one
    // library and added anew to another.
    auto& lib = Platform::BVTemplateLibrary::current();
    if (auto t = lib.get(name))
        return t;
    return lib.add(name, make);
}
} // namespace

// ---- Templates

void BVVDebertzModalTemplates::registerAll()
{
    bet();
    betPass();
    replace();
}

Platform::BVTemplatePtr BVVDebertzModalTemplates::bet()
{
    return once(BVVDebertzBet::templateBet, [] { return betTemplate(BVVDebertzBet::templateBet, false); });
}

Platform::BVTemplatePtr BVVDebertzModalTemplates::betPass()
{
    return once(BVVDebertzBet::templateBetPass, [] { return betTemplate(BVVDebertzBet::templateBetPass, true); });
}

Platform::BVTemplatePtr BVVDebertzModalTemplates::replace()
{
    return once(BVVDebertzReplace::ClassName, replaceTemplate);
}

// ---- The bid dialog

BVMDebertzPlaceMy* BVVDebertzBet::seat() const
{
    return seatOf(m_data);
}

void BVVDebertzBet::onAwake()
{
    BVVGameModal::onAwake();
    setText(m_title, localizable("debertz.game.bet_title"));
    setText(m_buttonBetLabel, localizable("debertz.game.bet_make"));
    setText(m_buttonPassLabel, localizable("debertz.game.bet_pass"));
}

void BVVDebertzBet::showSuit(size_t index, int32_t suit)
{
    // A code outside 1 to 4 leaves the old sprite, which also keeps the table index in range. The
    // button index is not tested: callers pass 0 to 2.
    if (auto img = m_imageSuits[index]; img && suit >= 1 && suit <= 4)
        img->setSprite(Kit::sprite(kSuitSprites[suit - 1]));
}

// For update(0, 3, 0) the middle button shows diamonds, the outer two are hidden and m_suit is 3,
// so Bet works at once. For update(1, 2, 4) all three icons are dimmed and m_suit is 0 until a
// suit is tapped. Buttons are hidden or disabled here but not brought back, so the method expects
// a freshly opened dialog.
void BVVDebertzBet::update(int32_t s1, int32_t s2, int32_t s3)
{
    m_suitCodes = {s1, s2, s3};
    if (s1 != 0) {
        showSuit(0, s1);
        for (const auto& img : m_imageSuits)
            if (img)
                img->setColor({1.0f, 1.0f, 1.0f, kDimmed});
    } else {
        showButton(m_buttonSuits[0], false);
        if (m_buttonSuits[1])
            m_buttonSuits[1]->setInteractable(false);
    }
    showSuit(1, s2);
    if (s3 != 0)
        showSuit(2, s3);
    else
        showButton(m_buttonSuits[2], false);
    m_suit = s1 != 0 ? 0 : s2;
}

void BVVDebertzBet::choose(size_t index)
{
    // The chosen icon gets full alpha and the others kDimmed, so an earlier choice is undone in
    // the same pass.
    m_suit = m_suitCodes[index];
    for (size_t i = 0; i < m_imageSuits.size(); ++i)
        if (m_imageSuits[i])
            m_imageSuits[i]->setColor({1.0f, 1.0f, 1.0f, i == index ? 1.0f : kDimmed});
}

void BVVDebertzBet::onButtonBetTouch()
{
    // With no suit chosen the dialog stays open and waits for a choice.
    if (m_suit == 0)
        return;
    // The seat may have left the trump phase while the dialog was open; then no bid is made and
    // the dialog just closes.
    if (auto* s = seat(); s && s->state() == BVMDebertz::stateTrump)
        s->bet(0.0f, m_suit);
    hideModal();
}

void BVVDebertzBet::onButtonPassTouch()
{
    // Passing needs no chosen suit, but the same phase test applies as for a bid.
    if (auto* s = seat(); s && s->state() == BVMDebertz::stateTrump)
        s->pass(0.0f);
    hideModal();
}

// ---- The exchange dialog

void BVVDebertzReplace::onAwake()
{
    BVVGameModal::onAwake();
    setText(m_title, localizable("debertz.game.replace_title"));
    setText(m_message, localizable("debertz.game.replace_message"));
    setText(m_buttonReplaceLabel, localizable("debertz.game.replace_replace"));
    setText(m_buttonContinueLabel, localizable("debertz.game.replace_continue"));
}

void BVVDebertzReplace::onReplaceTouch()
{
    // The phase is not tested here; that is left to the seat's replace(). The dialog closes even
    // when there is no seat.
    if (auto* s = seatOf(m_data))
        s->replace(0.0f);
    hideModal();
}

} // namespace BV::Game::Debertz::Modal
