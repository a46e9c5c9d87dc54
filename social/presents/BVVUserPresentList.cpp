/*
 * Lets the player pick a present from the catalogue, choose how long it lasts and buy it for
 * another user. The sender's present list fills the rows, a touched cell sets m_selectedGift, and
 * gift() sends the purchase, whose answer returns to onGift and is added to the receiver's gifts.
 * The panel variant also shows the receiver's own gifts and their statistics, and the contacts
 * variant runs the same purchase from a panel that opens and closes. The variants share the
 * selected gift, period and group, and prices are kept in hundredths until they are displayed.
 * Answers may come within the request itself, so subscriptions and waits are set up before asking.
 */
#include "social/presents/BVVUserPresentList.h"

#include "core/BVCommon.h"
#include "core/BVData.h"
#include "core/BVEvent.h"
#include "platform/scene/BVScene.h"
#include "model/cache/BVStorage.h"
#include "model/users/BVMGift.h"
#include "model/users/BVMUser.h"
#include "model/users/BVMUserAwardStat.h"
#include "model/users/BVMUserGift.h"
#include "platform/scene/BVLayout.h"
#include "session/BVSession.h"
#include "session/BVSessionRequest.h"
#include "social/chat/BVContact.h"
#include "social/presents/BVPresentParts.h"
#include "social/presents/BVPresentRules.h"
#include "social/presents/BVPresentViews.h"
#include "social/presents/BVVUserGiftList.h"
#include "social/views/BVVIconCache.h"
#include "social/views/BVVUser.h"
#include "ui/modals/BVVModalManager.h"
#include "ui/navigation/BVNavigatorBase.h"
#include "ui/navigation/BVVSceneBase.h"
#include "ui/view/BVVSelectable.h"

namespace BV::Social {

using namespace Presents;
using Common::BVCommon;
using Models::BVMGift;
using Models::BVMGiftPtr;

// ---- Present cell

void BVVPresentCell::onAwake()
{
    BVVScrollCell::onAwake();
    iconUnder(m_GiftIcon, m_iconTemplate, GiftIconPlace);
    if (!m_gift)
        clear();
}

void BVVPresentCell::onRetire()
{
    clear();
    BVVScrollCell::onRetire();
}

void BVVPresentCell::setItem(Common::BVObjectPtr context)
{
    BVVScrollCell::setItem(context);
    setGift(std::dynamic_pointer_cast<BVMGift>(context));
}

void BVVPresentCell::setGift(const BVMGiftPtr& gift)
{
    // The same present in a new object only replaces the pointer, so a filled cell does not fall
    // back to its loader.
    if (gift && m_gift && gift->id() == m_gift->id()) {
        m_gift = gift;
        return;
    }
    if (!gift && !m_gift)
        return;
    if (m_gift)
        eventUnsign(m_gift->eventInfoName(), &BVVPresentCell::onDataUpdate);
    m_gift = gift;
    if (!gift) {
        clear();
        hideForm();
        return;
    }
    // The order matters: getInfo blanks the form and asks for the details, then prefillForm shows
    // the picture and name already known. Price and period stay hidden until onDataUpdate, unless
    // the cache answered inside getInfo; prefillForm does not touch them, so they stay visible
    // then.
    getInfo();
    prefillForm();
}

void BVVPresentCell::getInfo()
{
    auto keep = onGiftCellTouch;
    clear();
    onGiftCellTouch = keep; // the holder hands the callback again; keep it across the refill
    hideForm();
    if (!m_gift)
        return;
    // Signed before giftInfo, because the cache can answer within the call.
    eventSign(m_gift->eventInfoName(), &BVVPresentCell::onDataUpdate);
    if (auto c = storage())
        c->giftInfo(m_gift->id());
}

void BVVPresentCell::prefillForm()
{
    if (!m_gift)
        return;
    if (m_GiftIcon)
        m_GiftIcon->presentDownloadfromHttp(m_gift);
    active(loader, false);
    active(GiftIconPlace, true);
    active(nameLabel, true);
    text(nameLabel, m_gift->m_name);
}

void BVVPresentCell::onDataUpdate(const Common::BVEventPtr& e)
{
    // An error keeps the subscription and the prefilled form, so a later good event can still
    // complete the cell.
    if (!m_gift || (e && e->m_error >= 1))
        return;
    eventUnsign(m_gift->eventInfoName(), &BVVPresentCell::onDataUpdate);
    fillForm();
}

void BVVPresentCell::fillForm()
{
    if (!m_gift)
        return;
    if (m_GiftIcon)
        m_GiftIcon->presentDownloadfromHttp(m_gift);
    active(loader, false);
    for (auto* n : {&GiftIconPlace, &giftPriceImage, &giftPeriodImage})
        active(*n, true);
    for (auto* l : {&nameLabel, &giftPrice, &giftPeriod})
        active(*l, true);
    text(nameLabel, m_gift->m_name);
    // The unit price is in hundredths: 250 stands for 2.50. It is brought to whole units only
    // here, for display.
    text(giftPrice, BVCommon::moneyFormatted(BVPresentRules::whole(m_gift->m_unitPrice)));
    text(giftPeriod, localizable("gifts.period_days", "Valid days:") + " " +
                         std::to_string(BVPresentRules::days(m_gift->m_unitDef, m_gift->m_unit)));
}

void BVVPresentCell::hideForm()
{
    for (auto* n : {&GiftIconPlace, &giftPriceImage, &giftPeriodImage})
        active(*n, false);
    for (auto* l : {&nameLabel, &giftPrice, &giftPeriod})
        active(*l, false);
    active(loader, true);
}

void BVVPresentCell::clear()
{
    if (m_GiftIcon)
        m_GiftIcon->setImage(nullptr);
    for (auto* l : {&nameLabel, &giftPrice, &giftPeriod})
        text(*l, "");
    onGiftCellTouch = nullptr;
}

// The visible price label doubles as the mark that the details have arrived: fillForm turns it on
// and hideForm turns it off. A cell that is only prefilled therefore ignores touches, and hiding
// this label for another reason would make the cell dead to them.
bool BVVPresentCell::ready() const { return giftPrice && giftPrice->node() && giftPrice->node()->activeSelf(); }

void BVVPresentCell::selectCell() { active(HighlightSelection, true); }
void BVVPresentCell::deselectCell() { active(HighlightSelection, false); }

void BVVPresentCell::onTouch()
{
    if (ready() && onGiftCellTouch)
        onGiftCellTouch(this);
}

void BVVPresentCellHolder::onSetItem(Common::BVObjectPtr context)
{
    BVVScrollCellHolder::onSetItem(context);
    // Passed on with each item, because the cell's clear() drops the callback when its present is
    // taken away.
    if (auto cell = std::dynamic_pointer_cast<BVVPresentCell>(m_cell))
        cell->onGiftCellTouch = onGiftCellTouch;
}

// ---- Plain view

void BVVUserPresentList::onAwake()
{
    BVVObject::onAwake();
    m_giftsView.clear();
    iconUnder(m_GiftIcon, m_iconTemplate, GiftIconPlace);
    // Buying stays locked until a present is chosen and the balance is found to cover it.
    interactable(buyButton, false);
    text(buyButtonLabel, localizable("gifts.buy", "Buy"));
    text(cancelButtonLabel, localizable("gifts.buy_cancel", "Cancel"));
    text(presentPriceTitleLabel, localizable("gifts.price_points", "Price points:"));
    text(presentPeriodTitleLabel, localizable("gifts.period_days", "Valid days:"));
    text(presentTextPlaceHolder, localizable("gifts.enter_text", "Enter text..."));
    if (presentText)
        presentText->setText("");
    text(presentNameTitleLabel, "");
    m_presentPeriod.clear();
}

void BVVUserPresentList::onStart()
{
    BVVObject::onStart();
    reloadData();
}

void BVVUserPresentList::onRetire()
{
    clearGiftList();
    m_sender = m_user = nullptr;
    m_selectedGift = nullptr;
    BVVObject::onRetire();
}

void BVVUserPresentList::subscribePresents()
{
    // Several entry points call this; the flag keeps the present list event signed once, however
    // often the user is set.
    if (m_sender && !m_watchingPresents) {
        eventSign(m_sender->eventPresentList(), &BVVUserPresentList::onPresentList);
        m_watchingPresents = true;
    }
}

void BVVUserPresentList::setUser(const Models::BVMUserPtr& user, Views::BVVSceneBase* scene)
{
    // The sender supplies the catalogue and is sent as the giver; the user passed in is the
    // receiver.
    m_sender = me();
    m_user = user;
    m_scene = scene;
    if (userView)
        userView->setUser(user, false);
    active(ListView, true);
    active(BuyView, false);
    if (!user) {
        clearGiftList();
        return;
    }
    if (user->presentList() && !user->presentList()->empty()) {
        reloadData();
        return;
    }
    // The wait is shown and the event signed before the request. If storage answers at once,
    // onPresentList can then hide the wait; in the reverse order the wait would appear after the
    // answer and stay.
    layoutWait(m_scene, true);
    subscribePresents();
    if (auto c = storage(); c && m_sender)
        c->presentList(m_sender->id());
}

void BVVUserPresentList::onPresentList(const Common::BVEventPtr& e)
{
    if (e && e->m_error > 0) {
        // The rows stay empty; the wait for them ends all the same.
        layoutWait(m_scene, false);
        return;
    }
    if (auto m = modals())
        m->modalWaitHide(false);
    if (m_scene)
        layoutWait(m_scene, false);
    reloadData();
}

void BVVUserPresentList::clearGiftList()
{
    for (auto& h : m_giftsView)
        if (auto n = h ? h->node() : nullptr) {
            // Detached before it is destroyed, so the place no longer holds the old row when new
            // ones are added.
            n->setParent(nullptr);
            n->destroy();
        }
    m_giftsView.clear();
    // m_cell is a raw pointer into the rows just dropped. Left set, the next touch would call
    // deselectCell on a cell that may be gone.
    m_cell = nullptr;
}

void BVVUserPresentList::reloadData()
{
    if (!isAwake())
        return;
    clearGiftList();
    if (!m_sender || !m_user || !m_sender->presentList())
        return;
    for (const auto& g : *m_sender->presentList()) {
        // Only presents of the chosen group get a row, so a change of group has to be followed by
        // a reload.
        if (!g || !BVPresentRules::inGroup(g->id(), m_presentGroupSelected))
            continue;
        if (auto h = createGiftCell(g))
            m_giftsView.push_back(h);
    }
    fitToParent(GiftCellPlace, m_holderTemplate);
}

std::shared_ptr<BVVPresentCellHolder> BVVUserPresentList::createGiftCell(const BVMGiftPtr& gift)
{
    if (!m_holderTemplate || !GiftCellPlace)
        return nullptr;
    auto n = m_holderTemplate->build();
    auto h = n ? n->component<BVVPresentCellHolder>() : nullptr;
    if (!h) {
        logErr("no present cell holder");
        return nullptr;
    }
    h->Prefab = m_cellTemplate;
    // The cell's callback can outlive this view, so it holds a weak token instead of the view
    // itself and does nothing once the token has expired or been emptied.
    std::weak_ptr<BVVObject*> guard = token();
    h->onGiftCellTouch = [guard](BVVPresentCell* cell) {
        auto g = guard.lock();
        if (g && *g)
            static_cast<BVVUserPresentList*>(*g)->onGiftCellTouch(cell);
    };
    GiftCellPlace->addChild(n);
    // The touch callback and the list are set before the item, since the holder's onSetItem copies
    // the callback into the cell at that point.
    h->setList(selfOf(this));
    h->doSetItem(gift);
    return h;
}

void BVVUserPresentList::onGiftCellTouch(BVVPresentCell* cell)
{
    if (!cell)
        return;
    // The old cell is deselected before the new one is selected, so touching the same cell twice
    // leaves it highlighted.
    if (m_cell)
        m_cell->deselectCell();
    cell->selectCell();
    m_cell = cell;
    setGiftToBuy(cell->gift());
    // Only a view with a place for the large icon switches from the list to the buy page; without
    // one, the list stays open beside the purchase controls.
    if (GiftIconPlace) {
        active(ListView, false);
        active(BuyView, true);
    }
}

void BVVUserPresentList::setGiftToBuy(const BVMGiftPtr& gift)
{
    // Unsigned through the old present before m_selectedGift changes, since the event name comes
    // from that object. Otherwise its late details would be taken for the new choice.
    if (m_selectedGift)
        eventUnsign(m_selectedGift->eventInfoName(), &BVVUserPresentList::onDataUpdate);
    m_selectedGift = gift;
    m_presentPeriod.clear();
    if (!gift)
        return;
    // A filled name serves as the sign that the details are present, so the purchase form can be
    // drawn without asking.
    if (!gift->m_name.empty()) {
        doSetGiftToBuy();
        return;
    }
    eventSign(gift->eventInfoName(), &BVVUserPresentList::onDataUpdate);
    // Details that came before the choice are not announced again unless asked: the cache
    // answers at once while they are fresh.
    if (auto c = storage())
        c->giftInfo(gift->id());
}

void BVVUserPresentList::onDataUpdate(const Common::BVEventPtr& e)
{
    if (e && e->m_error >= 1)
        return;
    // The event name is read from the present held so far, so this comes before the event's own
    // object takes its place.
    if (m_selectedGift)
        eventUnsign(m_selectedGift->eventInfoName(), &BVVUserPresentList::onDataUpdate);
    if (auto g = e ? e->dataAs<BVMGift>() : nullptr)
        m_selectedGift = g;
    doSetGiftToBuy();
}

int64_t BVVUserPresentList::chosenPrice() const
{
    // The result is in hundredths and multiplies before any rounding: three units at 250 cost 750,
    // which is 7.50. balance() is compared with it directly, so both must be in the same measure.
    // Without a chosen present the price is 0.
    return m_selectedGift ? BVPresentRules::price(m_presentPeriodSelected, m_selectedGift->m_unitPrice) : 0;
}

void BVVUserPresentList::doSetGiftToBuy()
{
    if (!m_selectedGift)
        return;
    // A newly chosen present starts from its own default period, and this must be set first
    // because chosenPrice below depends on it.
    m_presentPeriodSelected = m_selectedGift->m_unitDef;
    interactable(buyButton, balance() >= chosenPrice());
    if (m_GiftIcon) {
        m_GiftIcon->setImage(nullptr);
        m_GiftIcon->presentDownloadfromHttp(m_selectedGift);
    }
    text(presentNameLabel, m_selectedGift->m_name);
    text(presentPriceLabel, std::to_string(BVPresentRules::whole(chosenPrice())));
}

void BVVUserPresentList::onPriceChange(int32_t index)
{
    if (index < 0 || static_cast<size_t>(index) >= m_presentPeriod.size() || !m_selectedGift)
        return;
    m_presentPeriodSelected = m_presentPeriod[static_cast<size_t>(index)];
    text(presentPriceLabel, std::to_string(BVPresentRules::whole(chosenPrice())));
    interactable(buyButton, balance() >= chosenPrice());
}

void BVVUserPresentList::onBuyTouch()
{
    // The list comes back at once, without waiting for the answer; the modal wait from gift()
    // covers the time until then.
    active(ListView, true);
    active(BuyView, false);
    gift();
}

void BVVUserPresentList::onCancelTouch()
{
    active(ListView, true);
    active(BuyView, false);
}

void BVVUserPresentList::gift()
{
    auto s = session();
    // Checked before the wait is shown, because nothing but onGift hides it here and no request
    // would be sent to bring onGift about.
    if (!m_selectedGift || !m_sender || !m_user || !s) {
        logErr("no present to buy");
        return;
    }
    if (auto m = modals())
        m->modalWaitShow("wait.Waiting");
    auto data = Common::BVData::bvData("data");
    data->attrAddInt("gift.gift", m_selectedGift->id());
    // The server gets the period in the present's base units, not the number of the option: 3
    // chosen with an m_unit of 7 is sent as 21.
    data->attrAddInt("gift.period", static_cast<int64_t>(m_presentPeriodSelected) * m_selectedGift->m_unit);
    data->attrAddInt("gift.user_from", m_sender->id());
    data->attrAddInt("gift.user_to", m_user->id());
    // The message is free text from the player, so it is URL-encoded before it goes into the
    // request; with no input field it is sent empty.
    data->attrAdd("gift.info", BVCommon::urlEncode(presentText ? presentText->text() : std::string()));
    // The answer may arrive after the view has gone, so the callback holds only the weak token and
    // drops the answer in that case.
    std::weak_ptr<BVVObject*> guard = token();
    s->sendProxy("/user/gift/buy", data, nullptr, Common::BVAction::fn([guard](const Common::BVEventPtr& e) {
                     auto g = guard.lock();
                     if (g && *g)
                         static_cast<BVVUserPresentList*>(*g)->onGift(e);
                 }),
                 true);
}

void BVVUserPresentList::onGift(const Common::BVEventPtr& e)
{
    // The wait ends first, so that none of the early returns below leaves it open.
    if (auto m = modals())
        m->modalWaitHide(false);
    auto request = e ? e->dataAs<Modules::BVSessionRequest>() : nullptr;
    // A purchase can fail at two levels, the event and the request it carries. Both must be good
    // before the answer is read.
    if (!e || e->m_error > 0 || !request || request->isError())
        return;
    auto answer = request->msg();
    auto node = answer ? answer->node("gift") : nullptr;
    auto received = node ? Models::BVMUserGift::giftFromData(node) : nullptr;
    if (!received) {
        logErr("gift answer without gift");
        return;
    }
    // The receiver's gift list is updated before delivered() and onGiftPresented run, so both find
    // the new gift already added to the model.
    if (auto to = received->userTo())
        to->giftAdd(received, 0, false);
    delivered(received);
    if (onGiftPresented)
        onGiftPresented(received);
}

void BVVUserPresentList::align()
{
    auto n = node();
    if (auto* scene = n ? n->scene() : nullptr)
        scene->atEndOfFrame([] {});
}

// ---- Panel

void BVVUserGiftPresent::onAwake()
{
    BVVObject::onAwake();
    m_giftsView.clear();
    m_giftStatsCell.clear();
    iconUnder(m_GiftIcon, m_iconTemplate, GiftIconPlace);
    interactable(buyButton, false);
    text(buyButtonLabel, localizable("gifts.buy2", "Buy"));
    text(cancelButtonLabel, localizable("gifts.buy_cancel", "Cancel"));
    text(presentNameLabel, localizable("gifts.titlePresent", "Buy"));
    active(presentPriceLabel, false);
    text(presentTextPlaceHolder, localizable("gifts.enter_text", "Enter text..."));
    if (presentTimes)
        for (int32_t i = 0; i < presentTimes->getSelectableCount(); ++i)
            if (auto o = presentTimes->getSelectable(i))
                o->setText(localizable("gifts.buy_" + o->m_value, "Buy"));
    for (auto& p : presentPrices)
        text(p, "-");
    text(giftStatTitle, localizable("gifts.titleGift", "Buy"));
    text(giftStatFrom, localizable("gifts.titleFrom", "Buy"));
    text(giftsLabel, localizable("gifts.tabGifts", "Buy"));
    text(gifts2Label, localizable("gifts.tabGifts2", "Buy"));
    text(presentsLabel, localizable("gifts.tabPresents", "Buy"));
}

void BVVUserGiftPresent::onStart()
{
    BVVObject::onStart();
    reloadData();
    if (presentGroups)
        m_presentGroupSelected = BVCommon::stringToInt(presentGroups->selectedValue());
    // A parsed value below 1 is raised to 1, so the period never starts at zero, which would make
    // the present cost nothing on the label.
    if (presentTimes)
        m_presentPeriodSelected = std::max(1, BVCommon::stringToInt(presentTimes->selectedValue()));
    // The rows depend on the group read just above, so they are built again with it.
    reloadData();
    reloadGiftData();
}

void BVVUserGiftPresent::setUser(const Models::BVMUserPtr& user, Views::BVVSceneBase* scene)
{
    clearGiftsPlace();
    m_sender = me();
    m_user = user;
    m_scene = scene;
    if (userView)
        userView->setUser(user, false);
    if (GiftIconPlace) {
        active(BuyView, true);
        active(ListView, false);
    }
    if (!user) {
        clearGiftList();
        return;
    }
    if (user->presentList() && !user->presentList()->empty()) {
        reloadData();
    } else {
        // Inside a modal the layout wait is left out; the request is sent just the same.
        if (!m_modal)
            layoutWait(m_scene, true);
        subscribePresents();
        if (auto c = storage(); c && m_sender)
            c->presentList(m_sender->id());
    }
    // m_watched remembers whose events are signed, apart from m_user, which is already replaced by
    // now and can be null. Setting the same user again signs nothing twice, and another user first
    // releases the old one's two events.
    if (m_watched != user) {
        if (m_watched) {
            eventUnsign(m_watched->eventGiftList(), &BVVUserGiftPresent::onGiftList);
            eventUnsign(m_watched->eventGiftStat(), &BVVUserGiftPresent::onGiftStat);
        }
        m_watched = user;
        eventSign(user->eventGiftList(), &BVVUserGiftPresent::onGiftList);
        eventSign(user->eventGiftStat(), &BVVUserGiftPresent::onGiftStat);
    }
    // A list already held is drawn at once; otherwise the answer comes through onGiftList, signed
    // just above.
    if (user->giftList())
        reloadGiftData();
    else if (auto c = storage())
        c->userGiftList(user->id());
    // Groups closed to the sender's status can no longer be picked. The status is the sender's,
    // not the receiver's.
    if (presentGroups && m_sender)
        for (const auto& g : BVPresentRules::lockedGroups(m_sender->status()))
            if (auto o = presentGroups->getSelectable(g))
                o->setInteractable(false);
}

void BVVUserGiftPresent::doSetGiftToBuy()
{
    if (!m_selectedGift)
        return;
    // The period picked in presentTimes is kept when another present is chosen; it is not reset to
    // the present's default here.
    interactable(buyButton, balance() >= chosenPrice());
    if (m_GiftIcon) {
        active(GiftIconPlace, true);
        m_GiftIcon->setImage(nullptr);
        m_GiftIcon->presentDownloadfromHttp(m_selectedGift);
    }
    text(presentNameLabel, m_selectedGift->m_name);
    // Each option's price from hundredths, as the price label: whole units first would show 6
    // for three units at 2.50 while 7.50 is charged.
    for (size_t i = 0; i < presentPrices.size(); ++i) {
        // Price labels and period options are paired by index. A label without an option counts as
        // 0 units and shows the price of none.
        auto o = presentTimes ? presentTimes->getSelectable(static_cast<int32_t>(i)) : nullptr;
        const int32_t units = o ? BVCommon::stringToInt(o->m_value) : 0;
        text(presentPrices[i], BVCommon::moneyFormattedPokerShort(
                                   BVPresentRules::whole(BVPresentRules::price(units, m_selectedGift->m_unitPrice))));
    }
    active(presentPriceLabel, true);
    text(presentPriceLabel, std::to_string(BVPresentRules::whole(chosenPrice())));
}

void BVVUserGiftPresent::periodChosen()
{
    if (!m_selectedGift)
        return;
    interactable(buyButton, balance() >= chosenPrice());
    active(presentPriceLabel, true);
    text(presentPriceLabel, BVCommon::moneyFormattedPokerShort(BVPresentRules::whole(chosenPrice())));
}

void BVVUserGiftPresent::onPeriodChange(int32_t)
{
    if (presentTimes)
        m_presentPeriodSelected = BVCommon::stringToInt(presentTimes->selectedValue());
    periodChosen();
}

void BVVUserGiftPresent::onGroupChange(int32_t)
{
    if (presentGroups)
        m_presentGroupSelected = BVCommon::stringToInt(presentGroups->selectedValue());
    // A new group goes back to one unit and the first option, since the period picked before may
    // not be offered in it.
    m_presentPeriodSelected = 1;
    if (presentTimes) {
        presentTimes->setSelected(0);
        // Option 0 is left usable; options 1 to 3 are locked for a group sold for a single period
        // and opened again for the others.
        for (int32_t i = 1; i < 4; ++i)
            if (auto o = presentTimes->getSelectable(i))
                o->setInteractable(!BVPresentRules::singlePeriod(m_presentGroupSelected));
    }
    reloadData();
}

void BVVUserGiftPresent::onBuyTouch2() { gift(); }

void BVVUserGiftPresent::onCancelTouch2()
{
    active(ListView, false);
    active(BuyView, true);
}

void BVVUserGiftPresent::reloadGiftLater()
{
    // Gift cells call this from their own onInfo, and a rebuild clears those cells. Waiting for
    // the frame's end keeps the calling cell in place, and the flag turns several requests into
    // one rebuild.
    if (m_reloadPending)
        return;
    m_reloadPending = atFrameEnd(*this, token(), [](BVVObject& v) {
        auto& self = static_cast<BVVUserGiftPresent&>(v);
        self.m_reloadPending = false;
        self.reloadGiftData();
    });
}

void BVVUserGiftPresent::clearGiftsPlace() { clearChildren(GiftsPlace, 1); }

void BVVUserGiftPresent::reloadGiftData()
{
    // setUser can come before the start; onStart draws the gifts then.
    if (!isStarted())
        return;
    clearGiftsPlace();
    if (!m_user || !m_user->giftList())
        return;
    if (m_user->isMe())
        if (auto contact = BVContact::contact())
            contact->receiveGifts();
    int32_t k = 0;
    for (const auto& g : *m_user->giftList()) {
        auto from = g ? g->userFrom() : nullptr;
        if (!g || (from && from->ignore()))
            continue;
        // k moves on only when a cell was made. It is both the total shown below and the index for
        // the cell look, so skipped senders leave no gap in the alternation.
        if (createGiftCell(g, k))
            ++k;
    }
    const bool mine = m_user->isMe();
    text(NoGifts, !m_user->giftList()->empty() ? std::string()
                                               : localizable(mine ? "gifts.titleNoPresentsMy" : "gifts.titleNoPresents"));
    // The gifts only: the grid's fixed first entry is no gift.
    const int64_t n = k;
    const std::string total = totalText(*this, n, BVPresentRules::giftPlural(n));
    text(presentsTotalLabel, total);
    text(presentsTotalLabel2, total);
    align();
}

std::shared_ptr<Views::BVVScrollCellHolder> BVVUserGiftPresent::createGiftCell(const Models::BVMUserGiftPtr& gift,
                                                                              int32_t k)
{
    // The looks take turns: with two templates, gifts 0, 1 and 2 get templates 0, 1 and 0. The
    // empty check also prevents a remainder by zero.
    auto cell = m_giftCellTemplates.empty() ? nullptr : m_giftCellTemplates[k % m_giftCellTemplates.size()];
    return holder(m_giftHolderTemplate, cell, GiftsPlace, gift,
                  selfOf(this));
}

void BVVUserGiftPresent::onGiftList(const Common::BVEventPtr& e)
{
    if (e && e->isError()) {
        clearGiftsPlace();
        return;
    }
    reloadGiftData();
}

void BVVUserGiftPresent::onGiftStat(const Common::BVEventPtr& e)
{
    if (e && e->m_error >= 1) {
        if (auto* nav = Views::BVNavigatorBase::navigator())
            nav->gotoScene("BVSError");
        return;
    }
    // The old rows go before the user check, so a panel without a user does not keep the former
    // statistics.
    dropRows(m_giftStatsCell);
    if (!m_user)
        return;
    int32_t n = 0;
    int64_t sum = 0;
    for (const auto& stat : m_user->giftStats()) {
        if (!stat)
            continue;
        // Counted before use, so the rows are numbered from 1, and null entries take no number.
        // Two stats with counts 3 and 4 give rows 1 and 2 and a total of 7 gifts, because the
        // total adds the counts and not the rows.
        ++n;
        if (auto row = addRow(m_giftStatsCell, m_statRowTemplates, n, giftStatsPlace))
            if (auto c = row->component<BVVGiftStatsCell>())
                c->setStat(stat, n);
        sum += stat->m_count;
    }
    text(giftsTotalLabel, totalText(*this, sum, BVPresentRules::giftPlural(sum)));
    const bool mine = m_user->isMe();
    text(noGifts, sum > 0 ? std::string() : localizable(mine ? "gifts.titleNoPresentsMy" : "gifts.titleNoPresents"));
}

void BVVUserGiftPresent::align()
{
    // Put off to the frame's end, so that cells added in this frame are in the grid when it is
    // fitted. The view is reached through its token, as it may go before then.
    atFrameEnd(*this, token(), [](BVVObject& v) {
        auto& self = static_cast<BVVUserGiftPresent&>(v);
        const auto width = gridWidth(self.GiftsPlace, 1);
        if (!width)
            return;
        if (*width < 1.0f)
            self.logMsg("!!");
        fitCells(self.GiftsPlace, *width, self.m_giftHolderTemplate);
    });
}

namespace {
void showPage(BVVUserGiftPresent& v, size_t chosen)
{
    // The order of these pairs is what the three press handlers count on: 0 for gifts, 1 for the
    // second gifts page, 2 for presents.
    showTab({{v.giftsTab, v.giftsSelection}, {v.gifts2Tab, v.gifts2Selection}, {v.presentsTab, v.presentsSelection}},
            chosen);
}
} // namespace

void BVVUserGiftPresent::giftsTabPress() { showPage(*this, 0); }

void BVVUserGiftPresent::gifts2TabPress() { showPage(*this, 1); }

void BVVUserGiftPresent::presentsTabPress() { showPage(*this, 2); }

// ---- Contacts gift panel

void BVVContactsGiftPanel::onStart()
{
    BVVObject::onStart();
    // Without its panel this object has nothing to fill, so neither the event nor the rows are set
    // up.
    if (m_panelGifts.expired())
        return;
    active(presentPriceLabel, false);
    if (presentTimes)
        m_presentPeriodSelected = std::max(1, BVCommon::stringToInt(presentTimes->selectedValue()));
    text(presentNameLabel, localizable("gifts.titlePresent", "Buy"));
    m_sender = me();
    // The event needs m_sender, so the sender is set first; without one subscribePresents does
    // nothing.
    subscribePresents();
    if (presentGroups)
        m_presentGroupSelected = BVCommon::stringToInt(presentGroups->selectedValue());
    reloadData();
    closePanelGifts();
}

void BVVContactsGiftPanel::setGiftUser(const Models::BVMUserPtr& contact)
{
    m_sender = me();
    // The receiver is stored even when the panel is gone or there is no sender; only the request
    // and the group locks are skipped.
    m_user = contact;
    if (m_panelGifts.expired() || !m_sender)
        return;
    subscribePresents();
    if (auto c = storage())
        c->presentList(m_sender->id());
    if (presentGroups)
        for (const auto& g : BVPresentRules::lockedGroups(m_sender->status()))
            if (auto o = presentGroups->getSelectable(g))
                o->setInteractable(false);
}

void BVVContactsGiftPanel::doSetGiftToBuy()
{
    if (!m_selectedGift)
        return;
    interactable(buyButton, balance() >= chosenPrice());
    text(presentNameLabel, m_selectedGift->m_name);
    active(presentPriceLabel, true);
    text(presentPriceLabel, std::to_string(BVPresentRules::whole(chosenPrice())));
}

void BVVContactsGiftPanel::periodChosen()
{
    if (!m_selectedGift)
        return;
    active(presentPriceLabel, true);
    text(presentPriceLabel, std::to_string(BVPresentRules::whole(chosenPrice())));
    interactable(buyButton, balance() >= chosenPrice());
}

void BVVContactsGiftPanel::openPanelGifts()
{
    logWrn("!!");
    active(m_panelGifts.lock(), true);
}

void BVVContactsGiftPanel::closePanelGifts() { active(m_panelGifts.lock(), false); }

void BVVContactsGiftPanel::onBuyTouch()
{
    // Closing the panel leaves m_selectedGift as it is, so gift() still has its present to send.
    closePanelGifts();
    gift();
}

// Called from onGift after the receiver's list was updated; this variant also passes the gift on
// to the contacts.
void BVVContactsGiftPanel::delivered(const Models::BVMUserGiftPtr& gift)
{
    if (auto contact = BVContact::contact())
        contact->onUserGift(gift);
}

} // namespace BV::Social
