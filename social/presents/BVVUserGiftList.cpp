/*
 * Shows the gifts a user has received as a grid of cells, and fills the giver rows and gift kinds
 * of the statistics. setUser subscribes to the user's gift list event and either draws the list at
 * hand or asks storage for it; onGiftList then ends the waits and leads to reloadData, which
 * rebuilds the cells. A gift cell queries its own details and stays on its loader until onInfo
 * brings them. Cells reach their list through a weak pointer, to delete a gift or to ask for a
 * rebuild when the sender proves to be ignored.
 */
#include "social/presents/BVVUserGiftList.h"

#include "core/BVEvent.h"
#include "platform/scene/BVScene.h"
#include "model/cache/BVStorage.h"
#include "model/users/BVMGift.h"
#include "model/users/BVMUser.h"
#include "model/users/BVMUserAwardStat.h"
#include "model/users/BVMUserGift.h"
#include "platform/scene/BVLayout.h"
#include "social/chat/BVContact.h"
#include "social/presents/BVPresentParts.h"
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
    // The place's first child is fixed and is no gift, so four children mean three cells. An empty
    // place gives 0; subtracting there would wrap, as size_t is unsigned.
    const size_t n = GiftsPlace ? GiftsPlace->children().size() : 0;
    return n > 0 ? n - 1 : 0;
}

void BVVUserGiftList::fitCells()
{
    // At once and to the place's own width; a width too narrow is logged and left alone.
    const auto width = gridWidth(GiftsPlace, 0);
    if (!width)
        return;
    if (*width < 1.0f) {
        logMsg("!!");
        return;
    }
    Presents::fitCells(GiftsPlace, *width, m_holderTemplate);
}

void BVVUserGiftList::setUser(const Models::BVMUserPtr& user, Views::BVVSceneBase* scene)
{
    clearChildren(GiftsPlace, 1);
    // The old user's event has to be unsigned while m_user still points to that user; otherwise a
    // late answer for them would still reach onGiftList.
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
    if (auto c = storage())
        c->userGiftList(user->id());
}

void BVVUserGiftList::onGiftList(const Common::BVEventPtr& e)
{
    // Both waits end before the error check, so a failed answer leaves neither open: the modal one
    // comes from giftDelete, the layout one from setUser.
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
    // setUser may run before the start; nothing is built then, and onStart calls this again.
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
        // A gift without a known sender is still shown; a null entry or an ignored sender is
        // skipped.
        auto from = gift ? gift->userFrom() : nullptr;
        if (!gift || (from && from->ignore()))
            continue;
        if (!holder(m_holderTemplate, m_cellTemplate, GiftsPlace, gift, self))
            logErr("no gift cell holder");
    }
}

void BVVUserGiftList::reloadLater()
{
    // Several cells can ask within one frame; the flag folds their requests into one rebuild.
    if (m_reloadPending)
        return;
    m_reloadPending = atFrameEnd(*this, token(), [](BVVObject& v) {
        auto& self = static_cast<BVVUserGiftList&>(v);
        // Cleared before the rebuild, so that a request raised while reloadData runs can be
        // scheduled again.
        self.m_reloadPending = false;
        self.reloadData();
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
    iconUnder(m_GiftIcon, m_iconTemplate, GiftIconPlace);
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
    // The same gift in a new object only replaces the pointer: the form stays as drawn and no
    // second query is sent.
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
    // Signed before the query, so that an answer given during queryInfo is not missed.
    eventSign(gift->eventInfoName(), &BVVUserGiftCell::onInfo);
    gift->queryInfo();
}

void BVVUserGiftCell::onInfo(const Common::BVEventPtr& e)
{
    if (!m_gift || (e && e->isError()))
        return;
    // The first good answer ends the subscription. An error returns above and leaves it in place,
    // so a later event can still fill the cell.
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
        // The owner is either the list or the gift panel. Its rebuild clears the cells, this one
        // too, so it is put off to the frame's end instead of running inside this cell's handler.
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
    askDelete(*this, token(), "gifts", [](BVVObject& v) {
        auto& self = static_cast<BVVUserGiftCell&>(v);
        if (auto list = std::dynamic_pointer_cast<BVVUserGiftList>(self.m_list.lock()))
            list->giftDelete(self.m_gift);
    });
}

// ---- Gift kind

void BVVUserGiftStatCell::setItem(Common::BVObjectPtr context)
{
    BVVScrollCell::setItem(context);
    setUserGift(std::dynamic_pointer_cast<Models::BVMUserGiftStatElement>(context));
}

void BVVUserGiftStatCell::setUserGift(const Models::BVMUserGiftStatElementPtr& element)
{
    m_gift = element;
    drawKind(m_giftIcon, giftLabel, GiftIconPlace, m_iconTemplate, m_capacity, element,
             &Models::BVMUserGiftStatElement::m_gift, &BVVGiftIcon::presentDownloadfromHttp);
}

// ---- Giver row

void BVVGiftStatsCell::setStat(const Models::BVMUserGiftStatPtr& stat, int32_t index)
{
    m_stat = stat;
    // The number and stripe are drawn even without a stat. The giver is held weakly, so an expired
    // one reaches the badge as null.
    text(m_pos, std::to_string(index) + ".");
    stripe(m_back, index);
    if (!stat)
        return;
    if (m_user)
        m_user->setUser(stat->m_userFrom.lock(), false);
    packKinds<BVVUserGiftStatCell>(m_gifts, m_cellTemplate, stat->m_gifts, m_capacity, 5);
}

void BVVGiftStatsCell::onRetire()
{
    m_stat = nullptr;
    BVVObject::onRetire();
}

} // namespace BV::Social
