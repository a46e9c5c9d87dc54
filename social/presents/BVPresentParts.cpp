/*
 * Does the shared chores of the award and gift views: deferred calls, grid sizing, the rows of a
 * statistics tab, tab switching and the delete question. The functions keep no state of their own;
 * rows, nodes and views belong to the caller. Callbacks that run later take a weak guard and look
 * it up again before they touch the view. For a grid, gridWidth measures the space and fitCells
 * shares it out.
 */
#include "social/presents/BVPresentParts.h"

#include "platform/scene/BVScene.h"
#include "ui/modals/BVVModalManager.h"
#include "ui/modals/BVVModalYesNo.h"

namespace BV::Social::Presents {

bool atFrameEnd(const Views::BVVObject& view, std::weak_ptr<Views::BVVObject*> guard,
                std::function<void(Views::BVVObject&)> run)
{
    auto n = view.node();
    auto* scene = n ? n->scene() : nullptr;
    if (!scene)
        return false;
    scene->atEndOfFrame([guard = std::move(guard), run = std::move(run)] {
        auto g = guard.lock();
        if (g && *g && run)
            run(**g);
    });
    // The call is only queued here; the view can still go before it runs.
    return true;
}

std::optional<float> gridWidth(const Platform::BVNodePtr& place, int32_t levels)
{
    auto grid = place ? place->component<Platform::BVGridLayoutGroup>() : nullptr;
    if (!grid)
        return std::nullopt;
    auto over = place;
    // With `levels` 2 the grandparent is measured; running out of ancestors leaves null.
    for (int32_t i = 0; i < levels && over; ++i)
        over = over->parent();
    if (!over)
        return std::nullopt;
    // For example, a width of 600 with insets of 10 and 20 leaves 570.
    return over->localRect().width - grid->padding[0] - grid->padding[2];
}

void fitCells(const Platform::BVNodePtr& place, float width, const Platform::BVTemplatePtr& holder)
{
    auto grid = place ? place->component<Platform::BVGridLayoutGroup>() : nullptr;
    if (!grid)
        return;
    float height = grid->cellSize.y;
    // The height is read from the template's prototype, so no cell has to be built to learn it.
    if (auto proto = holder ? holder->prototype() : nullptr)
        height = proto->transform().sizeDelta().y;
    fitGrid(grid, width, height);
}

void stripe(const std::shared_ptr<Platform::BVImageGraphic>& back, int32_t index)
{
    if (!back)
        return;
    auto c = back->color();
    // Rows 1 and 3 get alpha 0.1, rows 0 and 2 get 0.
    c.a = index % 2 == 1 ? 0.1f : 0.0f;
    back->setColor(c);
}

void dropRows(std::vector<Platform::BVNodePtr>& rows)
{
    for (auto& row : rows)
        if (row) {
            row->setParent(nullptr);
            row->destroy();
        }
    rows.clear();
}

Platform::BVNodePtr addRow(std::vector<Platform::BVNodePtr>& rows,
                           const std::vector<Platform::BVTemplatePtr>& templates, int32_t count,
                           const Platform::BVNodePtr& place)
{
    // With two templates, counts 0, 1 and 2 take templates 0, 1 and 0. The empty check also keeps
    // the modulo from dividing by zero.
    auto tmpl = templates.empty() ? nullptr : templates[static_cast<size_t>(count) % templates.size()];
    auto row = tmpl ? tmpl->build() : nullptr;
    if (!row || !place)
        return nullptr;
    place->addChild(row);
    rows.push_back(row);
    return row;
}

std::string totalText(const Views::BVVObject& view, int64_t n, const std::string& pluralKey)
{
    return view.localizable("profile.total_total") + std::to_string(n) + view.localizable(pluralKey);
}

void showTab(std::initializer_list<TabPage> tabs, size_t chosen)
{
    size_t i = 0;
    for (const auto& t : tabs) {
        // A `chosen` past the last tab hides every page and mark.
        active(t.page, i == chosen);
        active(t.mark, i == chosen);
        ++i;
    }
}

void askDelete(const Views::BVVObject& cell, std::weak_ptr<Views::BVVObject*> guard, const std::string& prefix,
               std::function<void(Views::BVVObject&)> yes)
{
    auto m = modals();
    auto q = m ? m->modalShow<Views::BVVModalYesNo>(nullptr, false) : nullptr;
    if (!q)
        return;
    q->setLabes(cell.localizable(prefix + ".modalDeleteTitle", "Delete gift"),
                cell.localizable(prefix + ".modalDeleteYes", "Yes"), cell.localizable(prefix + ".modalDeleteNo", "No"),
                "");
    // The question can outlast the cell, so the cell is looked up again when yes is pressed.
    q->onYesPressDelegate = [guard = std::move(guard), yes = std::move(yes)] {
        auto g = guard.lock();
        if (g && *g && yes)
            yes(**g);
    };
}

void hideOwnKind(const Views::BVVModal& modal)
{
    if (auto m = modal.modalManager())
        m->modalHide(modal.className());
}

} // namespace BV::Social::Presents
