/*
 * Fills a column with top cells and routes the choice of one. onCreate builds the cells into
 * m_tops, pairs of handle and holder in display order, which highlighting, lookup and the default
 * top all read. A press travels from the cell's callback through onCellPress to topOpen, which
 * stores the name, moves the highlight and then tells the owner. The free functions keep no state
 * and get the list, place and templates from their caller.
 */
#include "social/tops/BVVTopsList.h"

#include "core/BVCollation.h"
#include "core/BVRuntime.h"
#include "model/cache/BVStorage.h"
#include "model/tables/BVMRoom.h"
#include "platform/scene/BVScrollView.h"
#include "social/tops/BVTopsHost.h"
#include "social/tops/BVVTopCell.h"
#include "social/tops/IBVVTop.h"

#include <algorithm>

namespace BV::Social {

namespace {

struct LastViewedTop {
    std::string name;
};

// The slot is made on first use, so a read before any write finds an empty name. Both
// lastViewedTop overloads go through here and share one object.
std::shared_ptr<LastViewedTop> lastSlot()
{
    return Common::BVRuntime::current().slotOr<LastViewedTop>([] { return std::make_shared<LastViewedTop>(); });
}

// Matches by substring, so a longer handle that contains one of the words counts too.
bool casino(const std::string& handle)
{
    for (const char* word : {"slots", "roulette", "blackjack"})
        if (handle.find(word) != std::string::npos)
            return true;
    return false;
}

} // namespace

std::string BVVTopsList::lastViewedTop()
{
    return lastSlot()->name;
}

void BVVTopsList::lastViewedTop(const std::string& name)
{
    lastSlot()->name = name;
}

std::vector<Models::BVMRoomPtr> BVVTopsList::sortedGames(const Views::BVVObject& view,
                                                         const std::vector<std::string>& handles)
{
    std::vector<std::pair<std::string, Models::BVMRoomPtr>> rooms;
    for (const auto& h : handles) {
        // The room is built from the handle plus ".1", so "chess" gives "chess.1"; its name is
        // passed to topCaption along with the handle.
        auto room = std::make_shared<Models::BVMRoom>(h + ".1");
        rooms.emplace_back(topCaption(view, h, room->m_name), room);
    }
    // Captions are worked out once before sorting, not in each comparison. The stable sort keeps
    // games with equal captions in the order they were given.
    std::stable_sort(rooms.begin(), rooms.end(),
                     [](const auto& a, const auto& b) { return Common::BVCollation::less(a.first, b.first); });
    std::vector<Models::BVMRoomPtr> out;
    for (auto& [caption, room] : rooms)
        out.push_back(room);
    return out;
}

std::shared_ptr<BVVTopCellHolder> makeTopCell(const Platform::BVNodePtr& place, const Platform::BVTemplatePtr& holder,
                                              const Platform::BVTemplatePtr& cell, const Models::BVMRoomPtr& room,
                                              std::function<void(BVVTopCell*)> press)
{
    auto n = holder ? holder->build() : nullptr;
    if (!n || !place)
        return nullptr;
    place->addChild(n);
    auto h = n->component<BVVTopCellHolder>();
    if (!h)
        return nullptr;
    // The template and the press callback are in place before setItem, so whatever the item sets
    // off already finds them.
    h->Prefab = cell;
    h->OnButtonPress = std::move(press);
    h->setItem(room);
    return h;
}

void highlightTop(const std::vector<std::pair<std::string, std::shared_ptr<BVVTopCellHolder>>>& tops,
                  const std::string& name, bool select, const Platform::BVNodePtr& scroll)
{
    // All cells are switched off first, so a name that is not in the list leaves none highlighted.
    for (const auto& [n, h] : tops)
        if (h)
            h->turnOffHighlight();
    for (const auto& [n, h] : tops)
        if (n == name && h) {
            h->turnOnHighlight();
            if (select)
                snapTo(scroll, h->node());
            break;
        }
}

void snapTo(const Platform::BVNodePtr& scroll, const Platform::BVNodePtr& target)
{
    auto view = scroll ? scroll->component<Platform::BVScrollView>() : nullptr;
    if (!view || !view->content || !target)
        return;
    // Bring the target's top edge to the viewport's top edge.
    const auto port = scroll->worldRect();
    const auto at = target->worldRect();
    auto& t = view->content->transform();
    auto p = t.anchoredPosition();
    // The content moves by the distance between the two top edges. With a viewport at y 100 and
    // height 400 the top is 500; a target at y 250 and height 50 has its top at 300, so the
    // content goes up by 200. The result is not clamped here to the content's ends.
    p.y += (port.y + port.height) - (at.y + at.height);
    t.setAnchoredPosition(p);
}

void BVVTopsList::onCreate()
{
    if (m_captionTop)
        m_captionTop->setText(localizable("top.tops_caption", "Tops"));
    m_tops.clear();
    // Only cells that were built enter m_tops, keyed by the room's handle, which is the name
    // topOpen looks for later.
    auto add = [this](const Models::BVMRoomPtr& room) {
        if (auto h = createTopCell(room))
            m_tops.emplace_back(room->m_handle, h);
    };
    // The order matters: the first entry is what defaultTop returns, so a list with both flags set
    // starts with "top_rich".
    if (m_winTop)
        add(std::make_shared<Models::BVMRoom>("top_rich.1"));
    if (m_rateTop)
        add(std::make_shared<Models::BVMRoom>("top_100.1"));
    const bool competitions = !m_winTop && !m_rateTop;
    for (const auto& room : sortedGames(*this, Models::BVStorage::games())) {
        if (!BVTopsHost::isImplementedGame(room->m_handle))
            continue;
        if (competitions && casino(room->m_handle))
            continue;
        add(room);
    }
}

void BVVTopsList::onRetire()
{
    m_tops.clear();
    BVVObject::onRetire();
}

std::shared_ptr<BVVTopCellHolder> BVVTopsList::createTopCell(const Models::BVMRoomPtr& room)
{
    auto guard = token();
    return makeTopCell(m_topPlace, m_holderTemplate, m_cellTemplate, room, [this, guard](BVVTopCell* cell) {
        if (!guard.expired() && cell)
            onCellPress(cell);
    });
}

void BVVTopsList::onCellPress(BVVTopCell* cell)
{
    // A pressed cell is already in view, so the list is not scrolled to it.
    topOpen(cell->handle(), false);
}

std::shared_ptr<BVVTopCellHolder> BVVTopsList::holder(const std::string& name) const
{
    for (const auto& [n, h] : m_tops)
        if (n == name)
            return h;
    return nullptr;
}

void BVVTopsList::topOpen(const std::string& name, bool select)
{
    // The name is remembered even when this list has no cell for it, and before the owner is
    // called, so the owner can already read it back.
    lastViewedTop(name);
    highlightTop(m_tops, name, select, m_topScroll);
    if (m_owner)
        m_owner->topOpen(name);
}

std::optional<std::string> BVVTopsList::defaultTop() const
{
    // No cells means no default: this covers a list before onCreate, after onRetire, or with no
    // cell built.
    if (m_tops.empty())
        return std::nullopt;
    return m_tops.front().first;
}

void BVVTopsList::SnapTo(const Platform::BVNodePtr& target)
{
    snapTo(m_topScroll, target);
}

} // namespace BV::Social
