#pragma once
// BVVOptionsQuickConvention: the quick-play screen of a game whose options are rows. The screen
// is a list of groups (the seats, the times, or a row with the choices it offers), each a group
// of which several options may be on; at start each shows the model's filter, and every change
// stores the switched-on values as the filter and resolves them into the one value a table to
// be created gets (BVQuickRules). A row that does not travel for the table's game shows its
// fixed value, locked, and stores nothing. A group may be hidden for some models or keys, or
// stand as alternatives the quick-play key picks among. Main thread only.

#include "game/conventions/BVConventionKit.h"
#include "game/conventions/BVConventionPage.h"
#include "game/conventions/BVQuickRules.h"
#include "game/conventions/BVVGameQuickConvention.h"

#include "platform/scene/BVTemplate.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace BV::Game {

struct BVOptions;
struct BVOptionRow;

// One of a group's alternatives: a group of its own offering some of the row's choices.
struct BVQuickAlternative {
    std::string node;                // its group's node
    std::vector<std::string> values; // the row's choices it offers, in this order
    std::vector<std::string> keys;   // the quick-play keys that show it; empty: any other key
};

// One group of the screen.
struct BVQuickGroup {
    enum class Of { Places, Times, Row };
    enum class Rule {
        Number,    // BVQuickRules::number with `number`
        Flag,      // BVQuickRules::flag: on for `onValue`, several values give `prefer`; the row
                   // takes its on or off code
        Preferred, // BVQuickRules::preferred: several values give `prefer`
    };
    std::string node; // the group's node; its title is "<node>Title"
    Of of = Of::Row;
    std::string attr; // Row: the row's attribute, which is also its filter
    Rule rule = Rule::Number;
    BVQuickNumber number;
    int32_t onValue = 1;
    // Flag and Preferred: the value several switched-on values give; Times: 1 prefers the
    // quick time. `preferFor` decides it by the model and the quick-play key when set.
    int32_t prefer = 0;
    std::function<int32_t(const BVMGameConvention& model, const std::string& key)> preferFor;
    // Set and true for the model and the quick-play key: the group and its title are hidden and
    // start leaves the model as its filter preset it.
    std::function<bool(const BVMGameConvention& model, const std::string& key)> hiddenWhen;
    // Row: several groups under the one title in place of one; the quick-play key shows one of
    // them and the others stay hidden.
    std::vector<BVQuickAlternative> alternatives;
    // A value the stored and sent filter always carries besides the choices (joining adds it,
    // the next screen strips it); empty: none.
    std::string marker;
    // The options' texts are several words: they wrap in their cells, in the caption size so
    // that two lines fit.
    bool wrapped = false;
};

struct BVQuickScreen {
    const BVOptions& (*options)(); // the rows the groups offer
    std::vector<ConventionKit::Option> seats;
    std::vector<BVQuickGroup> groups; // in screen order
    // The groups' nodes in the order start resolves them; empty: screen order.
    std::vector<std::string> resolveOrder;
};

class BVVOptionsQuickConvention : public BVVGameQuickConvention {
public:
    BVVOptionsQuickConvention(const char* className, const BVQuickScreen& screen)
        : BVVGameQuickConvention(className), m_screen(screen)
    {
    }

    // The template of screen S (S::templateName, S::screen()), added to the client's library once.
    template <class S>
    static Platform::BVTemplatePtr registerQuick();

    void onGroupChange(size_t index);
    // Adds the groups' markers to their filters, then joins.
    void onJoin();

    const BVQuickScreen& m_screen;
    std::vector<std::shared_ptr<Platform::BVLabel>> m_titles;
    std::vector<std::shared_ptr<Views::BVVSelectableMultiGroup>> m_groups;
    // Per group: its alternatives' groups (empty for a group without), m_groups holding the shown one.
    std::vector<std::vector<std::shared_ptr<Views::BVVSelectableMultiGroup>>> m_alternatives;

protected:
    void onAwake() override;
    void onCreate() override;
    void onStart() override;

private:
    static Platform::BVTemplatePtr registerPage(const char* name, Platform::BVNodePtr (*build)());
    static void build(BVVOptionsQuickConvention& s, const ConventionKit::Frame& f);
    template <class S>
    static Platform::BVNodePtr page();
    std::vector<ConventionKit::Option> choicesOf(const BVQuickGroup& g) const;
    bool fixedRow(const BVQuickGroup& g) const;
    int32_t preferOf(const BVQuickGroup& g) const;
    void alternativeTexts(const BVOptionRow& r, const BVQuickAlternative& a,
                          const std::shared_ptr<Views::BVVSelectableMultiGroup>& group) const;
};

template <class S>
Platform::BVNodePtr BVVOptionsQuickConvention::page()
{
    return ConventionPage::quickPage<S>([](S& s, const ConventionKit::Frame& f) { build(s, f); },
                                        static_cast<void (S::*)()>(&BVVOptionsQuickConvention::onJoin));
}

template <class S>
Platform::BVTemplatePtr BVVOptionsQuickConvention::registerQuick()
{
    return registerPage(S::templateName, &page<S>);
}

} // namespace BV::Game
