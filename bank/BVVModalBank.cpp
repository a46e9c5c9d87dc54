/*
 * Runs the bank window as a loop of requests and events. Starting subscribes to the bank and asks
 * for the store; the loaded event rebuilds the cells; a press remembers its offer and sends a
 * request; the points event reports the result and asks for the store again, which leads back to a
 * rebuild. The bank pointer is null without a host, so each use checks it.
 */
#include "bank/BVVModalBank.h"

#include "bank/BVBank.h"
#include "bank/BVBankHost.h"
#include "bank/BVBankShelf.h"
#include "platform/scene/BVGraphics.h"
#include "ui/modals/BVVModalManager.h"

#include "core/BVEvent.h"

namespace BV::Modules::Bank {

void BVVModalBank::bankStart()
{
    // Shown by a game without a start of its own, it would stay empty; started twice, it would
    // load the offers twice.
    if (m_started)
        return;
    m_started = true;
    auto h = BVBankHost::current();
    m_bank = h ? h->bank() : nullptr;
    if (m_title)
        m_title->setText(localizable("bank.titleBank", "Bank"));
    if (m_progress)
        m_progress->setText(localizable("wait.Waiting"));
    if (h)
        h->trackEvent("bank", "bank_enter", "", 0);
    // Signed before getStore below, so that an answer raised during that call still finds its
    // handler.
    eventSign(BVBank::eventLoaded, &BVVModalBank::onBankLoad);
    eventSign(BVBank::eventGetPointsOk, &BVVModalBank::onBankGetPointsOk);
    if (m_wait)
        m_wait->setActive(true);
    if (m_bank)
        m_bank->getStore();
}

void BVVModalBank::onNoPress()
{
    // Unsubscribed before hiding, so a late bank event cannot refill a window that is on its way
    // out.
    eventUnsignAll();
    if (auto m = modalManager())
        m->modalHide(std::string(ClassName));
}

Platform::BVNodePtr BVVModalBank::createItemCvs(const BVMBuyPtr& offer)
{
    // The callback holds the node weakly, so it neither keeps the window alive nor uses it after
    // its end: a press that finds no window does nothing.
    std::weak_ptr<Platform::BVNode> weak = node();
    return BVBankShelf::createItem(offer, BVBankShelf::Owner::modal, 0, ItemsPlace, [weak](const BVMBuyPtr& o) {
        if (auto m = componentOf<BVVModalBank>(weak))
            m->OnCellPressCvs(o);
    });
}

void BVVModalBank::OnCellPressCvs(const BVMBuyPtr& offer)
{
    if (!offer || !offer->m_available)
        return;
    // Kept for onBankGetPointsOk, whose event is not asked which offer it belongs to.
    m_selectedCell = offer;
    if (!m_bank)
        return;
    // Type 4 sets the third argument and type 11 the fourth, so a "create" offer of type 11 sends
    // false, true. "multiple" sends false for both, and any other system sends nothing.
    if (offer->m_defaultSystem == "create")
        m_bank->createFeature(offer->m_productId, offer->m_group, offer->m_type == 4, offer->m_type == 11);
    else if (offer->m_defaultSystem == "multiple")
        m_bank->createFeature(offer->m_productId, offer->m_group, false, false);
}

void BVVModalBank::onBankLoad(const Common::BVEventPtr& event)
{
    if (m_wait)
        m_wait->setActive(false);
    // Emptied before the error check: a failed load leaves an empty list, not outdated offers.
    BVBankShelf::clear(ItemsPlace);
    m_buys.clear();
    if (!event || event->isError())
        return;
    auto offers = event->dataAs<BVBankOffers>();
    if (!offers)
        return;
    m_buys = offers->m_items;
    // Sorts the window's own copy of the list; the event's list keeps its order, as other
    // receivers may read it.
    BVBankShelf::sort(m_buys, BVBankShelf::Owner::modal);
    for (const auto& o : m_buys)
        createItemCvs(o);
}

void BVVModalBank::onBankGetPointsOk(const Common::BVEventPtr& event)
{
    // A missing event counts as a failure. The offer is passed on before the next line forgets it.
    BVBankShelf::resultBox(m_selectedCell, !event || event->isError());
    m_selectedCell = nullptr;
    if (m_wait)
        m_wait->setActive(true);
    if (m_bank)
        m_bank->getStore();
}

} // namespace BV::Modules::Bank
