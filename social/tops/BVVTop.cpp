/*
 * Builds the list of tops once on awake and, when one is opened, moves the highlight before the
 * base class opens it. The owner, if set, is told through the onTopChanged() and onTopClosed()
 * overrides. Row layout rests on one number: onScreen() writes the column count into the grids,
 * and rowTemplate() reads it back to choose each row's template.
 */
#include "social/tops/BVVTop.h"

#include "model/cache/BVStorage.h"
#include "model/tables/BVMRoom.h"
#include "social/tops/BVSTop.h"
#include "social/tops/BVTopsHost.h"
#include "social/tops/BVVTopCell.h"
#include "social/tops/BVVTopsList.h"
#include "social/views/BVVUser.h"
#include "ui/style/BVVStyle.h"
#include "ui/templates/BVVSpriteStorage.h"

#include <algorithm>

namespace BV::Social {

void BVVTop::onAwake()
{
    if (m_captionTop)
        m_captionTop->setText(localizable("top.tops_caption", "Tops"));
    if (m_captionUsers)
        m_captionUsers->setText(localizable("top.users_caption", "Best players"));
    if (m_caption2)
        m_caption2->setText(localizable("top.top50", "Best players"));
    if (m_image)
        m_image->node()->setActive(false);
    m_tops.clear();
    // The press callbacks hold a raw `this`, so each checks this token first and does nothing once
    // it has expired.
    auto guard = token();
    auto add = [this, guard](const Models::BVMRoomPtr& room) {
        auto h = makeTopCell(m_topPlace, m_holderTemplate, m_cellTemplate, room, [this, guard](BVVTopCell* cell) {
            if (!guard.expired() && cell)
                onCellPress(cell);
        });
        if (h)
            m_tops.emplace_back(room->m_handle, h);
    };
    // The combined top goes in ahead of the sorted games and skips the isImplementedGame() test
    // that they must pass.
    add(std::make_shared<Models::BVMRoom>(isWinKind() ? "top_rich.1" : "top_100.1"));
    for (const auto& room : BVVTopsList::sortedGames(*this, Models::BVStorage::games()))
        if (BVTopsHost::isImplementedGame(room->m_handle))
            add(room);
}

void BVVTop::onRetire()
{
    m_tops.clear();
    BVVTopUsers::onRetire();
}

void BVVTop::title(const std::string& name)
{
    if (!m_captionUsers)
        return;
    // The name doubles as the fallback, so a top without a translated caption shows its own name.
    m_captionUsers->setText(topCaption(*this, name, name));
    if (m_image) {
        m_image->node()->setActive(true);
        if (auto sprite = Views::BVVSpriteStorage::sprite("gameicon", topIconName(name)))
            m_image->setSprite(sprite);
    }
}

void BVVTop::topOpen(const std::string& name, bool select)
{
    highlightTop(m_tops, name, select, m_topScroll);
    BVVTopUsers::topOpen(name, select);
}

void BVVTop::onCellPress(BVVTopCell* cell)
{
    topOpen(cell->handle(), false);
}

void BVVTop::SnapTo(const Platform::BVNodePtr& target)
{
    snapTo(m_topScroll, target);
}

void BVVTop::onTopChanged(const std::string& name)
{
    if (m_owner)
        m_owner->createCompetition(name);
}

void BVVTop::onTopClosed()
{
    if (m_owner)
        m_owner->destroyCompetition();
}

int32_t BVVTop::columns() const
{
    const bool first = !m_rowTemplates.empty() && m_rowTemplates.front();
    return int32_t(first) + int32_t(m_template2 != nullptr) + int32_t(m_template3 != nullptr);
}

void BVVTop::onScreen()
{
    const int32_t cols = std::max(1, columns());
    float height = Views::Style::rowHeight;
    if (m_rowHolderTemplate)
        if (const auto& p = m_rowHolderTemplate->prototype())
            height = p->transform().sizeDelta().y;
    for (const auto& grid : {m_topUserLayout, m_topUserLayout1}) {
        if (!grid || !grid->node())
            continue;
        const float width = grid->node()->localRect().width;
        // Padding and the gaps between columns come off before the division: width 640, paddings
        // 20 in total, spacing 10 and 3 columns give (640 - 20 - 20) / 3 = 200.
        const float cell =
            (width - grid->padding[0] - grid->padding[2] - grid->spacing.x * static_cast<float>(cols - 1)) /
            static_cast<float>(cols);
        // A grid narrower than its padding and gaps gets width 0, not a negative one.
        grid->cellSize = {std::max(0.0f, cell), height};
        grid->columns = cols;
    }
}

Platform::BVTemplatePtr BVVTop::rowTemplate(size_t index) const
{
    const auto first = m_rowTemplates.empty() ? nullptr : m_rowTemplates.front();
    auto grid = m_topUserLayout ? m_topUserLayout : m_topUserLayout1;
    if (!grid)
        return m_template2 ? m_template2 : first;
    const size_t cols = static_cast<size_t>(std::max<int32_t>(1, grid->columns));
    const size_t column = index % cols;
    // The first column cycles through its templates by row index: with 3 columns and 2 templates,
    // rows 0, 3 and 6 take templates 0, 1 and 0. Row 4 falls in column 1 and takes m_template2
    // below.
    if (column == 0)
        return m_rowTemplates.empty() ? nullptr : m_rowTemplates[index % m_rowTemplates.size()];
    if (column == 2)
        return m_template3 ? m_template3 : first;
    return m_template2 ? m_template2 : first;
}

std::string BVVTop::userInfoScreen() const
{
    const auto first = m_rowTemplates.empty() ? nullptr : m_rowTemplates.front();
    // The first template whose prototype carries a badge decides the screen; with none the result
    // is empty.
    for (const auto& t : {first, m_template2, m_template3})
        if (t)
            if (auto badge = t->prototype()->componentInChildren<BVVUser>(true))
                return badge->m_userInfoScreen;
    return {};
}

} // namespace BV::Social
