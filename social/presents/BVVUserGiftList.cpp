#include "social/presents/BVVUserGiftList.h"

#include "core/BVEvent.h"
#include "platform/scene/BVScene.h"
#include "model/cache/BVStorage.h"
#include "model/users/BVMGift.h"
#include "model/users/BVMUser.h"
#include "model/users/BVMUserAwardStat.h"
#include "model/users/BVMUserGift.h"
#include "model/users/BVModelCache.h"
#include "platform/scene/BVLayout.h"
#include "social/chat/BVContact.h"
#include "social/presents/BVPresentRules.h"
#include "social/presents/BVPresentViews.h"
#include "social/presents/BVVUserPresentList.h"
#include "social/views/BVVIconCache.h"
#include "social/views/BVVUser.h"
#include "ui/modals/BVVModalManager.h"
#include "ui/modals/BVVModalYesNo.h"
#include "ui/navigation/BVNavigatorBase.h"
#include "ui/navigation/BVVSceneBase.h"

namespace BV::Social {

using namespace Presents;
using Models::BVMUserGift;
using Models::BVMUserGiftPtr;

namespace {
std::shared_ptr<Models::BVStorage> cache()
{
    auto c = Models::BVModelCache::current();
    return c ? std::dynamic_pointer_cast<Models::BVStorage>(c->storage()) : nullptr;
}
} // namespace

// ---- List

void BVVUserGiftList::onStart()
{
    BVVObject::onStart();
    if (GiftBuyButtonLabel)
        GiftBuyButtonLabel->setText(localizable("gifts.present", "Make a gift"));
    reloadData();
    fitCells();
}

void BVVUserGiftList::onRetire()
{
    m_user = nullptr;
    BVVObject::onRetire();
}

size_t BVVUserGiftList::cellCount() const
{
    const size_t n = GiftsPlace ? GiftsPlace->children().size() : 0;
    return n > 0 ? n - 1 : 0;
}

void BVVUserGiftList::fitCells()
{
    auto grid = GiftsPlace ? GiftsPlace->component<Platform::BVGridLayoutGroup>() : nullptr;
    if (!grid)
        return;
    const float width = GiftsPlace->localRect().width - grid->padding[0] - grid->padding[2];
    if (width < 1.0f) {
        logMsg("!!");
        return;
    }
    float height = grid->cellSize.y;
    if (auto proto = m_holderTemplate ? m_holderTemplate->prototype() : nullptr)
        height = proto->transform().sizeDelta().y;
    fitGrid(grid, width, height);
}

void BVVUserGiftList::setUser(const Models::BVMUserPtr& user, Views::BVVSceneBase* scene)
{
    clearChildren(GiftsPlace, 1);
    if (m_user)
        eventUnsign(m_user->eventGiftList(), &BVVUserGiftList::onGiftList);
    m_user = user;
    m_scene = scene;
    if (!user)
        return;
    eventSign(user->eventGiftList(), &BVVUserGiftList::onGiftList);
    if (user->giftList()) {
        reloadData();
        return;
    }
    layoutWait(m_scene, true);
    if (auto c = cache())
        c->userGiftList(user->id());
}

void BVVUserGiftList::onGiftList(const Common::BVEventPtr& e)
{
    if (auto m = modals())
        m->modalWaitHide(false);
    layoutWait(m_scene, false);
    if (e && e->isError()) {
        clearChildren(GiftsPlace, 1);
        return;
    }
    reloadData();
}

void BVVUserGiftList::reloadData()
{
    if (!isStarted())
        return;
    clearChildren(GiftsPlace, 1);
    if (!m_user || !m_user->giftList())
        return;
    if (m_user->isMe())
        if (auto contact = BVContact::contact())
            contact->receiveGifts();
    std::weak_ptr<Platform::BVComponent> self = selfOf(this);
    for (const auto& gift : *m_user->giftList()) {
        auto from = gift ? gift->userFrom() : nullptr;
        if (!gift || (from && from->ignore()))
            continue;
        if (!holder(m_holderTemplate, m_cellTemplate, GiftsPlace, gift, self))
            logErr("no gift cell holder");
    }
}

void BVVUserGiftList::reloadLater()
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
        auto* self = static_cast<BVVUserGiftList*>(*g);
        self->m_reloadPending = false;
        self->reloadData();
    });
}

void BVVUserGiftList::giftDelete(const BVMUserGiftPtr& gift)
{
    if (!gift)
        return;
    if (auto m = modals())
        m->modalWaitShow("wait.Waiting");
    gift->queryDelete();
}

void BVVUserGiftList::onGiftBuyPress()
{
    if (auto* nav = Views::BVNavigatorBase::navigator())
        nav->gotoScene("BVSUserPresent", m_user);
}

// ---- Gift cell

void BVVUserGiftCell::onAwake()
{
    BVVScrollCell::onAwake();
    if (!m_GiftIcon && m_iconTemplate && GiftIconPlace)
        if (auto n = m_iconTemplate->build()) {
            GiftIconPlace->addChild(n);
            m_GiftIcon = n->component<BVVGiftIcon>();
        }
}

void BVVUserGiftCell::setItem(Common::BVObjectPtr context)
{
    BVVScrollCell::setItem(context);
    setUserGift(std::dynamic_pointer_cast<BVMUserGift>(context));
}

void BVVUserGiftCell::clearForm()
{
    if (m_GiftIcon)
        m_GiftIcon->setImage(nullptr);
    if (user)
        user->setUser(nullptr, false);
    active(userPlace, false);
    for (auto* l : {&nameLabel, &textLabel, &dateLabel, &dateTitleLabel}) {
        text(*l, "");
        active(*l, false);
    }
    active(GiftIconPlace, false);
    active(loader, true);
}

void BVVUserGiftCell::setUserGift(const BVMUserGiftPtr& gift)
{
    auto to = gift ? gift->userTo() : nullptr;
    interactable(buttonDelete, !gift || (to && to->isMe()));
    if (gift && m_gift && gift->id() == m_gift->id()) {
        m_gift = gift;
        return;
    }
    clearForm();
    if (!gift && !m_gift)
        return;
    if (m_gift)
        eventUnsign(m_gift->eventInfoName(), &BVVUserGiftCell::onInfo);
    m_gift = gift;
    if (!gift)
        return;
    eventSign(gift->eventInfoName(), &BVVUserGiftCell::onInfo);
    gift->queryInfo();
}

void BVVUserGiftCell::onInfo(const Common::BVEventPtr& e)
{
    if (!m_gift || (e && e->isError()))
        return;
    eventUnsign(m_gift->eventInfoName(), &BVVUserGiftCell::onInfo);
    const auto& catalogue = m_gift->m_gift;
    if (m_GiftIcon && catalogue)
        m_GiftIcon->presentDownloadfromHttp(catalogue);
    active(loader, false);
    active(GiftIconPlace, true);
    for (auto* l : {&nameLabel, &textLabel, &dateLabel, &dateTitleLabel})
        active(*l, true);
    text(nameLabel, catalogue ? catalogue->m_name : std::string());
    auto from = m_gift->userFrom();
    // As in the award list: an ignored sender shows only once the details came.
    if (from && from->ignore()) {
        auto owner = m_list.lock();
        if (auto list = std::dynamic_pointer_cast<BVVUserGiftList>(owner))
            list->reloadLater();
        else if (auto panel = std::dynamic_pointer_cast<BVVUserGiftPresent>(owner))
            panel->reloadGiftLater();
    }
    const bool empty = m_gift->m_info.empty() || (from && from->ignore());
    text(textLabel, empty ? localizable("gifts.text_empty", "...no message from sender...") : m_gift->m_info);
    text(dateLabel, m_gift->ownTill());
    text(dateTitleLabel, localizable("gifts.till", "valid till:"));
    active(userPlace, true);
    if (user)
        user->setUser(from, false);
}

void BVVUserGiftCell::giftDelete()
{
    auto m = modals();
    auto q = m ? m->modalShow<Views::BVVModalYesNo>(nullptr, false) : nullptr;
    if (!q)
        return;
    q->setLabes(localizable("gifts.modalDeleteTitle", "Delete gift"), localizable("gifts.modalDeleteYes", "Yes"),
                localizable("gifts.modalDeleteNo", "No"), "");
    std::weak_ptr<BVVObject*> guard = token();
    q->onYesPressDelegate = [guard] {
        auto g = guard.lock();
        if (!g || !*g)
            return;
        auto* self = static_cast<BVVUserGiftCell*>(*g);
        if (auto list = std::dynamic_pointer_cast<BVVUserGiftList>(self->m_list.lock()))
            list->giftDelete(self->m_gift);
    };
}

// ---- Gift kind

void BVVUserGiftStatCell::setItem(Common::BVObjectPtr context)
{
    BVVScrollCell::setItem(context);
    setUserGift(std::dynamic_pointer_cast<Models::BVMUserGiftStatElement>(context));
}

void BVVUserGiftStatCell::setUserGift(const Models::BVMUserGiftStatElementPtr& element)
{
    for (auto& icon : m_giftIcon)
        if (icon && icon->node()) {
            icon->node()->setParent(nullptr);
            icon->node()->destroy();
        }
    m_giftIcon.clear();
    text(giftLabel, "");
    if (giftLabel && giftLabel->node())
        active(giftLabel->node()->parent(), false);
    m_gift = element;
    if (!element)
        return;
    const int32_t n = element->m_count;
    if (BVPresentRules::countShown(n, m_capacity)) {
        text(giftLabel, std::to_string(n));
        if (giftLabel && giftLabel->node())
            active(giftLabel->node()->parent(), true);
    }
    const int32_t drawn = BVPresentRules::iconsDrawn(n, m_capacity);
    for (int32_t i = 0; i < drawn && m_iconTemplate && GiftIconPlace; ++i) {
        auto icon = m_iconTemplate->build();
        if (!icon)
            break;
        GiftIconPlace->addChild(icon);
        auto view = icon->component<BVVGiftIcon>();
        if (view && element->m_gift)
            view->presentDownloadfromHttp(element->m_gift);
        m_giftIcon.push_back(view);
    }
}

// ---- Giver row

void BVVGiftStatsCell::setStat(const Models::BVMUserGiftStatPtr& stat, int32_t index)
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
    if (m_user)
        m_user->setUser(stat->m_userFrom.lock(), false);
    clearChildren(m_gifts);
    auto proto = m_cellTemplate ? m_cellTemplate->prototype() : nullptr;
    auto kind = proto ? proto->component<BVVUserGiftStatCell>() : nullptr;
    const int32_t c = kind ? kind->m_capacity : 5, t = kind ? kind->m_textSize : 2;
    std::vector<int32_t> counts;
    for (const auto& e : stat->m_gifts)
        counts.push_back(e ? e->m_count : 0);
    const size_t fit = BVPresentRules::kindsThatFit(counts, c, t, m_capacity);
    for (size_t i = 0; i < fit && m_gifts; ++i) {
        auto n = m_cellTemplate ? m_cellTemplate->build() : nullptr;
        if (!n)
            break;
        m_gifts->addChild(n);
        if (auto cell = n->component<BVVUserGiftStatCell>())
            cell->setItem(stat->m_gifts[i]);
    }
}

void BVVGiftStatsCell::onRetire()
{
    m_stat = nullptr;
    BVVObject::onRetire();
}

// ---- Question modal

void BVVModalGift::setLabes(const std::string& title, const std::string& yes, const std::string& no, const std::string&)
{
    text(titleLabel, title);
    text(yesButtonLabel, yes);
    text(noButtonLabel, no);
}

void BVVModalGift::onYesPress()
{
    if (auto m = modalManager())
        m->modalHide(std::string(ClassName));
}

void BVVModalGift::onNoPress()
{
    auto target = cell.lock();
    if (auto m = modalManager())
        m->modalHide(std::string(ClassName));
    if (target)
        target->giftDelete();
}

} // namespace BV::Social
