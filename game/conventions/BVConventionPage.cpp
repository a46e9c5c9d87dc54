/*
 * Builds the rows that create-table and quick-play screens share, and stores the labels and
 * controls it makes in the screen's own fields so the screen can fill them later. createPage and
 * quickPage call the top part, then the game's own rows, then the bottom part, so the order of
 * calls is the order of rows. Handlers made with CK::call find the screen from the root when they
 * run, not while the page is built. The functions that lock, label or show controls skip null
 * pointers, so a screen can pass fields its layout left unset.
 */
#include "game/conventions/BVConventionPage.h"

#include "game/conventions/BVOptionRows.h"
#include "game/conventions/BVVConventionChoice.h"

#include "platform/scene/BVNode.h"
#include "ui/style/BVVKit.h"
#include "ui/view/BVVButtons.h"
#include "ui/view/BVVObject.h"
#include "ui/view/BVVSelectable.h"

namespace BV::Game::ConventionPage {

namespace {

namespace Kit = Views::Kit;
namespace Style = Views::Style;
using Platform::BVNodePtr;

// The fixed game and turn times on one row, each after its caption.
void fixedTimes(const BVNodePtr& content, std::shared_ptr<Platform::BVLabel>& game,
                std::shared_ptr<Platform::BVLabel>& turn)
{
    auto row = content->addChild("Times");
    Kit::prefer(row, -1.0f, Style::touchMin);
    // Anchors are fractions of the parent: the node spans `from` to `to` across and the full
    // height, and a negative `right` pulls its right edge inwards.
    auto stretch = [](const BVNodePtr& n, float from, float to, float right) {
        n->transform().setAnchors({from, 0.0f}, {to, 1.0f});
        n->transform().setOffsetMin({0.0f, 0.0f});
        n->transform().setOffsetMax({right, 0.0f});
    };
    // The 0.6 split is within the half, not the row: for "Turn" (0.5 to 1.0) the caption covers
    // 50% to 80% of the row and the value the last 20%. Only the value label is returned; the
    // caption's text is final here.
    auto half = [&](const char* name, float from, float to, const char* caption) {
        auto n = row->addChild(name);
        stretch(n, from, to, 0.0f);
        auto c = n->addChild("Caption");
        stretch(c, 0.0f, 0.6f, 0.0f);
        Kit::label(c, Style::textBody, Style::textMuted, Platform::BVLabel::Alignment::MiddleLeft)->setText(caption);
        auto v = n->addChild("Value");
        stretch(v, 0.6f, 1.0f, -Style::gap);
        return Kit::label(v, Style::textHeading, Style::text, Platform::BVLabel::Alignment::MiddleLeft);
    };
    game = half("Game", 0.0f, 0.5f, "Game");
    turn = half("Turn", 0.5f, 1.0f, "Move");
}

// One body for both group types; the public lock overloads choose G.
template <class G>
void lockIn(const std::shared_ptr<G>& g, std::initializer_list<const char*> values, bool pressable)
{
    if (!g)
        return;
    // A value the group has no selectable for is skipped, so one list can serve groups that offer
    // different options.
    for (const char* v : values)
        if (auto s = g->getSelectable(std::string(v)))
            s->setInteractable(pressable);
}

// Texts go to options by index, so the group must hold the row's choices in the row's order, as
// choicesOf gives them. With three choices of which the second has no key, options 0 and 2 are set
// and option 1 keeps the text it was built with.
template <class G>
void rowTextsIn(const Views::BVVObject& texts, const BVOptionRow& row, const std::shared_ptr<Platform::BVLabel>& title,
                const std::shared_ptr<G>& group)
{
    setText(title, texts.localizable(row.title.key, row.title.fallback.value_or("")));
    if (group)
        for (size_t i = 0; i < row.choices.size(); ++i)
            if (!row.choices[i].key.empty())
                group->setText(texts.localizable(row.choices[i].key, row.choices[i].text), static_cast<int32_t>(i));
}

} // namespace

// Fields of parts the layout leaves out are not assigned here. `placesChange` is used only with
// Seats::Choice.
void createTop(BVVGameConvention& s, const CK::Frame& f, const CreateLayout& layout,
               std::function<void(bool)> placesChange)
{
    const auto& c = f.content;
    std::tie(s.m_gameIcon, s.m_gameName) = CK::heading(c);
    if (layout.seats != Seats::None)
        s.m_placeCountTitle = CK::title(c, "PlacesTitle");
    if (layout.seats == Seats::Choice)
        s.m_placeCountSelectable = CK::radio(c, "Places", layout.seatOptions, std::move(placesChange));
    else if (layout.seats == Seats::Fixed)
        s.m_placeCountFixed = CK::text(c, "PlacesFixed");
    s.m_betTitle = CK::title(c, "BetTitle");
    s.m_betDropdown = CK::choice(c, "Bet", CK::call<BVVGameConvention>(f.root, &BVVGameConvention::onBetChange));
    // The times come last in this part, so returning here leaves out their title as well as their
    // controls.
    if (layout.times == Times::None)
        return;
    s.m_timeTitle = CK::title(c, "TimeTitle");
    if (layout.times == Times::Fixed)
        fixedTimes(c, s.m_timeGameFixed, s.m_timeTurnFixed);
    else
        s.m_timeGameDropdown = CK::choice(c, "Time", CK::call<BVVGameConvention>(f.root, &BVVGameConvention::onTimeChange));
}

void createBottom(BVVGameConvention& s, const CK::Frame& f)
{
    using S = BVVGameConvention;
    const auto& c = f.content;
    std::tie(s.m_changePasswordToggle, s.m_privateLabel) = CK::toggle(c, "Private", CK::call<S>(f.root, &S::onPrivateChange));
    s.m_passwordInputField = CK::password(c, "PasswordInputField", CK::call<S>(f.root, &S::onPasswordChange),
                                          CK::call<S>(f.root, &S::onPasswordEnd));
    // The button and the countdown go into the bottom band, not the column, so they stay in view
    // while the rows scroll.
    s.m_createButton = CK::button(f.bottom, "CreateButton", true, CK::call<S>(f.root, &S::onCreateTouch));
    s.m_createTimer = Kit::label(f.bottom->addChild("CreateTimer"), Style::textBody, Style::textMuted);
    Kit::prefer(s.m_createTimer->node(), -1.0f, Style::textBody + Style::gap);
}

void quickTop(BVVGameQuickConvention& s, const CK::Frame& f)
{
    std::tie(s.m_gameIcon, s.m_gameName) = CK::heading(f.content);
}

void quickBottom(BVVGameQuickConvention& s, const CK::Frame& f, std::function<void()> join)
{
    using S = BVVGameQuickConvention;
    const auto& c = f.content;
    s.m_betTitle = CK::title(c, "BetTitle");
    // Each stepper gets a handler for one side only: stepping the lower bet back calls
    // onBetChange, stepping the upper bet on calls onBetMaxChange.
    s.m_bet = CK::stepper(c, "Bet", CK::call<S>(f.root, &S::onBetChange), nullptr);
    CK::title(c, "BetMaxTitle")->setText("Up to");
    s.m_betMax = CK::stepper(c, "BetMax", nullptr, CK::call<S>(f.root, &S::onBetMaxChange));
    s.m_createButton = CK::button(f.bottom, "JoinButton", true, std::move(join));
}

const std::vector<CK::Option>& yesNo()
{
    static const std::vector<CK::Option> options{{"1", "Yes"}, {"0", "No"}};
    return options;
}

void lock(const std::shared_ptr<Views::BVVSelectableGroup>& g, std::initializer_list<const char*> values, bool pressable)
{
    lockIn(g, values, pressable);
}

void lock(const std::shared_ptr<Views::BVVSelectableMultiGroup>& g, std::initializer_list<const char*> values,
          bool pressable)
{
    lockIn(g, values, pressable);
}

// Whatever lies between a "<" and the next ">" counts as a tag, so "a < b > c" becomes "a  c",
// while "a < b" stays whole.
std::string plain(const std::string& text)
{
    // Only whole tags go; a lone "<" is text.
    std::string out;
    size_t at = 0;
    while (at < text.size()) {
        const size_t open = text.find('<', at);
        // Without a "<" `close` is npos too, so the one check below covers both a missing "<" and
        // a missing ">".
        const size_t close = open == std::string::npos ? open : text.find('>', open);
        if (close == std::string::npos) {
            out += text.substr(at);
            break;
        }
        out += text.substr(at, open - at);
        at = close + 1;
    }
    return out;
}

const std::vector<CK::Option>& quickTimes()
{
    static const std::vector<CK::Option> options{{"60+20", plain("1m <i>+20s</i>")}, {"180+50", plain("3m <i>+50s</i>")}};
    return options;
}

// Keeps the row's order, which rowTexts relies on when it addresses options by index.
std::vector<CK::Option> choicesOf(const BVOptionRow& row)
{
    std::vector<CK::Option> out;
    for (const auto& c : row.choices)
        out.push_back({c.value, c.text});
    return out;
}

void rowTexts(const Views::BVVObject& texts, const BVOptionRow& row, const std::shared_ptr<Platform::BVLabel>& title,
              const std::shared_ptr<Views::BVVSelectableGroup>& group)
{
    rowTextsIn(texts, row, title, group);
}

void rowTexts(const Views::BVVObject& texts, const BVOptionRow& row, const std::shared_ptr<Platform::BVLabel>& title,
              const std::shared_ptr<Views::BVVSelectableMultiGroup>& group)
{
    rowTextsIn(texts, row, title, group);
}

void setText(const std::shared_ptr<Platform::BVLabel>& l, const std::string& text)
{
    if (l)
        l->setText(text);
}

void show(std::initializer_list<std::shared_ptr<Platform::BVComponent>> controls, bool on)
{
    for (const auto& c : controls)
        if (auto n = c ? c->node() : nullptr)
            n->setActive(on);
}

// The name alone decides: if the library already has it, that template is returned and `build` is
// ignored, so two screens must not share a name.
Platform::BVTemplatePtr registerOnce(const char* name, Platform::BVNodePtr (*build)())
{
    auto& lib = Platform::BVTemplateLibrary::current();
    if (auto t = lib.get(name))
        return t;
    return lib.add(name, build);
}

} // namespace BV::Game::ConventionPage
