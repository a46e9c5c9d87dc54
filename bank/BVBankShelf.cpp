/*
 * Orders the bank's offers, decides which of them get a cell, and builds, wires and tears down
 * those cells for the screen and the modal. An offer passes through choose, which names a template
 * and a cell kind; createItem then builds the node, adds the matching component, hooks up the
 * buttons and hands over the offer. The functions keep no state of their own: the owner passes in
 * the place node and the press handler on each call. After an order, resultBox shows the outcome
 * in a yes/no box whose frame frameSize narrows to fit.
 */
#include "bank/BVBankShelf.h"

#include "bank/BVVBankCells.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVTemplate.h"
#include "ui/modals/BVVModalManager.h"
#include "ui/modals/BVVModalYesNo.h"

#include "core/BVRuntime.h"

#include <algorithm>
#include <cctype>

namespace BV::Modules::Bank {

namespace {
// Matches on a lower-cased copy, so "Google" or a longer word that contains "itunes" counts as
// well.
bool storeSystem(const BVMBuy& o)
{
    std::string l = o.m_defaultSystem;
    std::transform(l.begin(), l.end(), l.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return l.find("itunes") != std::string::npos || l.find("google") != std::string::npos;
}

// Without a localizer the fallback is returned, which is an empty string unless the caller gives
// one.
std::string localized(const std::string& key, const std::string& fallback = {})
{
    const auto& fn = Common::BVRuntime::current().localize();
    return fn ? fn(key, fallback) : fallback;
}

template <class Cell>
std::shared_ptr<BVVBankCell> make(const Platform::BVNodePtr& n)
{
    return n->addComponent<Cell>();
}
} // namespace

// Lower keys come first. Type 10 leads with -1, then type 8 with 0; the rest go by type, then by
// order, so type 4 with order 3 gives 403. The fixed 550 puts type 11 behind a type 5 offer of
// order 20 (520) and ahead of a type 6 offer of order 0 (600).
int32_t BVBankShelf::sortKey(const BVMBuy& o, Owner owner)
{
    if (o.m_type == 10)
        return -1;
    if (o.m_type == 8)
        return 0;
    // Type 12 shares this slot on the screen only; in the modal it would get 1200 plus its order,
    // but choose gives it no cell there.
    if (o.m_type == 11 || (o.m_type == 12 && owner == Owner::screen))
        return 550;
    return o.m_type * 100 + o.m_order;
}

void BVBankShelf::sort(std::vector<BVMBuyPtr>& offers, Owner owner)
{
    // Stable, because keys can tie (types 11 and 12 both give 550 on the screen) and tied offers
    // must keep their incoming order. The comparison dereferences both pointers, so the list must
    // hold no null offers.
    std::stable_sort(offers.begin(), offers.end(),
                     [owner](const BVMBuyPtr& a, const BVMBuyPtr& b) { return sortKey(*a, owner) < sortKey(*b, owner); });
}

std::optional<BVBankShelf::Choice> BVBankShelf::choose(const BVMBuy& o, Owner owner, int32_t mode)
{
    using K = BVVBankCellType;
    if (o.id() == 10007)
        return std::nullopt;
    // Type 12 is offered on the screen only, so the modal's range ends at 11.
    const int32_t last = owner == Owner::screen ? 12 : 11;
    if (o.m_type < 1 || o.m_type > last)
        return std::nullopt;
    const bool screen = owner == Owner::screen;
    // On the screen, mode 1 leaves out type 9 and mode 2 shows nothing but type 9; other modes
    // filter nothing. The modal ignores the mode.
    if (screen && ((o.m_type == 9 && mode == 1) || (o.m_type != 9 && mode == 2)))
        return std::nullopt;
    switch (o.m_type) {
    case 1:
        return Choice{kFree, K::BVVBankFreeCell};
    case 2:
    case 3:
        return Choice{kFreeBonus, K::BVVBankFreeBonusCell};
    case 4:
        return Choice{kRate, K::BVVBankRateCell};
    case 5:
        return Choice{kWall, K::BVVBankWallCell};
    case 6:
        // For type 6 the payment system changes both template and component; for type 7 below it
        // changes the component alone, on one shared template.
        return storeSystem(o) ? Choice{kBuy, K::BVVBankBuyCell} : Choice{kExternal, K::BVVBankExternalCell};
    case 7:
        return Choice{kExternalStatus, storeSystem(o) ? K::BVVBankStatusCell : K::BVVBankExternalStatusCell};
    case 8:
        return Choice{o.m_theme == "pill" ? kProgressPill : kProgress, K::BVVBankProgressCell};
    case 9:
        return Choice{kExchange, K::BVVBankExchangeCell};
    case 10:
        return Choice{kFreeDaily, K::BVVBankFreeDailyCell};
    case 11:
        return Choice{kFreeVideo, K::BVVBankFreeVideoCell};
    case 12:
        return Choice{kActivity, K::BVVBankActivityCell};
    default:
        return std::nullopt;
    }
}

Platform::BVNodePtr BVBankShelf::createItem(const BVMBuyPtr& offer, Owner owner, int32_t mode,
                                            const Platform::BVNodePtr& place, BVVBankCell::onCellPress press)
{
    if (!offer || !place)
        return nullptr;
    auto choice = choose(*offer, owner, mode);
    if (!choice)
        return nullptr;
    // A template that is not registered, or that builds nothing, ends in null before `place` has
    // been touched.
    auto tmpl = Platform::BVTemplateLibrary::current().get(choice->templateName);
    auto n = tmpl ? tmpl->build() : nullptr;
    if (!n)
        return nullptr;
    using K = BVVBankCellType;
    std::shared_ptr<BVVBankCell> cell;
    switch (choice->kind) {
    case K::BVVBankBuyCell: cell = make<BVVBankBuyCell>(n); break;
    case K::BVVBankExternalCell: cell = make<BVVBankExternalCell>(n); break;
    case K::BVVBankStatusCell: cell = make<BVVBankStatusCell>(n); break;
    case K::BVVBankExternalStatusCell: cell = make<BVVBankExternalStatusCell>(n); break;
    case K::BVVBankFreeCell: cell = make<BVVBankFreeCell>(n); break;
    case K::BVVBankFreeBonusCell: cell = make<BVVBankFreeBonusCell>(n); break;
    case K::BVVBankFreeDailyCell: cell = make<BVVBankFreeDailyCell>(n); break;
    case K::BVVBankRateCell: cell = make<BVVBankRateCell>(n); break;
    case K::BVVBankWallCell: cell = make<BVVBankWallCell>(n); break;
    case K::BVVBankProgressCell: cell = make<BVVBankProgressCell>(n); break;
    case K::BVVBankExchangeCell: cell = make<BVVBankExchangeCell>(n); break;
    case K::BVVBankFreeVideoCell: cell = make<BVVBankFreeVideoCell>(n); break;
    case K::BVVBankActivityCell: cell = make<BVVBankActivityCell>(n); break;
    default: return nullptr;
    }
    cell->m_type = choice->kind;
    cell->onCellPressDelegate = std::move(press);
    // The whole cell is its button; the exchange and the progress cells ask first, and the
    // activity's information button tells about it.
    std::weak_ptr<BVVBankCell> weak = cell;
    // The handler is stored in the button on the cell's own node, so it holds the cell weakly; a
    // strong pointer there would let the cell keep itself alive.
    if (auto b = n->component<Platform::BVButton>())
        b->onClick.add([weak] {
            auto c = weak.lock();
            if (!c)
                return;
            if (auto e = std::dynamic_pointer_cast<BVVBankExchangeCell>(c))
                e->onDesc();
            else if (auto p = std::dynamic_pointer_cast<BVVBankProgressCell>(c))
                p->onDesc();
            else
                c->onPress();
        });
    if (auto info = n->find("m_infoButton"))
        if (auto b = info->component<Platform::BVButton>())
            b->onClick.add([weak] {
                if (auto a = std::dynamic_pointer_cast<BVVBankActivityCell>(weak.lock()))
                    a->onDesc();
            });
    // The model is set last, when the kind, the press handler and the parent are already in place.
    place->addChild(n);
    cell->setModel(offer);
    return n;
}

void BVBankShelf::clear(const Platform::BVNodePtr& place)
{
    if (!place)
        return;
    // A copy of the list, since setParent(nullptr) below takes nodes out of the place while the
    // loop runs.
    auto children = place->children();
    for (auto& c : children) {
        // Cells are stopped before their node is detached and destroyed.
        for (auto& cell : c->componentsInChildren<BVVBankCell>(true))
            cell->stop();
        c->setParent(nullptr);
        c->destroy();
    }
}

void BVBankShelf::resultBox(const BVMBuyPtr& selected, bool failed)
{
    // Only exchanges (type 9) and purchases (type 6) report a result; other types, or no
    // selection, show nothing.
    if (!selected || (selected->m_type != 9 && selected->m_type != 6))
        return;
    auto manager = Views::BVVModalManager::manager();
    auto box = manager ? manager->modalShow<Views::BVVModalYesNo>(nullptr, true) : nullptr;
    if (!box)
        return;
    frameSize(box, 800.0f, 400.0f);
    box->setLabes(localized(selected->m_type == 9 ? "bank.modalExchangeTitle" : "bank.modalBuyTitle"), "OK", "OK",
                  localized(failed ? "bank.modalDescrFail" : "bank.modalDescrSuccess"));
}

} // namespace BV::Modules::Bank

namespace BV::Modules::Bank {

void frameSize(const std::shared_ptr<Views::BVVModalYesNo>& box, float width, float height)
{
    auto frame = box && box->frame ? box->frame->node() : nullptr;
    auto root = box ? box->node() : nullptr;
    if (!frame || !root)
        return;
    const auto r = root->localRect();
    // Keeps 16 units free on each side: 800 asked for in a box 390 wide becomes 358. A box with no
    // width yet leaves the asked width as it is.
    if (r.width > 0.0f)
        width = std::min(width, r.width - 2.0f * 16.0f);
    // The box's column sets the height from its texts.
    (void)height;
    auto& t = frame->transform();
    t.setSizeDelta({width, t.sizeDelta().y});
}

} // namespace BV::Modules::Bank
