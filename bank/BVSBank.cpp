/*
 * Runs the grid of offers by request and reply. Opening subscribes to the two bank events, puts up
 * a wait view and requests the list; a load reply takes the wait down, empties the grid and builds
 * it again. A press on a payable offer keeps it in m_selectedCell while the bank works on the
 * order, and the order result reads that offer for the result box, drops it and requests the list
 * again.
 */
#include "bank/BVSBank.h"

#include "bank/BVBank.h"
#include "bank/BVBankHost.h"
#include "bank/BVBankShelf.h"
#include "ui/screens/BVContextTextCode.h"
#include "platform/scene/BVLayout.h"
#include "ui/modals/BVVModalManager.h"
#include "ui/navigation/BVNavigatorBase.h"
#include "ui/navigation/BVVLayout.h"

#include "core/BVEvent.h"

namespace BV::Modules::Bank {

namespace {
std::shared_ptr<BVBank> appBank()
{
    auto h = BVBankHost::current();
    return h ? h->bank() : nullptr;
}
} // namespace

void BVSBank::OnBVSceneCreate()
{
    BVSEntryBase::OnBVSceneCreate();
    disableBankButton();
    captionText("bank.titleBank", "Bank");
    m_bank = appBank();
}

void BVSBank::OnBVSceneOpen()
{
    BVSEntryBase::OnBVSceneOpen();
    help("Cashier");
    auto text = Views::textOf(context());
    if (text && *text == "buy") {
        m_bankType = 1;
        captionText("bank.titleBank1", "Bank");
    } else if (text && *text == "change") {
        m_bankType = 2;
        captionText("bank.titleBank2", "Bank");
    }
    // The arguments are ignored: the columns come from the node rects as they are now.
    onScreen(0.0f, 0.0f);
    if (auto h = BVBankHost::current())
        h->trackEvent("bank", "bank_enter", "", 0);
    // Signed before getStore(), so that a reply raised during that call would still find its
    // handlers.
    eventSign(BVBank::eventLoaded, &BVSBank::onBankLoad);
    eventSign(BVBank::eventGetPointsOk, &BVSBank::onBankGetPointsOk);
    if (layout())
        layout()->waitShow("wait.Waiting");
    if (m_bank)
        m_bank->getStore();
}

void BVSBank::OnBVSceneClose()
{
    eventUnsignAll();
    BVSEntryBase::OnBVSceneClose();
}

void BVSBank::onScreen(float, float)
{
    if (!GridLayOutGroup || !GridLayOutGroup->node())
        return;
    auto g = GridLayOutGroup;
    const auto own = g->node()->localRect();
    // Three columns have two gaps: a 1260 wide grid with side paddings of 20 and a spacing of 10
    // leaves A = 1260 - 40 - 20 = 1200, so the cells are 400 wide. A free height above 1200
    // switches to grid.second, one column by default.
    const float across = grid.first > 1.0f ? grid.first - 1.0f : 0.0f;
    const float A = own.width - g->padding[0] - g->padding[2] - g->spacing.x * across;
    auto screen = node();
    const float H = (screen ? screen->localRect().height : own.height) - g->padding[1] - g->padding[3];
    const int32_t n = static_cast<int32_t>(H > A ? grid.second : grid.first);
    if (n < 1 || !(A > 0.0f))
        return;
    g->cellSize = {A / static_cast<float>(n), g->cellSize.y};
    g->columns = n;
}

Platform::BVNodePtr BVSBank::createItemCvs(const BVMBuyPtr& offer)
{
    // The cell's callback holds the screen weakly, so a press that comes after the screen is gone
    // does nothing.
    std::weak_ptr<Platform::BVNode> weak = node();
    return BVBankShelf::createItem(offer, BVBankShelf::Owner::screen, m_bankType, ItemsPlace,
                                   [weak](const BVMBuyPtr& o) {
                                       if (auto s = componentOf<BVSBank>(weak))
                                           s->OnCellPressCvs(o);
                                   });
}

void BVSBank::OnCellPressCvs(const BVMBuyPtr& offer)
{
    if (!offer || !offer->m_available)
        return;
    m_selectedCell = offer;
    if (BVBankShelf::payable(*offer)) {
        if (m_bank)
            m_bank->createFeature(offer->m_productId, offer->m_group, offer->m_type == 4, offer->m_type == 11);
        return;
    }
    if (offer->m_actionType == "minigame") {
        // Only a screen the client knows as a bonus game opens: the name comes from the server.
        auto h = BVBankHost::current();
        if (h && h->isBonusGameScreen(offer->m_url))
            pushScene(offer->m_url, offer);
        else
            logMsg("activity screen refused: " + offer->m_url);
    }
}

void BVSBank::onBankLoad(const Common::BVEventPtr& event)
{
    // Two waits may be up: the layout's from opening and the modal one from an order result. Both
    // go before the error check, and so do the old cells, so a failed load leaves an empty grid
    // and no wait.
    if (auto m = Views::BVVModalManager::manager())
        m->modalWaitHide(true);
    if (layout())
        layout()->waitHide();
    BVBankShelf::clear(ItemsPlace);
    m_buys.clear();
    if (!event || event->isError())
        return;
    auto offers = event->dataAs<BVBankOffers>();
    if (!offers)
        return;
    m_buys = offers->m_items;
    BVBankShelf::sort(m_buys, BVBankShelf::Owner::screen);
    for (const auto& o : m_buys)
        createItemCvs(o);
}

void BVSBank::onBankGetPointsOk(const Common::BVEventPtr& event)
{
    // A missing event counts as a failed order.
    BVBankShelf::resultBox(m_selectedCell, !event || event->isError());
    m_selectedCell = nullptr;
    if (auto m = Views::BVVModalManager::manager())
        m->modalWaitShow("wait.Waiting");
    if (m_bank)
        m_bank->getStore();
}

} // namespace BV::Modules::Bank
