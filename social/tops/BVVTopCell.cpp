/*
 * Turns a top's name into a caption and an icon, and keeps a list cell in step with its holder.
 * The holder owns the lasting state, the highlight flag and the press callback, and copies both
 * into the cell whenever an item is set. A press travels back through that callback with the cell
 * itself as argument.
 */
#include "social/tops/BVVTopCell.h"

#include "model/tables/BVMRoom.h"
#include "social/tops/BVTopsHost.h"
#include "ui/templates/BVVSpriteStorage.h"

namespace BV::Social {

std::string topCaption(const Views::BVVObject& view, const std::string& name, const std::string& fallback)
{
    if (name == "top_100")
        return view.localizable("top.top100", "Top 100");
    if (name == "top_rich")
        return view.localizable("top.rich", "Richest");
    // A room without a display name of its own is named by its handle.
    const bool named = !fallback.empty() && fallback != view.localizable("games.UnknownGame", "Unknown");
    // The name serves as both key and last resort: handle "abc" without a usable room name looks
    // up "top.abc" and falls back to "abc".
    return view.localizable("top." + name, named ? fallback : name);
}

std::string topIconName(const std::string& name)
{
    const int32_t id = BVTopsHost::gameId(name);
    // Id 7 gives "ui_game_icon_small_7"; an id below 1 puts the name itself after the prefix.
    return "ui_game_icon_small_" + (id < 1 ? name : std::to_string(id));
}

std::string BVVTopCell::handle() const
{
    return m_room ? m_room->m_handle : std::string();
}

void BVVTopCell::update()
{
    const std::string name = handle();
    if (CaptionText)
        CaptionText->setText(topCaption(*this, name, m_room ? m_room->m_name : std::string()));
    if (buttonIcon) {
        auto sprite = Views::BVVSpriteStorage::sprite("gameicon", topIconName(name));
        if (sprite)
            buttonIcon->setSprite(sprite);
        // A missing sprite hides the icon, so a reused cell does not show the previous top's; a
        // later update() that finds one shows it again.
        buttonIcon->node()->setActive(sprite != nullptr);
    }
}

void BVVTopCell::onButtonPress()
{
    if (OnButtonPress)
        OnButtonPress(this);
}

void BVVTopCell::turnOnHighlight()
{
    if (HighlightSelection)
        HighlightSelection->setActive(true);
    if (Panel)
        Panel->setActive(false);
}

void BVVTopCell::turnOffHighlight()
{
    if (HighlightSelection)
        HighlightSelection->setActive(false);
    if (Panel)
        Panel->setActive(true);
}

std::shared_ptr<BVVTopCell> BVVTopCellHolder::cell() const
{
    return std::dynamic_pointer_cast<BVVTopCell>(m_cell);
}

void BVVTopCellHolder::onSetItem(Common::BVObjectPtr context)
{
    BVVScrollCellHolder::onSetItem(context);
    auto c = cell();
    if (!c)
        return;
    c->m_room = std::dynamic_pointer_cast<Models::BVMRoom>(context);
    c->update();
    c->OnButtonPress = OnButtonPress;
    // Both branches set the state outright, because a highlight call made while there was no cell
    // changed only the flag.
    if (needTurnOnHighlightSelection)
        c->turnOnHighlight();
    else
        c->turnOffHighlight();
}

void BVVTopCellHolder::turnOnHighlight()
{
    needTurnOnHighlightSelection = true;
    if (auto c = cell())
        c->turnOnHighlight();
}

void BVVTopCellHolder::turnOffHighlight()
{
    needTurnOnHighlightSelection = false;
    if (auto c = cell())
        c->turnOffHighlight();
}

} // namespace BV::Social
