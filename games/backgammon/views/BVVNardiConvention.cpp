/*
 * Builds the two create-table screens and keeps their option groups in step with one convention
 * model. The node builders make the rows and bind a handler to each; onAwake writes the captions,
 * onStart copies the model's values into the groups, and the change handlers write the picked
 * values back. Every handler looks the model up through nardi() and does nothing without it.
 * Changes of bet or mars end in checkStake, which enables the create button from the balance, the
 * bet and the number of stakes.
 */
#include "games/backgammon/views/BVVNardiConvention.h"

#include "games/backgammon/BVMNardiConvention.h"

#include "core/BVCommon.h"
#include "game/conventions/BVConventionPage.h"
#include "game/conventions/BVOptionRows.h"
#include "game/conventions/BVVConventionChoice.h"
#include "game/framework/IBVGameHost.h"
#include "ui/view/BVVSelectable.h"

#include <cctype>

namespace BV::Game::Nardi::Convention {

namespace {
namespace Page = ConventionPage;
namespace CK = ConventionKit;

// The switches' groups: "1" on and "2" off.
const std::vector<CK::Option> kOnOff{{"1", "Yes"}, {"2", "No"}};

// A row of the short game's (the colour is both games').
const BVOptionRow& row(const char* attr)
{
    // The result is dereferenced unchecked, so attr has to name a row that the "nardik" options
    // really have.
    return *BVMNardiConvention::options("nardik").row(attr);
}

// A missing group reads as 0, which is neither "1" nor "2"; the handlers still test the group
// first so that this 0 never reaches the model.
int32_t valueOf(const std::shared_ptr<Views::BVVSelectableGroup>& g)
{
    return g ? Common::BVCommon::stringToInt(g->selectedValue()) : 0;
}

// Captions go to the options by position, so the names must be listed in the order of the group's
// own options. Key "mars" with option "off" looks up "nardi.nardi_convention_mars_off" and falls
// back to "Off"; the title falls back to the bare key.
void texts(const Views::BVVObject& s, const std::shared_ptr<Platform::BVLabel>& title,
           const std::shared_ptr<Views::BVVSelectableGroup>& group, const std::string& key,
           std::initializer_list<const char*> options)
{
    Page::setText(title, s.localizable("nardi.nardi_convention_" + key, key));
    if (!group)
        return;
    int32_t i = 0;
    for (const char* o : options) {
        std::string fallback = o;
        // toupper takes the value of an unsigned char; a plain char could be negative and is cast
        // first.
        fallback[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(fallback[0])));
        group->setText(s.localizable("nardi.nardi_convention_" + key + "_" + o, fallback), i++);
    }
}

// The colour and exchange rows of both screens.
void sides(BVVNardiConvention& s, const CK::Frame& f)
{
    using S = BVVNardiConvention;
    // S is the base class here because both handlers are its members, which lets one function
    // serve both screens.
    s.m_vyborCvetaSelectable = Page::radioRow<S>(f, "VyborCveta", s.m_vyborCvetaTitle, Page::choicesOf(row("color")),
                                                 &S::onVyborCvetaChange);
    s.m_changeColorSelectable =
        Page::radioRow<S>(f, "ChangeColor", s.m_changeColorTitle, kOnOff, &S::onChangeColorChange);
}

// The bet picker answers the screen's own handler.
template <class S>
void betToNardi(S& s, const CK::Frame& f)
{
    if (!s.m_betDropdown)
        return;
    // The picker's former handlers are dropped first, otherwise one pick would run them as well as
    // onBetChangeNardi.
    s.m_betDropdown->onChange.clear();
    s.m_betDropdown->onChange.add(CK::call<BVVNardiConvention>(f.root, &BVVNardiConvention::onBetChangeNardi));
}

Platform::BVNodePtr longNode()
{
    using S = BVVNardidConvention;
    return Page::createPage<S>({Page::Seats::Fixed, {}, Page::Times::Choice}, [](S& s, const CK::Frame& f) {
        sides(s, f);
        s.m_changeMarsSelectable = Page::radioRow(f, "ChangeMars", s.m_changeMarsTitle, kOnOff, &S::onChangeMarsChange);
        betToNardi(s, f);
    });
}

Platform::BVNodePtr shortNode()
{
    using S = BVVNardikConvention;
    return Page::createPage<S>({Page::Seats::Fixed, {}, Page::Times::Choice}, [](S& s, const CK::Frame& f) {
        sides(s, f);
        s.m_changeDaveSelectable = Page::radioRow(f, "ChangeDave", s.m_changeDaveTitle, kOnOff, &S::onChangeDaveChange);
        s.m_changeTypeSelectable = Page::radioRow(f, "ChangeType", s.m_changeTypeTitle, Page::choicesOf(row("type")),
                                                  &S::onChangeTypeChange);
        s.m_maxscoreSelectable = Page::radioRow(f, "Maxscore", s.m_maxscoreTitle, Page::choicesOf(row("maxscore")),
                                                &S::onMaxscoreChange);
        betToNardi(s, f);
    });
}
} // namespace

// ---- The family

BVMGameConventionPtr BVVNardiConvention::makeModel(const std::string& handle)
{
    return std::make_shared<BVMNardiConvention>(handle);
}

// Null when m_model is missing or of another class, so each caller has to test the result.
std::shared_ptr<BVMNardiConvention> BVVNardiConvention::nardi() const
{
    return std::dynamic_pointer_cast<BVMNardiConvention>(m_model);
}

void BVVNardiConvention::onBetChangeNardi(int32_t index)
{
    // index is a position in m_betsList. With the list {100, 500}, index 1 sets bet and chip price
    // to 500, while -1 or 2 returns at once and leaves the earlier bet standing.
    auto model = nardi();
    if (!model || index < 0 || index >= static_cast<int32_t>(model->m_betsList.size()))
        return;
    // The picker shows the list's bets in whole units: the entry itself is that amount times
    // 100, and a fraction of a unit is not lost on the way through the caption.
    model->m_bet = model->m_betsList[static_cast<size_t>(index)];
    // Both fields carry the same amount, and they are set before checkStake because it reads
    // m_bet.
    model->m_chipPrice = model->m_bet;
    checkStake();
}

void BVVNardiConvention::onAwake()
{
    Page::rowTexts(*this, row("color"), m_vyborCvetaTitle, m_vyborCvetaSelectable);
    texts(*this, m_changeColorTitle, m_changeColorSelectable, "change_color", {"on", "off"});
}

void BVVNardiConvention::onStart()
{
    BVVGameConvention::onStart();
    auto model = nardi();
    if (!model)
        return;
    // Groups select by string, so the row's number is turned into text: 2 selects "2".
    if (m_vyborCvetaSelectable)
        m_vyborCvetaSelectable->setSelected(std::to_string(row("color").get(*model)));
    // The reverse of onChangeColorChange: true is option "1" and false is option "2".
    if (m_changeColorSelectable)
        m_changeColorSelectable->setSelected(model->m_colorChange ? "1" : "2");
}

// The flag is ignored and the choice is read from the group itself, so repeated calls for one
// change give the same result.
void BVVNardiConvention::onVyborCvetaChange(bool)
{
    if (auto model = nardi(); model && m_vyborCvetaSelectable)
        row("color").set(*model, valueOf(m_vyborCvetaSelectable));
}

void BVVNardiConvention::onChangeColorChange(bool)
{
    if (auto model = nardi(); model && m_changeColorSelectable)
        model->m_colorChange = valueOf(m_changeColorSelectable) == 1;
}

void BVVNardiConvention::checkStake()
{
    // Disables the button without a host. With a balance of 900 and a bet of 500, one stake needs
    // 500 and enables it, but two stakes need 1000 and disable it. The product is taken in 64 bits
    // so that doubling a large bet cannot overflow 32.
    auto model = nardi();
    auto host = IBVGameHost::current();
    if (m_createButton && model)
        m_createButton->setInteractable(host && host->balance() >= static_cast<int64_t>(stakes()) * model->m_bet);
}

// ---- Long game

Platform::BVTemplatePtr BVVNardidConvention::convention()
{
    return Page::registerOnce(templateName, longNode);
}

void BVVNardidConvention::onAwake()
{
    BVVNardiConvention::onAwake();
    texts(*this, m_changeMarsTitle, m_changeMarsSelectable, "mars", {"on", "off"});
}

void BVVNardidConvention::onStart()
{
    BVVNardiConvention::onStart();
    auto model = nardi();
    if (!model)
        return;
    if (m_changeMarsSelectable)
        m_changeMarsSelectable->setSelected(model->m_mars ? "1" : "2");
    // A stored mars table asks twice the bet from the start, as the mars switch does.
    checkStake();
}

int32_t BVVNardidConvention::stakes() const
{
    // checkStake reaches this through the virtual call. The mars flag counts only on a long model;
    // a missing model counts as one stake.
    auto model = nardi();
    return model && model->isLong() && model->m_mars ? 2 : 1;
}

void BVVNardidConvention::onChangeMarsChange(bool)
{
    auto model = nardi();
    if (!model || !m_changeMarsSelectable)
        return;
    model->m_mars = valueOf(m_changeMarsSelectable) == 1;
    // The chip count follows mars for the long game only: 2 with it, 1 without.
    if (model->isLong())
        model->m_chipCount = model->m_mars ? 2 : 1;
    // The current pick is applied again, so bet and chip price match what the dropdown shows.
    if (m_betDropdown)
        onBetChangeNardi(m_betDropdown->value());
    // Still needed after the call above: that one is skipped without a dropdown and returns early
    // on an index outside the list, and the number of stakes has changed in either case.
    checkStake();
}

// ---- Short game

Platform::BVTemplatePtr BVVNardikConvention::convention()
{
    return Page::registerOnce(templateName, shortNode);
}

void BVVNardikConvention::onAwake()
{
    BVVNardiConvention::onAwake();
    texts(*this, m_changeDaveTitle, m_changeDaveSelectable, "dave", {"on", "off"});
    Page::rowTexts(*this, row("type"), m_changeTypeTitle, m_changeTypeSelectable);
    Page::rowTexts(*this, row("maxscore"), m_maxscoreTitle, m_maxscoreSelectable);
}

void BVVNardikConvention::onStart()
{
    BVVNardiConvention::onStart();
    auto model = nardi();
    if (!model)
        return;
    if (m_changeDaveSelectable)
        m_changeDaveSelectable->setSelected(model->m_dave ? "1" : "2");
    // The row supplies the group's string itself, so no "1" or "2" is chosen here as it is for the
    // plain switches.
    if (m_changeTypeSelectable)
        m_changeTypeSelectable->setSelected(row("type").wire(*model));
    if (m_maxscoreSelectable)
        m_maxscoreSelectable->setSelected(row("maxscore").wire(*model));
}

void BVVNardikConvention::onChangeDaveChange(bool)
{
    if (auto model = nardi(); model && m_changeDaveSelectable)
        model->m_dave = valueOf(m_changeDaveSelectable) == 1;
}

void BVVNardikConvention::onChangeTypeChange(bool)
{
    // The row's own setter turns the option number into the model's field, keeping the mapping in
    // one place with the wire() that onStart uses.
    if (auto model = nardi(); model && m_changeTypeSelectable)
        row("type").set(*model, valueOf(m_changeTypeSelectable));
}

void BVVNardikConvention::onMaxscoreChange(bool)
{
    if (auto model = nardi(); model && m_maxscoreSelectable)
        row("maxscore").set(*model, valueOf(m_maxscoreSelectable));
}

} // namespace BV::Game::Nardi::Convention
