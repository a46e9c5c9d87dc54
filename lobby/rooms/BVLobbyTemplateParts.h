#pragma once
// The pieces the lobby's templates are built from: placing and labelling parts with the style
// kit, the localized captions, and the table's parts that the room's panel and the table's page
// share. Main thread only.

#include "core/BVRuntime.h"
#include "lobby/entry/BVEntryTemplates.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVSprite.h"
#include "platform/scene/BVTemplate.h"
#include "ui/style/BVVKit.h"
#include "ui/templates/BVVStandardTemplates.h"

#include <algorithm>
#include <memory>
#include <string>

namespace BV::Lobby::TemplateParts {

namespace Style = Views::Style;
namespace Kit = Views::Kit;
using Kit::ButtonKind;
using Platform::BVLabel;
using Platform::BVNode;
using Platform::BVNodePtr;
using Platform::BVTemplate;
using Platform::BVTemplatePtr;
using Platform::BVVector2;
using Align = BVLabel::Alignment;
using Overflow = BVLabel::Overflow;

constexpr Platform::BVColor kClear{0.0f, 0.0f, 0.0f, 0.0f};

inline BVTemplatePtr screenLayout()
{
    auto& l = Platform::BVTemplateLibrary::current();
    auto layout = l.get(BVEntryTemplates::layoutWithBars);
    return layout ? layout : l.get(BVEntryTemplates::layoutPlain);
}

// The lobby's grids also carry the tool bar: the signed-in user's strip with the way to the
// own profile and the balance, which follows the session's.
inline BVTemplatePtr lobbyLayout()
{
    auto layout = Platform::BVTemplateLibrary::current().get(Views::BVVStandardTemplates::layoutNavbarToolbar);
    return layout ? layout : screenLayout();
}

// The localized text of `key`, or `fallback`, for texts no view sets (button captions).
inline std::string text(const std::string& key, const std::string& fallback)
{
    const auto& fn = Common::BVRuntime::current().localize();
    return fn ? fn(key, fallback) : fallback;
}

using Kit::part;

// A node at a rectangle of its parent given from the parent's lower left corner.
inline void setRect(const BVNodePtr& n, float x, float y, float w, float h)
{
    auto& t = n->transform();
    t.setAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    t.setPivot({0.0f, 0.0f});
    t.setSizeDelta({std::max(w, 0.0f), std::max(h, 0.0f)});
    t.setAnchoredPosition({x, y});
}

// Slot `index` of `count` equal slots across the parent, `gap` between them.
inline void share(const BVNodePtr& n, int32_t index, int32_t count, float gap = Style::gap)
{
    auto& t = n->transform();
    const float a = static_cast<float>(index) / static_cast<float>(count);
    const float b = static_cast<float>(index + 1) / static_cast<float>(count);
    t.setAnchors({a, 0.0f}, {b, 1.0f});
    t.setPivot({0.5f, 0.5f});
    t.setOffsetMin({index == 0 ? 0.0f : gap / 2.0f, 0.0f});
    t.setOffsetMax({index + 1 == count ? 0.0f : -gap / 2.0f, 0.0f});
}

inline std::shared_ptr<BVLabel> label(const BVNodePtr& parent, const std::string& name, float size = Style::textBody,
                               Platform::BVColor colour = Style::text, Align align = Align::MiddleCenter,
                               Overflow overflow = Overflow::Shrink)
{
    return Kit::label(part(parent, name), size, colour, align, overflow);
}

// A transparent graphic: it takes culling reports or touches and draws nothing.
inline std::shared_ptr<Platform::BVImageGraphic> clear(const BVNodePtr& n, bool touches = false)
{
    auto i = Kit::backdrop(n, kClear);
    i->setRaycastTarget(touches);
    return i;
}

// A press on the node reaches `fn` with the component of type C on `owner`, while both live.
template <class C, class Fn>
std::shared_ptr<Platform::BVButton> onPress(const BVNodePtr& pressed, const BVNodePtr& owner, Fn fn)
{
    std::weak_ptr<BVNode> w = owner;
    auto b = pressed->component<Platform::BVButton>();
    if (!b)
        b = pressed->addComponent<Platform::BVButton>();
    b->onClick.add([w, fn] {
        if (auto n = w.lock())
            if (auto c = n->component<C>())
                fn(*c);
    });
    return b;
}

// A kit button of `kind` with a caption child (shrinks to fit).
inline BVNodePtr captioned(const BVNodePtr& n, ButtonKind kind, const std::string& labelName, const std::string& caption = {})
{
    Kit::button(n, kind);
    auto l = label(n, labelName);
    Kit::fill(l->node(), Style::gap, 0.0f, Style::gap, 0.0f);
    l->setText(caption);
    return n;
}

// A sprite a view names itself (the code compares the names), drawn with the kit's picture.
inline Platform::BVSpritePtr alias(const std::string& name, const char* kitName)
{
    auto s = std::make_shared<Platform::BVSprite>(*Kit::sprite(kitName));
    s->name = name;
    return s;
}

// ---- The table's parts (the table list, the big table, its sections)

BVTemplatePtr tableListTemplate();
BVTemplatePtr userBadgeTemplate();
BVTemplatePtr settingRowTemplate();
BVTemplatePtr bigTableTemplate();

// The templates a table view makes its badges, setting rows and big table from.
struct TableTemplates {
    BVTemplatePtr badge = userBadgeTemplate();
    BVTemplatePtr row = settingRowTemplate();
    BVTemplatePtr bigTable = bigTableTemplate();

    template <class View>
    void give(View& view) const
    {
        view.m_userTemplate = badge;
        view.m_rowTemplate = row;
        view.m_bigTableTemplate = bigTable;
    }
};

// The big table's place, the status icon and text, and the players, watchers and settings
// sections (badges flowing in rows, setting rows one under another), stacked by the column
// `parent` stands in. `touches` binds the section buttons: join, watch and, for the settings,
// the table's page.
void tableParts(const BVNodePtr& parent, bool touches);

// The information panel of the selected table: the room summary, and the table's view that
// scrolls its big table, status and sections.
void tableInfoPanel(const BVNodePtr& screen, const TableTemplates& templates);

// ---- The room's screens

BVNodePtr roomScreen(const BVTemplatePtr& list, const TableTemplates& templates);
BVNodePtr tableInfoScreen(const TableTemplates& templates);
BVNodePtr passwordScreen();
BVNodePtr passwordModal();

// The status icons the table views show, unless the application's sprites carry their own.
void statusSprites();

} // namespace BV::Lobby::TemplateParts
