#pragma once
// What the award and gift views do alike: a call once the frame is over, the grid fit to a
// width, the icon a cell makes when it wakes, a kind's row of icons with its cut count, the
// packing of kinds into a statistics row, the rows of a statistics tab, tab switching, the
// delete question of a record cell and the yes/no modal over a record cell. Where the award
// and gift views differ, they keep the difference in their own code. Main thread only.

#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVLayout.h"
#include "platform/scene/BVNode.h"
#include "platform/scene/BVTemplate.h"
#include "social/presents/BVPresentRules.h"
#include "social/presents/BVPresentViews.h"
#include "ui/modals/BVVModal.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace BV::Social::Presents {

// Calls `run` with the view once this frame is over, unless the view (behind `guard`) is gone
// by then. False, calling nothing, when the view is in no scene.
bool atFrameEnd(const Views::BVVObject& view, std::weak_ptr<Views::BVVObject*> guard,
                std::function<void(Views::BVVObject&)> run);

// The width the grid on `place` has for its cells: that of the place's ancestor `levels` up (0:
// the place itself) less the grid's left and right insets. None without a grid or ancestor.
std::optional<float> gridWidth(const Platform::BVNodePtr& place, int32_t levels);
// The grid on `place` gets cells of `width` shared by its columns, as high as `holder` makes
// them (the grid's own cell height without one).
void fitCells(const Platform::BVNodePtr& place, float width, const Platform::BVTemplatePtr& holder);

// The icon view a cell makes from `iconTemplate` under `place` when it wakes; `icon` stays
// when it is made already.
template <class Icon>
void iconUnder(std::shared_ptr<Icon>& icon, const Platform::BVTemplatePtr& iconTemplate,
               const Platform::BVNodePtr& place)
{
    if (icon || !iconTemplate || !place)
        return;
    if (auto n = iconTemplate->build()) {
        place->addChild(n);
        icon = n->template component<Icon>();
    }
}

// Detaches and destroys the nodes of `icons`' views and forgets them.
template <class Icon>
void dropIcons(std::vector<std::shared_ptr<Icon>>& icons)
{
    for (auto& icon : icons)
        if (icon && icon->node()) {
            icon->node()->setParent(nullptr);
            icon->node()->destroy();
        }
    icons.clear();
}

// A kind cell of `kind` (none leaves the cell cleared): the old icons go; the count text
// shows, in its parent, only when the icons are cut to `capacity`; each icon drawn is made
// from `iconTemplate` under `place` and loads the kind's `picture` through `load`.
template <class Icon, class Kind, class Picture>
void drawKind(std::vector<std::shared_ptr<Icon>>& icons, const std::shared_ptr<Platform::BVLabel>& countText,
              const Platform::BVNodePtr& place, const Platform::BVTemplatePtr& iconTemplate, int32_t capacity,
              const std::shared_ptr<Kind>& kind, Picture Kind::*picture, void (Icon::*load)(const Picture&))
{
    dropIcons(icons);
    text(countText, "");
    auto countBox = countText && countText->node() ? countText->node()->parent() : nullptr;
    active(countBox, false);
    if (!kind)
        return;
    const int32_t n = kind->m_count;
    if (BVPresentRules::countShown(n, capacity)) {
        text(countText, std::to_string(n));
        active(countBox, true);
    }
    const int32_t drawn = BVPresentRules::iconsDrawn(n, capacity);
    for (int32_t i = 0; i < drawn && iconTemplate && place; ++i) {
        auto node = iconTemplate->build();
        if (!node)
            break;
        place->addChild(node);
        auto view = node->template component<Icon>();
        if (view && (*kind).*picture)
            (view.get()->*load)((*kind).*picture);
        icons.push_back(view);
    }
}

// A statistics row's backdrop: its colour kept, faintly shown on odd rows only.
void stripe(const std::shared_ptr<Platform::BVImageGraphic>& back, int32_t index);

// The kinds of a statistics row under `into`, one `Cell` each from `cellTemplate`, as many as
// fit the row's `rowCapacity` slots (the template cell's capacity and text size, or
// `defaultCapacity` and 2 without one, say what each kind takes).
template <class Cell, class Kind>
void packKinds(const Platform::BVNodePtr& into, const Platform::BVTemplatePtr& cellTemplate,
               const std::vector<std::shared_ptr<Kind>>& kinds, int32_t rowCapacity, int32_t defaultCapacity)
{
    clearChildren(into);
    auto proto = cellTemplate ? cellTemplate->prototype() : nullptr;
    auto cell = proto ? proto->template component<Cell>() : nullptr;
    const int32_t c = cell ? cell->m_capacity : defaultCapacity, t = cell ? cell->m_textSize : 2;
    std::vector<int32_t> counts;
    for (const auto& k : kinds)
        counts.push_back(k ? k->m_count : 0);
    const size_t fit = BVPresentRules::kindsThatFit(counts, c, t, rowCapacity);
    for (size_t i = 0; i < fit && into; ++i) {
        auto n = cellTemplate ? cellTemplate->build() : nullptr;
        if (!n)
            break;
        into->addChild(n);
        if (auto made = n->template component<Cell>())
            made->setItem(kinds[i]);
    }
}

// Detaches and destroys the rows of a statistics tab and forgets them.
void dropRows(std::vector<Platform::BVNodePtr>& rows);
// Row number `count` of a statistics tab: made from template (count modulo the templates)
// under `place` and kept in `rows`; null when none is made.
Platform::BVNodePtr addRow(std::vector<Platform::BVNodePtr>& rows,
                           const std::vector<Platform::BVTemplatePtr>& templates, int32_t count,
                           const Platform::BVNodePtr& place);
// "profile.total_total", the number and its plural word, localized by `view`.
std::string totalText(const Views::BVVObject& view, int64_t n, const std::string& pluralKey);

// A tab bar's pages and their marks: the chosen one shows, every other hides, in order.
struct TabPage {
    const Platform::BVNodePtr& page;
    const Platform::BVNodePtr& mark;
};
void showTab(std::initializer_list<TabPage> tabs, size_t chosen);

// The delete question of a record cell: the question modal with the localized
// "<prefix>.modalDeleteTitle", "<prefix>.modalDeleteYes" and "<prefix>.modalDeleteNo" and no
// description; its yes calls `yes` with the cell, unless the cell is gone by then.
void askDelete(const Views::BVVObject& cell, std::weak_ptr<Views::BVVObject*> guard, const std::string& prefix,
               std::function<void(Views::BVVObject&)> yes);

// Hides every open modal of `modal`'s class through its manager.
void hideOwnKind(const Views::BVVModal& modal);

// A yes/no modal over one record cell: it shows the title and the two button labels (the
// description is not shown); yes closes every open modal of its kind; no closes them and asks
// the cell's own delete question, so that nothing is dropped without it.
template <class Cell>
class BVVCellQuestion : public Views::BVVModal {
public:
    BVVCellQuestion(const char* className, void (Cell::*ask)()) : BVVModal(className), m_ask(ask) {}

    void setLabes(const std::string& title, const std::string& yes, const std::string& no, const std::string&)
    {
        text(titleLabel, title);
        text(yesButtonLabel, yes);
        text(noButtonLabel, no);
    }
    void onYesPress() { hideOwnKind(*this); }
    void onNoPress()
    {
        auto target = cell.lock();
        hideOwnKind(*this);
        if (target)
            (target.get()->*m_ask)();
    }

    std::shared_ptr<Platform::BVImageGraphic> frame;
    std::shared_ptr<Platform::BVLabel> titleLabel, yesButtonLabel, noButtonLabel;
    std::shared_ptr<Platform::BVButton> yesButton, noButton;
    std::weak_ptr<Cell> cell;

private:
    void (Cell::*m_ask)();
};

} // namespace BV::Social::Presents
