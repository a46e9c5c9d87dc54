/*
 * Shows one named top at a time: topOpen captions it, signs for its info event and asks for it,
 * and onTopInfo feeds the delivered rows through addUsers into reloadData, which builds the cells.
 * m_top tells which top is open and m_subscribed which event is still awaited; both are empty
 * while the view is closed. Rows change through m_users and m_my followed by reloadData, so the
 * cells follow those two fields. A press on a row comes back through the holder's callbacks and
 * opens the user info screen.
 */
#include "social/tops/BVVTopUsers.h"

#include "core/BVEvent.h"
#include "model/users/BVMTop.h"
#include "model/users/BVMUser.h"
#include "model/users/BVMUserStat.h"
#include "session/BVSession.h"
#include "social/BVSocialLink.h"
#include "social/tops/BVTopsHost.h"
#include "social/tops/BVVTopCell.h"
#include "social/tops/BVVTopUserCell.h"
#include "social/tops/BVVTopsList.h"
#include "social/views/BVVUser.h"
#include "ui/navigation/BVNavigatorBase.h"
#include "ui/templates/BVVSpriteStorage.h"

namespace BV::Social {

bool BVVTopUsers::isWinKind() const
{
    return m_list ? m_list->m_winTop : m_winTop;
}

void BVVTopUsers::title(const std::string& name)
{
    const bool portrait = BVTopsHost::isPortrait();
    const bool icon = m_image != nullptr;
    const std::string kind = localizable(isWinKind() ? "top.topWin502" : "top.top502", "Best players");
    std::string text;
    // The two fixed tops show their own caption alone; a game's top shows the kind, a separator
    // and the game's name. The separator is " - ", or a line break when there is an icon in
    // portrait; after a fixed top's caption that break simply trails.
    if (name == "top_100" || name == "top_rich")
        text = topCaption(*this, name, name) + (icon && portrait ? "\n" : "");
    else
        text = kind + (icon && portrait ? "\n" : " - ") + localizable("top." + name, name);
    m_captionUsers->setText(text);
    if (icon) {
        m_image->node()->setActive(true);
        if (auto sprite = Views::BVVSpriteStorage::sprite("gameicon", topIconName(name)))
            m_image->setSprite(sprite);
    }
}

void BVVTopUsers::topOpen(const std::string& name, bool)
{
    if (m_captionUsers)
        title(name);
    // Checked after the title, so reopening the same top still refreshes its caption and icon but
    // keeps the rows.
    if (m_top && m_top->isName(name))
        return;
    topClose();
    m_top = Models::BVMTop::bvTop(name);
    if (!m_top)
        return;
    // The signed name is kept because the kind may have changed by the time of unsigning, and the
    // two kinds use different names. Signing comes before queryInfo, so an answer given at once
    // still reaches onTopInfo.
    m_subscribed = isWinKind() ? m_top->eventInfoWinName() : m_top->eventInfoName();
    eventSign(m_subscribed, &BVVTopUsers::onTopInfo);
    delUsers();
    m_top->queryInfo();
    onTopChanged(name);
}

void BVVTopUsers::topClose()
{
    if (!m_top)
        return;
    delUsers();
    if (!m_subscribed.empty())
        eventUnsign(m_subscribed, &BVVTopUsers::onTopInfo);
    m_subscribed.clear();
    m_top.reset();
    onTopClosed();
}

void BVVTopUsers::onTopInfo(const Common::BVEventPtr& e)
{
    if (!m_subscribed.empty())
        eventUnsign(m_subscribed, &BVVTopUsers::onTopInfo);
    m_subscribed.clear();
    if (!e || e->m_error > 0)
        return;
    auto top = e->dataAs<Models::BVMTop>();
    if (!top)
        return;
    // The delivered object replaces the one from topOpen, so the own row and the cells' game id
    // are taken from the same top as the rows.
    m_top = top;
    addUsers(isWinKind() ? top->usersWinGet() : top->usersGet());
}

void BVVTopUsers::addUsers(const std::vector<Models::BVMTopUserPtr>& rows)
{
    m_users.assign(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(std::min(rows.size(), kRows)));
    m_my.reset();
    bool mine = false;
    // Only the rows kept after the cut are searched: a user ranked 51st of 73 is not among the 50
    // shown and so gets an own row.
    for (const auto& r : m_users)
        mine = mine || (r && r->user() && r->user()->isMe());
    if (!mine && m_top) {
        auto me = Models::BVMUser::bvMe();
        double value = 0;
        const std::string& name = m_top->name();
        if (name == "top_rich") {
            auto session = BVSocialLink::current()->session();
            value = static_cast<double>((session ? session->balance() : 0) / 100);
        } else if (name == "top_100") {
            value = me ? me->rating() : 0;
        } else if (me) {
            // Without a stat for this game the own row shows 0. Otherwise ownRowTakesRate, which a
            // derived view may override, picks between rate and profit.
            auto stat = me->stat(BVTopsHost::gameId(name));
            value = stat ? (ownRowTakesRate() ? stat->m_rate : stat->m_profit) : 0;
        }
        m_my = Models::BVMTopUser::bvTopUser(me, m_top, 0, 0, value);
    }
    reloadData();
}

void BVVTopUsers::delUsers()
{
    m_users.clear();
    m_my.reset();
    reloadData();
}

void BVVTopUsers::reloadData()
{
    for (const auto& h : m_userViews)
        if (h && h->node()) {
            h->node()->setActive(false);
            h->node()->destroy();
        }
    m_userViews.clear();
    const bool own = m_my != nullptr;
    // Only the place the rows go to shows: the other lies over it and would take their presses.
    if (m_topUsersPlace && m_topUsersPlace1 && m_topUsersPlace != m_topUsersPlace1) {
        // Hiding a place means hiding its parent, the viewport around it. A place lying directly
        // under this view is hidden itself, since its parent is the whole view.
        auto viewportOf = [this](const Platform::BVNodePtr& place) {
            auto p = place->parent();
            return p && p != node() ? p : place;
        };
        viewportOf(m_topUsersPlace)->setActive(!own);
        viewportOf(m_topUsersPlace1)->setActive(own);
    }
    if (m_myCell && m_myCell->node()) {
        m_myCell->node()->setActive(own);
        if (own) {
            m_myCell->setItem(m_my);
            m_myCell->setUser(m_my);
        }
    }
    // A row whose cell can't be built is skipped, so an index in m_userViews need not match the
    // one in m_users.
    for (size_t i = 0; i < m_users.size(); ++i)
        if (auto h = createTopUserCell(m_users[i], i, own))
            m_userViews.push_back(h);
}

std::shared_ptr<BVVTopUserCellHolder> BVVTopUsers::createTopUserCell(const Models::BVMTopUserPtr& row, size_t index,
                                                                     bool alt)
{
    auto place = alt ? m_topUsersPlace1 : m_topUsersPlace;
    auto n = m_rowHolderTemplate ? m_rowHolderTemplate->build() : nullptr;
    auto cell = rowTemplate(index);
    if (!n || !place || !cell)
        return nullptr;
    place->addChild(n);
    auto h = n->component<BVVTopUserCellHolder>();
    if (!h)
        return nullptr;
    // The template, game id and callbacks go in before setItem, because the holder passes the id
    // and callbacks on to the badge when it takes its item.
    h->Prefab = cell;
    h->m_gameId = m_top ? BVTopsHost::gameId(m_top->name()) : 0;
    // The callbacks hold a bare this and may outlive the view, so they check the token before
    // touching it.
    auto guard = token();
    h->onShortCellTouch = [this, guard](const Models::BVMUserPtr& u) {
        if (!guard.expired())
            onUserShortPress(u);
    };
    h->onLongCellTouch = [this, guard](const Models::BVMUserPtr& u) {
        if (!guard.expired())
            onUserLongPress(u);
    };
    h->setItem(row);
    return h;
}

Platform::BVTemplatePtr BVVTopUsers::rowTemplate(size_t index) const
{
    // Templates repeat down the list: with two of them, rows 0, 2 and 4 take the first and rows 1
    // and 3 the second.
    return m_rowTemplates.empty() ? nullptr : m_rowTemplates[index % m_rowTemplates.size()];
}

std::string BVVTopUsers::userInfoScreen() const
{
    // The screen's name is read from the badge in the first row template, so it applies to each
    // row alike. Without a template or badge it is empty, and a press then does nothing.
    auto first = m_rowTemplates.empty() ? nullptr : m_rowTemplates.front();
    auto badge = first ? first->prototype()->componentInChildren<BVVUser>(true) : nullptr;
    return badge ? badge->m_userInfoScreen : std::string();
}

void BVVTopUsers::onUserShortPress(const Models::BVMUserPtr& user)
{
    const std::string screen = userInfoScreen();
    auto* nav = Views::BVNavigatorBase::navigator();
    if (!screen.empty() && nav && user)
        nav->gotoScene(screen, user);
}

void BVVTopUsers::onUserLongPress(const Models::BVMUserPtr& user)
{
    onUserShortPress(user);
}

void BVVTopUsers::onRetire()
{
    m_subscribed.clear();
    BVVObject::onRetire();
}

} // namespace BV::Social
