/*
 * Fills a list of games on awake and turns a press into a bound competition: the cell's callback
 * leads to onCellPress(), then topOpen(), which sets the caption, moves the highlight and hands a
 * new model to the panel. The list keeps each holder under its room's handle, which is how
 * highlightTop() is given the cells to choose from. Without a panel the model is still made and
 * kept in m_comp.
 */
#include "social/tops/BVVTopCompetition.h"

#include "model/cache/BVGameHandles.h"
#include "model/tables/BVMCompetition.h"
#include "model/tables/BVMRoom.h"
#include "social/tops/BVTopsHost.h"
#include "social/tops/BVVCompetition.h"
#include "social/tops/BVVTopCell.h"
#include "social/tops/BVVTopsList.h"
#include "ui/templates/BVVSpriteStorage.h"

namespace BV::Social {

const std::vector<std::string>& BVVTopCompetition::handles()
{
    // Copied on the first call and kept for the whole run, so the returned reference stays valid
    // and later changes to the source list are not seen.
    static const std::vector<std::string> list = Models::BVGameHandles::tops();
    return list;
}

void BVVTopCompetition::onAwake()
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
    // Two filters apply: games the edition does not play are left out, and so is a room for which
    // no holder could be made.
    for (const auto& room : BVVTopsList::sortedGames(*this, handles()))
        if (BVTopsHost::isImplementedGame(room->m_handle))
            if (auto h = createTopCell(room))
                m_tops.emplace_back(room->m_handle, h);
}

void BVVTopCompetition::onRetire()
{
    m_tops.clear();
    BVVObject::onRetire();
}

std::shared_ptr<BVVTopCellHolder> BVVTopCompetition::createTopCell(const Models::BVMRoomPtr& room)
{
    // The callback captures a raw `this`; the token keeps a late press from reaching a view that
    // is gone.
    auto guard = token();
    return makeTopCell(m_topPlace, m_holderTemplate, m_cellTemplate, room, [this, guard](BVVTopCell* cell) {
        if (!guard.expired() && cell)
            onCellPress(cell);
    });
}

void BVVTopCompetition::onCellPress(BVVTopCell* cell)
{
    topOpen(cell->handle(), false);
}

void BVVTopCompetition::SnapTo(const Platform::BVNodePtr& target)
{
    snapTo(m_topScroll, target);
}

void BVVTopCompetition::topOpen(const std::string& name, bool select)
{
    if (m_captionUsers) {
        m_captionUsers->setText(localizable("top." + name, name));
        if (m_image) {
            m_image->node()->setActive(true);
            if (auto sprite = Views::BVVSpriteStorage::sprite("gameicon", topIconName(name)))
                m_image->setSprite(sprite);
        }
    }
    highlightTop(m_tops, name, select, m_topScroll);
    // Every press binds a new model, so the panel asks both competitions again.
    m_comp = std::make_shared<Models::BVMCompetition>(name, 15);
    if (m_competition)
        m_competition->createCompetition(m_comp, true);
}

} // namespace BV::Social
