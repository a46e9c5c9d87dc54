#pragma once
// BVConventionPage: the pages every game's create-table and quick-play screens are laid out on,
// so that a game's template only names its own rows. A create page is the heading, the players,
// the bet and the times, then the game's rows, then the private switch, the password and, in
// the bottom band, the create button over the countdown. A quick page is the heading, the game's
// option groups, the two bet steppers and the join button. A titled group is a title row
// "<Name>Title" over the group's row "<Name>". Main thread only.

#include "game/conventions/BVConventionKit.h"
#include "game/conventions/BVVGameConvention.h"
#include "game/conventions/BVVGameQuickConvention.h"

#include "platform/scene/BVTemplate.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace BV::Views {
class BVVObject;
}

namespace BV::Game {
struct BVOptionRow;
}

namespace BV::Game::ConventionPage {

namespace CK = ConventionKit;

enum class Seats {
    Choice, // a group of seat counts (`seats`)
    Fixed,  // one text: the count the model holds
    None,
};
enum class Times {
    None,
    Fixed,  // the game's and the turn's time as texts on one row
    Choice, // a stepper over the model's time choices
};

struct CreateLayout {
    Seats seats = Seats::Choice;
    std::vector<CK::Option> seatOptions;
    Times times = Times::None;
};

// ---- Create page (the parts; createPage puts them together)
void createTop(BVVGameConvention& s, const CK::Frame& f, const CreateLayout& layout,
               std::function<void(bool)> placesChange);
void createBottom(BVVGameConvention& s, const CK::Frame& f);

// The template of screen S: the shared rows around what `own` adds. `places` replaces the
// base's players handler when the game has its own.
template <class S>
Platform::BVNodePtr createPage(const CreateLayout& layout, const std::function<void(S&, const CK::Frame&)>& own,
                               void (S::*places)(bool) = nullptr)
{
    CK::Frame f = CK::frame(S::templateName);
    auto s = f.root->addComponent<S>();
    createTop(*s, f, layout,
              places ? CK::call(f.root, places) : CK::call<BVVGameConvention>(f.root, &BVVGameConvention::onPlacesChange));
    if (own)
        own(*s, f);
    createBottom(*s, f);
    return f.root;
}

// ---- Quick page
void quickTop(BVVGameQuickConvention& s, const CK::Frame& f);
void quickBottom(BVVGameQuickConvention& s, const CK::Frame& f, std::function<void()> join);

template <class S>
Platform::BVNodePtr quickPage(const std::function<void(S&, const CK::Frame&)>& own, void (S::*join)() = nullptr)
{
    CK::Frame f = CK::frame(S::templateName);
    auto s = f.root->addComponent<S>();
    quickTop(*s, f);
    if (own)
        own(*s, f);
    quickBottom(*s, f,
                join ? CK::call(f.root, join)
                     : CK::call<BVVGameQuickConvention>(f.root, &BVVGameQuickConvention::onCreateTouch));
    return f.root;
}

// ---- Titled groups
template <class S>
std::shared_ptr<Views::BVVSelectableGroup> radioRow(const CK::Frame& f, const std::string& name,
                                                    std::shared_ptr<Platform::BVLabel>& title,
                                                    const std::vector<CK::Option>& options, void (S::*change)(bool))
{
    title = CK::title(f.content, name + "Title");
    return CK::radio(f.content, name, options, CK::call(f.root, change));
}
template <class S>
std::shared_ptr<Views::BVVSelectableMultiGroup> multiRow(const CK::Frame& f, const std::string& name,
                                                         std::shared_ptr<Platform::BVLabel>& title,
                                                         const std::vector<CK::Option>& options,
                                                         void (S::*change)(bool))
{
    title = CK::title(f.content, name + "Title");
    return CK::multi(f.content, name, options, CK::call(f.root, change));
}

// The options "1" on and "0" off, in that order (the create pages' rule switches: option 0 on).
const std::vector<CK::Option>& yesNo();

// ---- Locks: options of a group that can or cannot be pressed, by value.
void lock(const std::shared_ptr<Views::BVVSelectableGroup>& g, std::initializer_list<const char*> values,
          bool pressable);
void lock(const std::shared_ptr<Views::BVVSelectableMultiGroup>& g, std::initializer_list<const char*> values,
          bool pressable);

// A time choice's label without its markup ("1m <i>+20s</i>" reads "1m +20s"): labels draw
// plain text.
std::string plain(const std::string& text);
// The two time options of a quick page ("<game seconds>+<turn seconds>"): 1 minute with
// 20 s a move, 3 minutes with 50 s.
const std::vector<CK::Option>& quickTimes();

// ---- A row's group: the options it offers, and its title's and options' texts from the language
// table (an option without a text shows the template's).
std::vector<CK::Option> choicesOf(const BVOptionRow& row);
void rowTexts(const Views::BVVObject& texts, const BVOptionRow& row, const std::shared_ptr<Platform::BVLabel>& title,
              const std::shared_ptr<Views::BVVSelectableGroup>& group);
void rowTexts(const Views::BVVObject& texts, const BVOptionRow& row, const std::shared_ptr<Platform::BVLabel>& title,
              const std::shared_ptr<Views::BVVSelectableMultiGroup>& group);

// ---- Texts that may be missing from the template.
void setText(const std::shared_ptr<Platform::BVLabel>& l, const std::string& text);
// Shows or hides the controls' nodes.
void show(std::initializer_list<std::shared_ptr<Platform::BVComponent>> controls, bool on);

// The template `name` of the current client's library, added from `build` the first time.
Platform::BVTemplatePtr registerOnce(const char* name, Platform::BVNodePtr (*build)());

} // namespace BV::Game::ConventionPage
