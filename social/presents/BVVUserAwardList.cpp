#include "social/presents/BVVUserAwardList.h"

#include "core/BVEvent.h"
#include "platform/scene/BVScene.h"
#include "model/cache/BVStorage.h"
#include "model/users/BVMAward.h"
#include "model/users/BVMUser.h"
#include "model/users/BVMUserAward.h"
#include "model/users/BVMUserAwardStat.h"
#include "model/users/BVModelCache.h"
#include "social/chat/BVContact.h"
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

namespace {
std::shared_ptr<Models::BVStorage> cache()
{
    auto c = Models::BVModelCache::current();
    return c ? std::dynamic_pointer_cast<Models::BVStorage>(c->storage()) : nullptr;
}
} // namespace

// ---- List

void BVVUserAwardList::onStart()
{
    BVVObject::onStart();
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
    removeCells();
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
    if (!m_modal)
        layoutWait(m_scene, true);
    if (auto c = cache())
        c->userAwardList(user->id());
}

void BVVUserAwardList::onAwardList(const Common::BVEventPtr& e)
{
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
    auto n = node();
    auto* scene = n ? n->scene() : nullptr;
    if (!scene || m_reloadPending)
        return;
    m_reloadPending = true;
    std::weak_ptr<BVVObject*> guard = token();
    scene->atEndOfFrame([guard] {
        auto g = guard.lock();
        if (!g || !*g)
            return;
        auto* self = static_cast<BVVUserAwardList*>(*g);
        self->m_reloadPending = false;
        self->reloadData();
    });
}

void BVVUserAwardList::onScreen()
{
    if (isStarted())
        align();
}

void BVVUserAwardList::align()
{
    auto n = node();
    auto* scene = n ? n->scene() : nullptr;
    if (!scene)
        return;
    std::weak_ptr<BVVObject*> guard = token();
    scene->atEndOfFrame([guard] {
        auto g = guard.lock();
        if (!g || !*g)
            return;
        auto* self = static_cast<BVVUserAwardList*>(*g);
        auto place = self->AwardsPlace;
        auto grid = place ? place->component<Platform::BVGridLayoutGroup>() : nullptr;
        auto grand = place && place->parent() ? place->parent()->parent() : nullptr;
        if (!grid || !grand)
            return;
        const float width = grand->localRect().width - grid->padding[0] - grid->padding[2];
        if (width < 1.0f)
            self->logMsg("!!");
        float height = grid->cellSize.y;
        if (auto proto = self->m_holderTemplate ? self->m_holderTemplate->prototype() : nullptr)
            height = proto->transform().sizeDelta().y;
        fitGrid(grid, width, height);
    });
}

void BVVUserAwardList::awardDelete(const BVMUserAwardPtr& award)
{
    if (!award)
        return;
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
    if (m_statUser)
        eventUnsign(m_statUser->eventAwardStat(), &BVVUserAwardAchieves::onAwardStat);
    m_statUser = user;
    if (user)
        eventSign(user->eventAwardStat(), &BVVUserAwardAchieves::onAwardStat);
}

void BVVUserAwardAchieves::reloadData()
{
    BVVUserAwardList::reloadData();
    if (!isStarted())
        return;
    const auto n = static_cast<int64_t>(cellCount());
    text(awardsTotalLabel, localizable("profile.total_total") + std::to_string(n) +
                               localizable(BVPresentRules::awardPlural(n)));
}

void BVVUserAwardAchieves::onAwardStat(const Common::BVEventPtr& e)
{
    if (e && e->isError()) {
        if (auto* nav = Views::BVNavigatorBase::navigator())
            nav->gotoScene("BVSError");
        return;
    }
    for (auto& row : m_awardStatsCell)
        if (row) {
            row->setParent(nullptr);
            row->destroy();
        }
    m_awardStatsCell.clear();
    if (!m_user)
        return;
    int32_t count = 0;
    int64_t total = 0;
    for (const auto& stat : m_user->awardStats()) {
        if (!stat)
            continue;
        if (stat->m_gameId >= 1 && isGameSupported && !isGameSupported(stat->m_gameId))
            continue;
        ++count;
        auto tmpl = m_rowTemplates.empty() ? nullptr : m_rowTemplates[count % m_rowTemplates.size()];
        auto row = tmpl ? tmpl->build() : nullptr;
        if (row && awardStatsPlace) {
            awardStatsPlace->addChild(row);
            if (auto cell = row->component<BVVAchievesCell>()) {
                cell->gameHandle = gameHandle;
                cell->setStat(stat, count);
            }
            m_awardStatsCell.push_back(row);
        }
        total += stat->m_count;
    }
    text(achievesTotalLabel, localizable("profile.total_total") + std::to_string(total) +
                                 localizable(BVPresentRules::awardPlural(total)));
    const bool mine = m_user->isMe();
    text(noAchieves, total != 0 ? std::string() : localizable(mine ? "awards.titleNoAwardsMy" : "awards.titleNoAwards"));
}

void BVVUserAwardAchieves::achievesTabPress()
{
    active(achievesTab, true);
    active(achievesSelection, true);
    active(awardsTab, false);
    active(awardsSelection, false);
}

void BVVUserAwardAchieves::awardsTabPress()
{
    active(achievesTab, false);
    active(achievesSelection, false);
    active(awardsTab, true);
    active(awardsSelection, true);
    onScreen();
}

// ---- Award cell

void BVVUserAwardCell::onAwake()
{
    BVVScrollCell::onAwake();
    if (!m_AwardIcon && m_iconTemplate && AwardIconPlace)
        if (auto n = m_iconTemplate->build()) {
            AwardIconPlace->addChild(n);
            m_AwardIcon = n->component<BVVAwardIcon>();
        }
}

void BVVUserAwardCell::setItem(Common::BVObjectPtr context)
{
    BVVScrollCell::setItem(context);
    setUserAward(std::dynamic_pointer_cast<BVMUserAward>(context));
}

void BVVUserAwardCell::clearForm()
{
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
    interactable(buttonDelete, !award || (to && to->isMe()));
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
    eventSign(award->eventInfoName(), &BVVUserAwardCell::onInfo);
    award->queryInfo();
}

void BVVUserAwardCell::onInfo(const Common::BVEventPtr& e)
{
    if (!m_award)
        return;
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
    std::string body = !m_award->m_info.empty() ? m_award->m_info : catalogue ? catalogue->m_desc : std::string();
    if (from && from->ignore())
        body = localizable("gifts.text_empty", "...no message from sender...");
    else if (body.empty())
        body = name;
    text(awardTextLabel, body);
}

void BVVUserAwardCell::awardDelete()
{
    auto m = modals();
    auto q = m ? m->modalShow<Views::BVVModalYesNo>(nullptr, false) : nullptr;
    if (!q)
        return;
    q->setLabes(localizable("awards.modalDeleteTitle", "Delete gift"), localizable("awards.modalDeleteYes", "Yes"),
                localizable("awards.modalDeleteNo", "No"), "");
    std::weak_ptr<BVVObject*> guard = token();
    q->onYesPressDelegate = [guard] {
        auto g = guard.lock();
        if (!g || !*g)
            return;
        auto* self = static_cast<BVVUserAwardCell*>(*g);
        if (auto list = std::dynamic_pointer_cast<BVVUserAwardList>(self->m_list.lock()))
            list->awardDelete(self->m_award);
    };
}

// ---- Achievement kind

void BVVUserAchievementCell::setItem(Common::BVObjectPtr context)
{
    BVVScrollCell::setItem(context);
    setUserAward(std::dynamic_pointer_cast<Models::BVMUserAwardStatElement>(context));
}

void BVVUserAchievementCell::setUserAward(const Models::BVMUserAwardStatElementPtr& element)
{
    for (auto& icon : m_AwardIcon)
        if (icon && icon->node()) {
            icon->node()->setParent(nullptr);
            icon->node()->destroy();
        }
    m_AwardIcon.clear();
    text(awardDateLabel, "");
    if (awardDateLabel && awardDateLabel->node())
        active(awardDateLabel->node()->parent(), false);
    m_award = element;
    if (!element)
        return;
    const int32_t n = element->m_count;
    if (BVPresentRules::countShown(n, m_capacity)) {
        text(awardDateLabel, std::to_string(n));
        if (awardDateLabel && awardDateLabel->node())
            active(awardDateLabel->node()->parent(), true);
    }
    const int32_t drawn = BVPresentRules::iconsDrawn(n, m_capacity);
    for (int32_t i = 0; i < drawn && m_iconTemplate && AwardIconPlace; ++i) {
        auto icon = m_iconTemplate->build();
        if (!icon)
            break;
        AwardIconPlace->addChild(icon);
        auto view = icon->component<BVVAwardIcon>();
        if (view && element->m_award)
            view->awardDownloadfromHttp(element->m_award);
        m_AwardIcon.push_back(view);
    }
}

// ---- Achievement row

void BVVAchievesCell::setStat(const Models::BVMUserAwardStatPtr& stat, int32_t index)
{
    m_stat = stat;
    text(m_pos, std::to_string(index) + ".");
    if (m_back) {
        auto c = m_back->color();
        c.a = index % 2 == 1 ? 0.1f : 0.0f;
        m_back->setColor(c);
    }
    if (!stat)
        return;
    const int32_t game = stat->m_gameId;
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
    clearChildren(m_achievements);
    auto proto = m_cellTemplate ? m_cellTemplate->prototype() : nullptr;
    auto kind = proto ? proto->component<BVVUserAchievementCell>() : nullptr;
    const int32_t c = kind ? kind->m_capacity : 10, t = kind ? kind->m_textSize : 2;
    std::vector<int32_t> counts;
    for (const auto& e : stat->m_awards)
        counts.push_back(e ? e->m_count : 0);
    const size_t fit = BVPresentRules::kindsThatFit(counts, c, t, m_capacity);
    for (size_t i = 0; i < fit && m_achievements; ++i) {
        auto n = m_cellTemplate ? m_cellTemplate->build() : nullptr;
        if (!n)
            break;
        m_achievements->addChild(n);
        if (auto cell = n->component<BVVUserAchievementCell>())
            cell->setItem(stat->m_awards[i]);
    }
}

void BVVAchievesCell::onRetire()
{
    m_stat = nullptr;
    BVVObject::onRetire();
}

// ---- Question modal

void BVVModalAward::setLabes(const std::string& title, const std::string& yes, const std::string& no,
                             const std::string&)
{
    text(titleLabel, title);
    text(yesButtonLabel, yes);
    text(noButtonLabel, no);
}

void BVVModalAward::onYesPress()
{
    if (auto m = modalManager())
        m->modalHide(std::string(ClassName));
}

void BVVModalAward::onNoPress()
{
    auto target = cell.lock();
    if (auto m = modalManager())
        m->modalHide(std::string(ClassName));
    if (target)
        target->awardDelete();
}

} // namespace BV::Social
