#pragma once
// The pieces the award, gift and present templates are built from with the style kit: labels,
// scrolling grids under a head line, the record icons and cells, and the giving form's parts
// that the contacts panel and the profiles' gift tab share. Main thread only.

#include "platform/scene/BVCanvas.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVScrollView.h"
#include "platform/scene/BVTemplate.h"
#include "ui/style/BVVKit.h"

#include <functional>
#include <memory>
#include <string>

namespace BV::Social {
class BVVUserGiftPresent;
class BVVUserPresentList;
}

namespace BV::Social::PresentParts {

namespace Style = Views::Style;
namespace Kit = Views::Kit;
using Platform::BVLabel;
using Platform::BVNode;
using Platform::BVNodePtr;
using Platform::BVTemplate;
using Platform::BVTemplatePtr;
using Align = BVLabel::Alignment;
using Overflow = BVLabel::Overflow;

constexpr Platform::BVColor kClear{0.0f, 0.0f, 0.0f, 0.0f};
constexpr float kIcon = 64.0f;
constexpr float kCellHeight = kIcon + 2.0f * Style::padding + Style::textSmall + Style::gap;
constexpr float kCellWidth = 320.0f;
// A tabbed view's bar, and the head line of a page under it.
constexpr float kTabBar = Style::touchMin;
constexpr float kHead = Style::textSmall + 6.0f;

using Kit::part;

inline std::shared_ptr<BVLabel> label(const BVNodePtr& parent, const std::string& name, float size = Style::textBody,
                               Platform::BVColor colour = Style::text, Align align = Align::MiddleLeft)
{
    return Kit::label(part(parent, name), size, colour, align, Overflow::Shrink);
}

// A press that hands the view of type View on `n` to `action` (a member or a callable) while
// both live.
template <class View, class Action>
std::function<void()> onView(const BVNodePtr& n, Action action)
{
    std::weak_ptr<BVNode> w = n;
    return [w, action] {
        if (auto vn = w.lock())
            if (auto view = vn->component<View>())
                std::invoke(action, *view);
    };
}

inline BVTemplatePtr named(const char* name, BVTemplate::Builder b)
{
    auto& lib = Platform::BVTemplateLibrary::current();
    if (auto t = lib.get(name))
        return t;
    return lib.add(name, std::move(b));
}

// A vertically scrolling viewport over content that grows from its top; returns the content.
inline BVNodePtr scrolling(const BVNodePtr& viewport, const char* name)
{
    Kit::backdrop(viewport, kClear)->setRaycastTarget(true);
    viewport->addComponent<Platform::BVRectMask>();
    auto scroll = viewport->addComponent<Platform::BVScrollView>();
    scroll->horizontal = false;
    auto items = part(viewport, name);
    Kit::topBand(items, 0.0f);
    scroll->content = items;
    return items;
}

// A vertically scrolling viewport over a grid; returns the grid's node.
inline BVNodePtr scrollingGrid(const BVNodePtr& viewport, const char* name, float cellHeight)
{
    auto items = scrolling(viewport, name);
    Kit::grid(items, {kCellWidth, cellHeight}, Style::gap, 1);
    return items;
}

inline std::shared_ptr<BVLabel> line(const BVNodePtr& column, const char* name, float size, Platform::BVColor colour)
{
    auto l = label(column, name, size, colour);
    Kit::prefer(l->node(), -1.0f, size + 6.0f);
    return l;
}

// A page's head line (its total), the viewport under it, and the note shown `top` below the
// page's top while there is nothing to list.
inline std::shared_ptr<BVLabel> headLine(const BVNodePtr& page, const char* name)
{
    auto l = label(page, name, Style::textSmall, Style::textMuted);
    Kit::topBand(l->node(), kHead, 0.0f, Style::padding);
    return l;
}

inline BVNodePtr underHead(const BVNodePtr& page)
{
    auto viewport = part(page, "Viewport");
    Kit::fill(viewport, 0.0f, 0.0f, 0.0f, kHead + Style::gap);
    return viewport;
}

inline std::shared_ptr<BVLabel> emptyNote(const BVNodePtr& page, const char* name, float top)
{
    auto l = label(page, name, Style::textBody, Style::textMuted, Align::MiddleCenter);
    Kit::topBand(l->node(), Style::rowHeight, top, Style::padding);
    return l;
}

BVTemplatePtr awardIcon();
BVTemplatePtr giftIcon();
BVTemplatePtr holderTemplate(const char* name, bool present, float height);
BVTemplatePtr awardCell();
BVTemplatePtr giftCell();

// A button of a purchase form's row, its label named after it.
struct FormButton {
    std::shared_ptr<Platform::BVButton> button;
    std::shared_ptr<BVLabel> label;
};

FormButton formButton(const BVNodePtr& row, const char* name, float width, Kit::ButtonKind kind,
                      std::function<void()> press);

// The catalogue of presents to give, in a scrolling grid over `viewport`.
void catalogue(const BVNodePtr& viewport, BVVUserPresentList& v);

// The head of a giving form: the chosen present's name over the present groups.
void givingHead(const BVNodePtr& column, BVVUserGiftPresent& v, float nameSize, std::function<void()> groupChanged);

// The foot of a giving form: the periods, the price, the greeting and the row for its buttons,
// which it returns.
BVNodePtr givingFoot(const BVNodePtr& column, BVVUserGiftPresent& v, std::function<void()> periodChanged);

// ---- The profiles' award and gift tabs

BVTemplatePtr achievesRow();
// The award tab of a profile: the achievements (award statistics by game) and the awards.
BVTemplatePtr awardAchieves();
// The gift tab of a profile: the received gifts, their statistics by sender, and the catalogue
// to give one from.
BVTemplatePtr giftPresent();

} // namespace BV::Social::PresentParts
