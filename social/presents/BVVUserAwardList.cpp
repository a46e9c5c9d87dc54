/*
 * Shows one user's received awards as lazily filled cells, with a variant that adds a tab of
 * per-game statistics. setUser subscribes to the user's list event and either draws a list already
 * loaded or requests it; the answer returns through onAwardList to reloadData, which rebuilds the
 * cells. Each award cell then asks for its own record's details and fills its form in onInfo. That
 * is also where an ignored sender can first become known, so a cell may ask its list for a reload.
 * Deletion runs from the cell's question through the list to the award.
 */
#include "social/presents/BVVUserAwardList.h"

#include "core/BVEvent.h"
#include "platform/scene/BVScene.h"
#include "model/cache/BVStorage.h"
#include "model/users/BVMAward.h"
#include "model/users/BVMUser.h"
#include "model/users/BVMUserAward.h"
#include "model/users/BVMUserAwardStat.h"
#include "social/chat/BVContact.h"
#include "social/presents/BVPresentParts.h"
#include "social/presents/BVPresentRules.h"
#include "social/presents/BVPresentViews.h"
#include "social/views/BVVIconCache.h"
#include "ui/modals/BVVModalManager.h"
#include "ui/modals/BVVModalYesNo.h"
#include "ui/navigation/BVNavigatorBase.h"
#include "ui/navigation/BVVSceneBase.h"
#include "ui/templates/BVVSpriteStorage.h"

namespace BV::Social {

using namespace Presents;
using Models::BVMUserAward;
using Models::BVMUserAwardPtr;

// ---- List

void BVVUserAwardList::onStart()
{
    BVVObject::onStart();
    // Draws what setUser may already have supplied: before the start reloadData returns at once,
    // so without this call a list loaded early would stay blank.
    reloadData();
}

void BVVUserAwardList::onRetire()
{
    m_user = nullptr;
    BVVObject::onRetire();
}

void BVVUserAwardList::removeCells() { clearChildren(AwardsPlace); }

size_t BVVUserAwardList::cellCount() const { return AwardsPlace ? AwardsPlace->children().size() : 0; }

void BVVUserAwardList::setUser(const Models::BVMUserPtr& user, Views::BVVSceneBase* scene)
{
    // Cleared at once, so the former user's awards don't stand there while the new list loads.
    removeCells();
    // Unsigned before m_user changes, since the event name comes from the former user. Setting the
    // same user again thus doesn't sign the handler twice.
    if (m_user)
        eventUnsign(m_user->eventAwardList(), &BVVUserAwardList::onAwardList);
    m_user = user;
    m_scene = scene;
    if (!user)
        return;
    eventSign(user->eventAwardList(), &BVVUserAwardList::onAwardList);
    if (user->awardList()) {
        reloadData();
        return;
    }
    // A list in a modal shows no layout wait. A list already loaded returned above and needs
    // neither wait nor request.
    if (!m_modal)
        layoutWait(m_scene, true);
    if (auto c = storage())
        c->userAwardList(user->id());
}

void BVVUserAwardList::onAwardList(const Common::BVEventPtr& e)
{
    // Ends both waits, the modal one from awardDelete and the layout one from setUser. This comes
    // before the error test so that a failed answer doesn't leave an overlay up.
    if (auto m = modals())
        m->modalWaitHide(true);
    layoutWait(m_scene, false);
    if (e && e->isError()) {
        removeCells();
        return;
    }
    reloadData();
}

void BVVUserAwardList::reloadData()
{
    if (!isStarted())
        return;
    removeCells();
    if (!m_user || !m_user->awardList())
        return;
    if (m_user->isMe())
        if (auto contact = BVContact::contact())
            contact->receiveAwards();
    const auto& list = *m_user->awardList();
    std::weak_ptr<Platform::BVComponent> self = selfOf(this);
    for (size_t i = 0; i < list.size(); ++i) {
        const auto& award = list[i];
        auto from = award ? award->userFrom() : nullptr;
        if (!award || (from && from->ignore()))
            continue;
        // The template follows the record's position in the list: with 2 templates, records 0, 1,
        // 2 take templates 0, 1, 0. Skipped records count too.
        auto cell = m_cellTemplates.empty() ? nullptr : m_cellTemplates[i % m_cellTemplates.size()];
        if (!holder(m_holderTemplate, cell, AwardsPlace, award, self))
            logErr("no award cell holder");
    }
    text(NoAwards, list.empty() ? localizable(m_user->isMe() ? "awards.titleNoAwardsMy" : "awards.titleNoAwards")
                                : std::string());
    if (m_align)
        align();
}

void BVVUserAwardList::reloadLater()
{
    // Several cells may learn of ignored senders in one frame; the flag folds their requests into
    // a single reload.
    if (m_reloadPending)
        return;
    m_reloadPending = atFrameEnd(*this, token(), [](BVVObject& v) {
        auto& self = static_cast<BVVUserAwardList&>(v);
        // Cleared before the reload, so a request made while it runs can schedule another one.
        self.m_reloadPending = false;
        self.reloadData();
    });
}

void BVVUserAwardList::onScreen()
{
    if (isStarted())
        align();
}

void BVVUserAwardList::align()
{
    // The grid fits its grandparent (the scroll view over its viewport), even when too narrow.
    atFrameEnd(*this, token(), [](BVVObject& v) {
        auto& self = static_cast<BVVUserAwardList&>(v);
        const auto width = gridWidth(self.AwardsPlace, 2);
        // No width to fit to: the cells keep their size.
        if (!width)
            return;
        if (*width < 1.0f)
            self.logMsg("!!");
        fitCells(self.AwardsPlace, *width, self.m_holderTemplate);
    });
}

void BVVUserAwardList::awardDelete(const BVMUserAwardPtr& award)
{
    if (!award)
        return;
    // Shown before the query, so that onAwardList finds the overlay up when it hides it.
    if (auto m = modals())
        m->modalWaitShow("wait.Waiting");
    award->queryDelete();
}

// ---- Two tabs

void BVVUserAwardAchieves::onAwake()
{
    BVVUserAwardList::onAwake();
    text(achievesLabel, localizable("awards.tabAchieves", "Achievements"));
    text(awardsLabel, localizable("awards.tabAwards", "Awards"));
}

void BVVUserAwardAchieves::setUser(const Models::BVMUserPtr& user, Views::BVVSceneBase* scene)
{
    BVVUserAwardList::setUser(user, scene);
    // The base call has already replaced m_user, so the former user is kept separately in
    // m_statUser; without it the old statistics event could not be unsigned.
    if (m_statUser)
        eventUnsign(m_statUser->eventAwardStat(), &BVVUserAwardAchieves::onAwardStat);
    m_statUser = user;
    if (user)
        eventSign(user->eventAwardStat(), &BVVUserAwardAchieves::onAwardStat);
}

void BVVUserAwardAchieves::reloadData()
{
    // The base rebuilds the cells first because the total is taken from them: 5 records, one from
    // an ignored sender, give a total of 4.
    BVVUserAwardList::reloadData();
    if (!isStarted())
        return;
    const auto n = static_cast<int64_t>(cellCount());
    text(awardsTotalLabel, totalText(*this, n, BVPresentRules::awardPlural(n)));
}

void BVVUserAwardAchieves::onAwardStat(const Common::BVEventPtr& e)
{
    if (e && e->isError()) {
        if (auto* nav = Views::BVNavigatorBase::navigator())
            nav->gotoScene("BVSError");
        return;
    }
    // Dropped before the user test, so clearing the user also clears the rows.
    dropRows(m_awardStatsCell);
    if (!m_user)
        return;
    int32_t count = 0;
    int64_t total = 0;
    for (const auto& stat : m_user->awardStats()) {
        if (!stat)
            continue;
        // Ids below 1 bypass the filter, and with no isGameSupported set every game gets a row.
        if (stat->m_gameId >= 1 && isGameSupported && !isGameSupported(stat->m_gameId))
            continue;
        // Counts shown games only, so numbering has no gaps: if the second of three games is
        // unsupported, the others become rows 1 and 2.
        ++count;
        if (auto row = addRow(m_awardStatsCell, m_rowTemplates, count, awardStatsPlace))
            if (auto cell = row->component<BVVAchievesCell>()) {
                // Must precede setStat, which reads gameHandle to build the game's name.
                cell->gameHandle = gameHandle;
                cell->setStat(stat, count);
            }
        total += stat->m_count;
    }
    text(achievesTotalLabel, totalText(*this, total, BVPresentRules::awardPlural(total)));
    const bool mine = m_user->isMe();
    text(noAchieves, total != 0 ? std::string() : localizable(mine ? "awards.titleNoAwardsMy" : "awards.titleNoAwards"));
}

void BVVUserAwardAchieves::achievesTabPress()
{
    showTab({{achievesTab, achievesSelection}, {awardsTab, awardsSelection}}, 0);
}

void BVVUserAwardAchieves::awardsTabPress()
{
    showTab({{achievesTab, achievesSelection}, {awardsTab, awardsSelection}}, 1);
    // Refits the grid after the tab switch, whatever m_align says.
    onScreen();
}

// ---- Award cell

void BVVUserAwardCell::onAwake()
{
    BVVScrollCell::onAwake();
    iconUnder(m_AwardIcon, m_iconTemplate, AwardIconPlace);
}

void BVVUserAwardCell::setItem(Common::BVObjectPtr context)
{
    BVVScrollCell::setItem(context);
    // An item of another type casts to null and is treated as no award.
    setUserAward(std::dynamic_pointer_cast<BVMUserAward>(context));
}

void BVVUserAwardCell::clearForm()
{
    // Back to the loading look: texts and icon hidden, loader on. onInfo reverses it once the
    // details arrive.
    if (m_AwardIcon)
        m_AwardIcon->setImage(nullptr);
    for (auto* l : {&awardNameLabel, &awardTextLabel, &awardDateTitleLabel, &awardDateLabel}) {
        text(*l, "");
        active(*l, false);
    }
    active(AwardIconPlace, false);
    active(loader, true);
}

void BVVUserAwardCell::setUserAward(const BVMUserAwardPtr& award)
{
    auto to = award ? award->userTo() : nullptr;
    // Set before the early returns below, so the button is right even when the same record comes
    // again. An award without a known receiver can't be deleted.
    interactable(buttonDelete, !award || (to && to->isMe()));
    // Same record id: the drawn form stays and the details aren't queried again.
    if (award && m_award && award->id() == m_award->id()) {
        m_award = award;
        return;
    }
    clearForm();
    if (!award && !m_award)
        return;
    if (m_award)
        eventUnsign(m_award->eventInfoName(), &BVVUserAwardCell::onInfo);
    m_award = award;
    if (!award)
        return;
    // Signed before the query, so an answer arriving during queryInfo isn't missed.
    eventSign(award->eventInfoName(), &BVVUserAwardCell::onInfo);
    award->queryInfo();
}

void BVVUserAwardCell::onInfo(const Common::BVEventPtr& e)
{
    if (!m_award)
        return;
    // One answer fills the form; later ones are not followed. After an error the form stays
    // cleared with its loader on.
    eventUnsign(m_award->eventInfoName(), &BVVUserAwardCell::onInfo);
    if (e && e->isError())
        return;
    active(loader, false);
    const auto& catalogue = m_award->m_award;
    if (m_AwardIcon && catalogue)
        m_AwardIcon->awardDownloadfromHttp(catalogue);
    active(AwardIconPlace, true);
    for (auto* l : {&awardNameLabel, &awardTextLabel, &awardDateTitleLabel, &awardDateLabel})
        active(*l, true);
    const std::string name = catalogue ? catalogue->m_name : std::string();
    text(awardNameLabel, name);
    text(awardDateLabel, m_award->ownTill());
    text(awardDateTitleLabel, localizable("awards.award_till", "valid till:"));
    auto from = m_award->userFrom();
    // The list learns a record's sender only from its details: an ignored one leaves the list
    // at its next reload, which runs once this frame is over (this cell goes with it).
    if (from && from->ignore())
        if (auto list = std::dynamic_pointer_cast<BVVUserAwardList>(m_list.lock()))
            list->reloadLater();
    // The award's own text wins, then the catalogue description, then the name. With an empty
    // m_info and the description "Gold", the body is "Gold"; an ignored sender's text is replaced
    // in any case.
    std::string body = !m_award->m_info.empty() ? m_award->m_info : catalogue ? catalogue->m_desc : std::string();
    if (from && from->ignore())
        body = localizable("gifts.text_empty", "...no message from sender...");
    else if (body.empty())
        body = name;
    text(awardTextLabel, body);
}

void BVVUserAwardCell::awardDelete()
{
    askDelete(*this, token(), "awards", [](BVVObject& v) {
        auto& self = static_cast<BVVUserAwardCell&>(v);
        // The list is held weakly: if it is gone when the question is answered, nothing is
        // deleted.
        if (auto list = std::dynamic_pointer_cast<BVVUserAwardList>(self.m_list.lock()))
            list->awardDelete(self.m_award);
    });
}

// ---- Achievement kind

void BVVUserAchievementCell::setItem(Common::BVObjectPtr context)
{
    BVVScrollCell::setItem(context);
    setUserAward(std::dynamic_pointer_cast<Models::BVMUserAwardStatElement>(context));
}

void BVVUserAchievementCell::setUserAward(const Models::BVMUserAwardStatElementPtr& element)
{
    m_award = element;
    // The two member pointers tell the shared drawKind where the element keeps its award and which
    // icon method loads the picture.
    drawKind(m_AwardIcon, awardDateLabel, AwardIconPlace, m_iconTemplate, m_capacity, element,
             &Models::BVMUserAwardStatElement::m_award, &BVVAwardIcon::awardDownloadfromHttp);
}

// ---- Achievement row

void BVVAchievesCell::setStat(const Models::BVMUserAwardStatPtr& stat, int32_t index)
{
    m_stat = stat;
    // Number and stripe are set even for a null stat; index 3 gives "3.".
    text(m_pos, std::to_string(index) + ".");
    stripe(m_back, index);
    if (!stat)
        return;
    const int32_t game = stat->m_gameId;
    // Game 7 looks up "ui_game_icon_small_7" and, without a gameHandle, the text "games.7". With
    // no such sprite the icon is made transparent and m_brisvane and its name stand in, which also
    // resets a reused row.
    auto sprite = Views::BVVSpriteStorage::sprite("gameicon", "ui_game_icon_small_" + std::to_string(game));
    if (sprite && m_game) {
        m_game->setSprite(sprite);
        m_game->setColor({1.0f, 1.0f, 1.0f, 0.7f});
        active(m_brisvane, false);
        text(m_name, localizable("games." + (gameHandle ? gameHandle(game) : std::to_string(game))));
    } else {
        if (m_game) {
            m_game->setSprite(nullptr);
            m_game->setColor({1.0f, 1.0f, 1.0f, 0.0f});
        }
        active(m_brisvane, true);
        text(m_name, localizable("games.brisvane"));
    }
    packKinds<BVVUserAchievementCell>(m_achievements, m_cellTemplate, stat->m_awards, m_capacity, 10);
}

void BVVAchievesCell::onRetire()
{
    m_stat = nullptr;
    BVVObject::onRetire();
}

} // namespace BV::Social
