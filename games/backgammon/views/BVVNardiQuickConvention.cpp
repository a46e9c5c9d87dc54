/*
 * Builds the two quick-game pages, where a player may accept several values for one option, and
 * reduces them to the single values a convention model holds. onCreate derives preferences from
 * m_key, onStart presets the groups and then calls the change handlers itself, and each handler
 * stores the accepted values and picks one. The handlers stay idle while m_presetting is set. On
 * the long page, onBetUpdate brings mars, chip count, bet caption and create button into line, so
 * changes to bet or mars end there.
 */
#include "games/backgammon/views/BVVNardiQuickConvention.h"

#include "games/backgammon/BVMNardiConvention.h"

#include "game/conventions/BVConventionPage.h"
#include "game/conventions/BVOptionRows.h"
#include "game/conventions/BVQuickRules.h"
#include "game/conventions/BVVGameConvention.h"
#include "game/framework/IBVGameHost.h"
#include "platform/scene/BVNode.h"
#include "ui/view/BVVSelectable.h"

#include <algorithm>

namespace BV::Game::Nardi::Convention {

namespace {
namespace Page = ConventionPage;
namespace CK = ConventionKit;

// "No" is "0" here, not the "2" of the create-table screens; onBetUpdate compares with exactly
// these strings.
const std::vector<CK::Option> kMars{{"1", "Yes"}, {"0", "No"}};
const std::vector<CK::Option> kDave{{"1", "On"}, {"0", "Off"}};

// The short game's groups its rows offer.
std::vector<CK::Option> shortChoices(const char* attr)
{
    return Page::choicesOf(*BVMNardiConvention::options("nardik").row(attr));
}

bool has(const std::vector<std::string>& values, const char* v)
{
    return std::find(values.begin(), values.end(), v) != values.end();
}

bool keyIn(const std::string& key, std::initializer_list<const char*> keys)
{
    return std::any_of(keys.begin(), keys.end(), [&](const char* k) { return key == k; });
}

// The button of a stepper's part ("Bet/Down") answers `fn` in place of the page's handler.
void rebind(const Platform::BVNodePtr& root, const char* stepper, const char* part, std::function<void()> fn)
{
    // Takes the first node named stepper that has the part; a namesake without it is passed over.
    // When no button is found, the page's own handler stays in force.
    Platform::BVNodePtr at;
    root->visit(true, [&](const Platform::BVNode& n) {
        if (n.name() == stepper && !at)
            at = n.find(part);
        return !at;
    });
    auto button = at ? at->component<Platform::BVButton>() : nullptr;
    if (!button)
        return;
    // Without this, one press would run the page's handler and the new one.
    button->onClick.clear();
    button->onClick.add(std::move(fn));
}

Platform::BVNodePtr longNode()
{
    using S = BVVNardidQuickConvention;
    auto root = Page::quickPage<S>([](S& s, const CK::Frame& f) {
        s.m_timeSelectable = Page::multiRow<S>(f, "Time", s.m_timeTitle, Page::quickTimes(), &S::onChangeTimeChange);
        s.m_marsSelectable = Page::multiRow<S>(f, "Mars", s.m_marsTitle, kMars, &S::onChangeMarsChange);
    });
    // Done after quickPage, since the buttons must exist in the finished tree. Only these two are
    // rebound; Bet/Up and BetMax/Down keep the page's handlers.
    rebind(root, "Bet", "Down", CK::call<S>(root, &S::onBetChangeNardi));
    rebind(root, "BetMax", "Up", CK::call<S>(root, &S::onBetMaxChangeNardi));
    return root;
}

Platform::BVNodePtr shortNode()
{
    using S = BVVNardikQuickConvention;
    return Page::quickPage<S>([](S& s, const CK::Frame& f) {
        s.m_timeSelectable = Page::multiRow<S>(f, "Time", s.m_timeTitle, Page::quickTimes(), &S::onChangeTimeChange);
        s.m_daveSelectable = Page::multiRow<S>(f, "Dave", s.m_daveTitle, kDave, &S::onChangeDaveChange);
        s.m_typeSelectable = Page::multiRow<S>(f, "Type", s.m_typeTitle, shortChoices("type"), &S::onChangeTypeChange);
        s.m_maxscoreSelectable = Page::multiRow<S>(f, "Maxscore", s.m_maxscoreTitle, shortChoices("maxscore"),
                                                   &S::onMaxscoreChange);
    });
}

// Captions go by position, so the pairs must follow the order in which the group's options were
// made. The title's key doubles as its fallback text.
void groupTexts(const Views::BVVObject& s, const std::shared_ptr<Platform::BVLabel>& title,
                const std::shared_ptr<Views::BVVSelectableMultiGroup>& group, const std::string& titleKey,
                std::initializer_list<std::pair<const char*, const char*>> options)
{
    Page::setText(title, s.localizable(titleKey, titleKey));
    if (!group)
        return;
    int32_t i = 0;
    for (const auto& [key, fallback] : options)
        group->setText(s.localizable(key, fallback), i++);
}
} // namespace

// ---- Both

BVMGameConventionPtr BVVNardiQuickConvention::makeModel(const std::string& handle)
{
    return std::make_shared<BVMNardiConvention>(handle);
}

std::shared_ptr<BVMNardiConvention> BVVNardiQuickConvention::nardi() const
{
    return std::dynamic_pointer_cast<BVMNardiConvention>(m_model);
}

void BVVNardiQuickConvention::onChangeTimeChange(bool)
{
    // Presetting changes the groups by program; storing then would record a half-filled choice as
    // the player's.
    if (!m_model || m_presetting)
        return;
    applyTimes(store(m_timeSelectable, "times"), m_preferQuick);
}

// ---- Long game

Platform::BVTemplatePtr BVVNardidQuickConvention::registerTemplate()
{
    return Page::registerOnce(templateName, longNode);
}

void BVVNardidQuickConvention::onAwake()
{
    Page::setText(m_timeTitle, localizable("nardi.nardi_convention_time", "Time"));
    groupTexts(*this, m_marsTitle, m_marsSelectable, "nardi.nardi_convention_mars",
               {{"nardi.nardi_info_yes", "Yes"}, {"nardi.nardi_info_no", "No"}});
}

void BVVNardidQuickConvention::onCreate()
{
    BVVNardiQuickConvention::onCreate();
    m_preferQuick = m_preferMars = keyIn(m_key, {"mars", "nomars"});
}

void BVVNardidQuickConvention::onStart()
{
    BVVNardiQuickConvention::onStart();
    auto model = nardi();
    if (!model)
        return;
    // The names given to preset have to be those the handlers later give to store, or a saved
    // choice would not come back.
    preset(m_timeSelectable, "times");
    preset(m_marsSelectable, "mars");
    if (model->isLong())
        model->m_chipCount = model->m_mars ? 2 : 1;
    // The handlers skip their work during presetting, so they are run once by hand when all groups
    // are set.
    onChangeTimeChange(true);
    onBetUpdate();
    // Comes after onBetUpdate because that may change the chip count this caption is multiplied
    // by.
    showBetMax();
}

void BVVNardidQuickConvention::onChangeMarsChange(bool)
{
    if (!m_presetting)
        onBetUpdate();
}

void BVVNardidQuickConvention::onBetChangeNardi()
{
    auto model = nardi();
    if (!model || model->m_betsList.empty())
        return;
    // Stepping down from the lowest bet wraps to the maximum, so the bet moves within 0 and
    // m_betMaxPos: with a maximum at 3, position 1 goes to 0 and then to 3.
    m_betPos -= 1;
    if (m_betPos < 0)
        m_betPos = m_betMaxPos;
    // Keeps the index inside the list even if m_betMaxPos lies beyond its end.
    m_betPos = std::clamp(m_betPos, 0, static_cast<int32_t>(model->m_betsList.size()) - 1);
    model->m_bet = model->m_betsList[static_cast<size_t>(m_betPos)];
    model->m_chipPrice = model->m_bet;
    onBetUpdate();
}

void BVVNardidQuickConvention::onBetMaxChangeNardi()
{
    auto model = nardi();
    if (!model || model->m_betsList.empty())
        return;
    // Stepping up past the last entry returns to the current bet, not to the start, so the wrap
    // cannot put the maximum below the bet. With five entries and the bet at 2, position 3 goes to
    // 4 and then to 2.
    m_betMaxPos += 1;
    if (m_betMaxPos >= static_cast<int32_t>(model->m_betsList.size()))
        m_betMaxPos = m_betPos;
    model->m_betMax = model->m_betsList[static_cast<size_t>(m_betMaxPos)];
    showBetMax();
}

void BVVNardidQuickConvention::showBetMax()
{
    // Shows the full stake, not one chip: a maximum of 500 reads as 1000 when the chip count is 2.
    if (auto model = nardi(); model && m_betMax)
        m_betMax->setText(BVVGameConvention::betLabel(model->m_chipCount * model->m_betMax));
}

void BVVNardidQuickConvention::onBetUpdate()
{
    auto model = nardi();
    if (!model)
        return;
    // One accepted value decides mars, and with both the preference does. With none, the model
    // keeps what it had.
    const auto values = m_marsSelectable ? store(m_marsSelectable, "mars") : std::vector<std::string>{};
    if (values.size() == 1)
        model->m_mars = values.front() == "1";
    else if (values.size() > 1)
        model->m_mars = m_preferMars;
    auto host = IBVGameHost::current();
    // Without a host the balance counts as 0, which leaves the button disabled for any positive
    // bet.
    const int64_t balance = host ? host->balance() : 0;
    const int64_t bet = model->m_bet;
    // True when tables without mars are accepted. With a bet of 500, a balance of 700 and both
    // values accepted, a preferred mars is dropped below, since 700 does not cover 1000.
    const bool plain = has(values, "0");
    // Tables without mars are accepted too: a balance short of the doubled stake plays there.
    if (plain && model->m_mars && balance >= bet && balance < 2 * bet)
        model->m_mars = false;
    // Set only after mars is final, because the caption below multiplies by it.
    if (model->isLong())
        model->m_chipCount = model->m_mars ? 2 : 1;
    if (m_bet)
        m_bet->setText(BVVGameConvention::betLabel(model->m_chipCount * model->m_chipPrice));
    // One bet is enough when a table without mars will do; otherwise two are needed. For a bet of
    // 500 that means 500 or 1000.
    if (m_createButton)
        m_createButton->setInteractable(balance >= bet + (plain ? 0 : bet));
}

// ---- Short game

Platform::BVTemplatePtr BVVNardikQuickConvention::registerTemplate()
{
    return Page::registerOnce(templateName, shortNode);
}

void BVVNardikQuickConvention::onAwake()
{
    Page::setText(m_timeTitle, localizable("nardi.nardi_convention_time", "Time"));
    // The texts follow the order of kDave: "1" first, then "0".
    groupTexts(*this, m_daveTitle, m_daveSelectable, "nardi.nardi_convention_dave",
               {{"nardi.nardi_convention_dave_on", "On"}, {"nardi.nardi_convention_dave_off", "Off"}});
    groupTexts(*this, m_typeTitle, m_typeSelectable, "nardi.nardi_convention_type",
               {{"nardi.nardi_convention_type_on", "On"}, {"nardi.nardi_convention_type_off", "Off"}});
    // These four texts rely on the "maxscore" row offering its choices in the same order.
    groupTexts(*this, m_maxscoreTitle, m_maxscoreSelectable, "nardi.nardi_convention_maxscore",
               {{"nardi.nardi_convention_maxscore_1", "1"},
                {"nardi.nardi_convention_maxscore_3", "3"},
                {"nardi.nardi_convention_maxscore_5", "5"},
                {"nardi.nardi_convention_maxscore_7", "7"}});
}

void BVVNardikQuickConvention::onCreate()
{
    BVVNardiQuickConvention::onCreate();
    // All preferences start out false, so a key not named below leaves none set. "dave" also asks
    // for the longer match, which onMaxscoreChange passes on as preferLarger.
    m_preferQuick = m_preferDave = m_preferLong = m_preferType = false;
    if (m_key == "dave") {
        m_preferQuick = m_preferDave = m_preferLong = true;
    } else if (m_key == "nodave") {
        m_preferQuick = true;
    } else if (keyIn(m_key, {"type", "qtype"})) {
        m_preferQuick = m_preferType = true;
    }
}

void BVVNardikQuickConvention::onStart()
{
    BVVNardiQuickConvention::onStart();
    if (!nardi())
        return;
    // The doubling switch is kept under "upstake", not "dave"; onChangeDaveChange stores it under
    // that same name.
    preset(m_timeSelectable, "times");
    preset(m_daveSelectable, "upstake");
    preset(m_typeSelectable, "type");
    preset(m_maxscoreSelectable, "maxscore");
    onChangeTimeChange(true);
    onChangeDaveChange(true);
    onChangeTypeChange(true);
    onMaxscoreChange(true);
}

void BVVNardikQuickConvention::onChangeDaveChange(bool)
{
    auto model = nardi();
    if (!model || m_presetting || !m_daveSelectable)
        return;
    // The rule may give no answer for the accepted values; m_dave then keeps its value. The type
    // and maxscore handlers treat an empty answer the same way.
    if (auto on = BVQuickRules::flag(store(m_daveSelectable, "upstake"), 1, m_preferDave))
        model->m_dave = *on;
}

void BVVNardikQuickConvention::onChangeTypeChange(bool)
{
    auto model = nardi();
    if (!model || m_presetting || !m_typeSelectable)
        return;
    if (auto on = BVQuickRules::flag(store(m_typeSelectable, "type"), 2, m_preferType))
        model->m_type = *on;
}

void BVVNardikQuickConvention::onMaxscoreChange(bool)
{
    auto model = nardi();
    if (!model || m_presetting || !m_maxscoreSelectable)
        return;
    // Several accepted scores are reduced to one number here, with m_preferLong and the page's key
    // guiding the choice.
    if (auto wins = BVQuickRules::number(store(m_maxscoreSelectable, "maxscore"),
                                         {.upTo = 4, .preferLarger = m_preferLong}, m_key))
        model->m_winsNumber = *wins;
}

} // namespace BV::Game::Nardi::Convention
