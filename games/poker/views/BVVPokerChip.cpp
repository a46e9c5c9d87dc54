/*
 * Draws amounts of money as chips and sends them across the table. The storage that woke last
 * holds the templates and default spots, so the chip and stack factories return null while there
 * is none. A stack keeps its sum and rebuilds its chips whenever that sum changes, splitting it
 * into five denominations laid out as separate columns or as one. A flight moves either the stack
 * itself or a copy of it, and whichever flew retires shortly after landing.
 */
#include "games/poker/views/BVVPokerChip.h"

#include "games/poker/BVMPoker.h"

#include "core/BVCommon.h"
#include "core/BVRuntime.h"
#include "game/cards/views/BVVPieceParts.h"
#include "game/framework/IBVGameHost.h"
#include "ui/media/sound/ISounds.h"
#include "ui/style/BVVKit.h"
#include "ui/style/BVVStyle.h"

namespace BV::Game::Poker {

namespace Kit = Views::Kit;
namespace Style = Views::Style;
using Platform::BVNodePtr;
using Platform::BVVector2;

namespace {

constexpr BVVector2 kChip{36.0f, 36.0f};
constexpr BVVector2 kChipLabel{36.0f, 18.0f};

// The storage that woke last in this client.
struct StorageSlot {
    // Weak, so the slot does not keep a closed table's storage alive; current() then gives null.
    std::weak_ptr<BVVPokerChipStorage> current;
};

std::shared_ptr<StorageSlot> storageSlot()
{
    return Common::BVRuntime::current().slotOr<StorageSlot>([] { return std::make_shared<StorageSlot>(); });
}

BVNodePtr buildChip()
{
    auto n = Platform::BVNode::make("Chip");
    n->transform().setSizeDelta(kChip);
    auto chip = n->addComponent<BVVPokerChip>();
    for (int32_t i = 0; i < 5; ++i)
        chip->m_colors[static_cast<size_t>(i)] = Kit::sprite("poker_chip_" + std::to_string(i));
    auto image = Kit::part(n, "Image");
    Kit::fill(image);
    chip->m_image = Kit::image(image, "poker_chip_0");
    // The column's value stands over its top chip.
    auto text = Kit::part(n, "Text");
    // The offset is 18 / 2 + 2 = 11: half the label's height plus a gap of 2.
    Kit::place(text, {0.5f, 1.0f}, kChipLabel, {0.0f, kChipLabel.y / 2.0f + 2.0f});
    // On a dark plate: the label may lie over a table card.
    Kit::backdrop(text, Style::bar)->setRaycastTarget(false);
    // The words sit in a node of their own under the plate; showNode relies on this nesting to
    // switch both.
    auto words = Kit::part(text, "Words");
    Kit::fill(words);
    chip->m_text = Kit::label(words, Style::textMin, Style::text);
    return n;
}

BVNodePtr buildStack(bool multi)
{
    auto n = Platform::BVNode::make(multi ? "ChipStack" : "ChipStackPlace");
    n->transform().setSizeDelta(kChip);
    auto stack = n->addComponent<BVVPokerChipStack>();
    stack->m_multi = multi;
    return n;
}

// A chip's value with its plate: a hidden value leaves no empty plate behind.
void showNode(const std::shared_ptr<Platform::BVLabel>& l, bool on)
{
    // The label's parent must be its plate and nothing more: it is switched along with the label,
    // so a label placed straight on the chip would hide the whole chip.
    if (l && l->node()) {
        l->node()->setActive(on);
        if (auto plate = l->node()->parent())
            plate->setActive(on);
    }
}

// The component's own shared pointer, held by its node.
template <class T>
std::shared_ptr<T> selfOf(const T* c)
{
    // Finds the shared pointer for a raw this by searching the node's components; null when the
    // component has no node.
    if (auto n = c->node())
        for (const auto& held : n->components())
            if (held.get() == c)
                return std::dynamic_pointer_cast<T>(held);
    return nullptr;
}


} // namespace

// ---- Storage

std::shared_ptr<BVVPokerChipStorage> BVVPokerChipStorage::current()
{
    return storageSlot()->current.lock();
}

void BVVPokerChipStorage::registerTemplates()
{
    auto& lib = Platform::BVTemplateLibrary::current();
    if (!lib.get(chipTemplateName))
        lib.add(chipTemplateName, buildChip);
    if (!lib.get(stackTemplateName))
        lib.add(stackTemplateName, [] { return buildStack(true); });
    if (!lib.get(stackPlaceTemplateName))
        lib.add(stackPlaceTemplateName, [] { return buildStack(false); });
}

void BVVPokerChipStorage::onAwake()
{
    // Replaces an earlier storage, so chips made from now on use this one's templates and field.
    storageSlot()->current = selfOf(this);
}

// ---- Chip

std::shared_ptr<BVVPokerChip> BVVPokerChip::chip(int32_t color, const BVNodePtr& parent, const std::string& money)
{
    auto storage = BVVPokerChipStorage::current();
    auto tmpl = storage ? storage->PokerChipTemplate : nullptr;
    auto n = tmpl ? tmpl->build() : nullptr;
    auto c = n ? n->component<BVVPokerChip>() : nullptr;
    if (!c)
        return nullptr;
    auto under = parent ? parent : (storage ? storage->m_field.lock() : nullptr);
    if (under)
        Cards::reparent(n, under, true);
    c->m_color = color;
    // A color outside 0 to 4 keeps the template's sprite, that of denomination 0, though m_color
    // still records the number given.
    if (c->m_image && color >= 0 && color < 5 && c->m_colors[static_cast<size_t>(color)])
        c->m_image->setSprite(c->m_colors[static_cast<size_t>(color)]);
    n->transform().setLocalScale({1.0f, 1.0f});
    c->setText(money);
    return c;
}

void BVVPokerChip::setText(const std::string& text)
{
    if (m_text)
        m_text->setText(text);
}

// ---- Stack

std::shared_ptr<BVVPokerChipStack> BVVPokerChipStack::stack(int64_t sum, const std::shared_ptr<BVMPoker>& poker,
                                                            bool multi, const BVNodePtr& parent,
                                                            const BVNodePtr& position)
{
    auto storage = BVVPokerChipStorage::current();
    auto tmpl = storage ? (multi ? storage->PokerChipStackTemplate : storage->PokerChipStackPlaceTemplate) : nullptr;
    auto n = tmpl ? tmpl->build() : nullptr;
    auto s = n ? n->component<BVVPokerChipStack>() : nullptr;
    if (!s)
        return nullptr;
    // Sum, mode and table are set before create(), because the redraw made from onCreate reads all
    // three.
    s->m_sum = sum;
    s->m_multi = multi;
    s->m_poker = poker;
    // The storage cannot be null here, since the stack was built from one of its templates.
    auto under = parent ? parent : storage->m_field.lock();
    if (under)
        Cards::reparent(n, under, true);
    s->create();
    // The spot may lie in another layer than the stack: the stack goes where it shows.
    auto spot = position ? position : storage->m_fieldChips.lock();
    // Without a spot the stack stays at this scale; otherwise standOn sets its own.
    n->transform().setLocalScale({1.0f, 1.0f});
    if (spot)
        s->standOn(spot);
    return s;
}

std::shared_ptr<BVVPokerChipStack> BVVPokerChipStack::stackPlace(const Views::BVVObject& place,
                                                                 const std::shared_ptr<BVMPoker>& poker, int64_t sum)
{
    auto storage = BVVPokerChipStorage::current();
    auto tmpl = storage ? storage->PokerChipStackPlaceTemplate : nullptr;
    auto n = tmpl ? tmpl->build() : nullptr;
    auto s = n ? n->component<BVVPokerChipStack>() : nullptr;
    if (!s)
        return nullptr;
    s->m_sum = sum;
    s->m_multi = false;
    s->m_poker = poker;
    if (auto field = storage->m_field.lock())
        field->addChild(n);
    s->create();
    // The spot is a part named "Chips" under the seat view's parent. When it is not found the
    // stack keeps the position it was built with.
    BVNodePtr at;
    if (auto pn = place.node())
        if (auto parent = pn->parent())
            at = Cards::partOf(parent, "Chips");
    if (at)
        n->transform().setAnchoredPosition(Cards::localFor(n, Cards::worldCentre(at)));
    n->transform().setLocalScale({1.0f, 1.0f});
    return s;
}

void BVVPokerChipStack::standOn(const BVNodePtr& spot)
{
    auto n = node();
    if (!n || !spot)
        return;
    // As large as the spot is drawn (a table drawn smaller draws its pot smaller), standing on
    // the spot's lower edge and growing up inside it.
    const float own = spot->lossyScale().y, under = n->parent() ? n->parent()->lossyScale().y : 1.0f;
    // The stack only ever shrinks: a spot drawn at 0.5 under a parent at 1.0 gives 0.5, while a
    // spot at 1.2 gives 1. A zero or negative scale also falls back to 1, which avoids a division
    // by zero.
    const float scale = own > 0.0f && under > 0.0f && own < under ? own / under : 1.0f;
    n->transform().setLocalScale({scale, scale});
    auto at = Cards::worldCentre(spot);
    // Measured after the scale is set, since that changes the stack's drawn height. A spot 60 high
    // and a stack node 36 high give (60 - 36) / 2 = 12, so the centre drops by 12 and the lower
    // edges meet. The node is one chip high, whatever the column holds.
    at.y -= (Cards::worldSize(spot).y - Cards::worldSize(n).y) / 2.0f;
    n->transform().setAnchoredPosition(Cards::localFor(n, at));
}

void BVVPokerChipStack::onCreate()
{
    m_chipObjects.clear();
    redraw();
}

void BVVPokerChipStack::chipSum(int64_t sum)
{
    // Visibility is refreshed even when the sum is unchanged, so a hidden stack can come back
    // without a redraw.
    if (auto n = node())
        n->setActive(sum >= 1);
    if (sum != m_sum) {
        m_sum = sum;
        redraw();
    }
}

int64_t BVVPokerChipStack::colorChipPrice(int32_t index) const
{
    auto poker = m_poker.lock();
    const int64_t price = poker ? poker->chipPrice() : 100;
    if (index < 0 || index >= 5)
        return 0;
    // Integer division rounds down: a chip price of 100 gives 1, 5, 10, 50 and 100 units, and 250
    // gives 2, 12, 25, 125 and 250. Without a table the price counts as 100.
    return price * m_chips[static_cast<size_t>(index)] / 100;
}

std::string BVVPokerChipStack::countView(int64_t num) const
{
    // A num of 0 stands for the stack's own sum. Thousands and millions are cut, not rounded: 9999
    // stays "9999", 15999 gives "15K" and 1999999 gives "1M".
    const int64_t v = num == 0 ? m_sum : num;
    if (v == 0)
        return {};
    if (v <= 9999)
        return std::to_string(v);
    if (v <= 999999)
        return std::to_string(v / 1000) + "K";
    return std::to_string(v / 1000000) + "M";
}

void BVVPokerChipStack::clearChips()
{
    for (auto& c : m_chipObjects)
        if (c) {
            c->retire(false);
            if (auto n = c->node())
                n->destroy();
        }
    m_chipObjects.clear();
}

void BVVPokerChipStack::redraw()
{
    auto n = node();
    // An empty stack drops its chips and hides, but stays usable: the next redraw with a sum of at
    // least 1 shows it again.
    if (m_sum < 1) {
        clearChips();
        if (n)
            n->setActive(false);
        return;
    }
    if (n)
        n->setActive(true);
    if (m_text)
        m_text->setText(Common::BVCommon::moneyFormatted3(m_sum * 100));
    clearChips();
    m_column = {};
    // Whole units split in integers from the dearest chip down; a denomination priced at 0 (a
    // chip price under 100 cents) takes no chips.
    int64_t rest = m_sum;
    // At a chip price of 100 a sum of 287 splits into 2 of 100, 1 of 50, 3 of 10, 1 of 5 and 2 of
    // 1, leaving m_column as {2, 1, 3, 1, 2}.
    for (int32_t i = 4; i >= 0; --i) {
        const int64_t price = colorChipPrice(i);
        if (price <= 0)
            continue;
        m_column[static_cast<size_t>(i)] = rest / price;
        rest %= price;
    }
    int32_t k = 0;
    for (auto c : m_column)
        k += c > 0 ? 1 : 0;
    // Centres the k used columns on the stack. Three columns give a centre of 1, so they stand at
    // +1, 0 and -1 chip widths, with the cheapest at the right.
    const float centre = 0.5f * static_cast<float>(k) - 0.5f;
    auto drawn = [](int64_t count) { return count < kColumnMax ? count : kColumnMax; };
    if (m_multi) {
        int32_t j = 0;
        for (int32_t i = 0; i < 5; ++i) {
            const int64_t count = m_column[static_cast<size_t>(i)];
            if (count <= 0)
                continue;
            // Uses the full count, not the capped one: 20 chips of 100 draw six, yet the top chip
            // says what all 20 are worth.
            const std::string value = Common::BVCommon::moneyFormattedPokerShort(count * colorChipPrice(i));
            const int64_t shown = drawn(count);
            for (int64_t t = 0; t < shown; ++t) {
                auto chip = BVVPokerChip::chip(i, n, value);
                if (!chip)
                    continue;
                ++m_made;
                const float w = Cards::sizeOf(chip->m_image ? chip->m_image->node() : chip->node()).x;
                chip->node()->transform().setAnchoredPosition(
                    {(centre - static_cast<float>(j)) * w, m_chipBetween * static_cast<float>(t)});
                // Only the column's top chip shows its value: the chips under it cover theirs.
                showNode(chip->m_text, t == shown - 1);
                m_chipObjects.push_back(chip);
            }
            // Advances only for denominations that have chips, so an unused one leaves no gap
            // between the columns.
            ++j;
        }
        return;
    }
    // t runs on across the denominations, so they form one unbroken pile with the dearest at the
    // bottom. The cap applies to each denomination separately: 287 draws nine chips, the top one
    // at 8 * 9 = 72.
    int64_t t = 0;
    for (int32_t i = 4; i >= 0; --i) {
        const int64_t shown = drawn(m_column[static_cast<size_t>(i)]);
        for (int64_t q = 0; q < shown; ++q, ++t) {
            auto chip = BVVPokerChip::chip(i, n, "");
            if (!chip)
                continue;
            ++m_made;
            chip->node()->transform().setAnchoredPosition({0.0f, m_chipBetween * static_cast<float>(t)});
            showNode(chip->m_text, false);
            m_chipObjects.push_back(chip);
        }
    }
    // The column's amount goes on its top chip; the seat beside it says it in words, so the
    // label stays off where it would lie over the seat's own texts.
    if (!m_chipObjects.empty())
        m_chipObjects.back()->setText(countView(0));
}

void BVVPokerChipStack::fly(const BVNodePtr& parent, BVVector2 localPosition, float delay, float duration,
                            bool useClone, bool useSound)
{
    // An empty stack does not fly, so no landing follows and nothing is retired.
    if (m_sum < 1)
        return;
    std::shared_ptr<BVVPokerChipStack> flying = selfOf(this);
    if (!flying)
        return;
    // With a clone this stack stays behind, emptied, for later bets; without one the stack itself
    // flies off and is retired at the end.
    if (useClone) {
        auto poker = m_poker.lock();
        auto storage = BVVPokerChipStorage::current();
        auto tmpl = storage ? (m_multi ? storage->PokerChipStackTemplate : storage->PokerChipStackPlaceTemplate)
                            : nullptr;
        auto cn = tmpl ? tmpl->build() : nullptr;
        flying = cn ? cn->component<BVVPokerChipStack>() : nullptr;
        if (!flying)
            return;
        flying->m_sum = m_sum;
        flying->m_multi = m_multi;
        flying->m_poker = m_poker;
        // The clone first takes the source's parent and position, so that it starts from the same
        // place, and only then moves to the target parent.
        if (auto own = node(); own && own->parent())
            own->parent()->addChild(cn);
        cn->transform().setAnchoredPosition(node()->transform().anchoredPosition());
        flying->create();
        if (parent)
            Cards::reparent(cn, parent, true);
    } else if (parent) {
        Cards::reparent(node(), parent, true);
    }
    if (auto fn = flying->node())
        if (auto p = fn->parent())
            fn->setSiblingIndex(p->childCount() - 1);
    // The callback holds only a weak token, so it does nothing if the stack is gone before the
    // flight ends. The cast holds because the token was taken from a chip stack.
    auto token = std::weak_ptr<BVVObject*>(flying->token());
    flying->onMoveEnd = [token](Platform::BVComponent*) {
        if (auto t = token.lock())
            static_cast<BVVPokerChipStack*>(*t)->onFlyEnd(*t);
    };
    flying->moveTo(localPosition.x, localPosition.y, duration, delay, static_cast<int32_t>(Platform::BVTweenMethod::EaseIn));
    if (useSound)
        if (auto host = IBVGameHost::current())
            if (auto sounds = host->sounds())
                sounds->playPokerClearBets(0.0f, 1.0f);
    if (useClone) {
        // Done after the clone has copied the sum. With the sum at 0, a later chipSum of the same
        // amount counts as a change and draws the chips anew.
        if (auto n = node())
            n->setActive(false);
        if (m_sum != 0) {
            m_sum = 0;
            redraw();
        }
    }
}

void BVVPokerChipStack::onFlyEnd(Views::BVVObject* view)
{
    if (auto* s = dynamic_cast<BVVPokerChipStack*>(view))
        s->retireWithDelay(0.1f);
}

void BVVPokerChipStack::retireWithDelay(float delay)
{
    // A name of its own keeps this stack's retirement apart from others; the handler is signed
    // before the event is scheduled.
    const std::string name = uniqueEvent("retire_stack");
    eventSign(name, &BVVPokerChipStack::retireStack);
    eventSchedule(name, 1, 0, Cards::delayMs(delay));
}

void BVVPokerChipStack::retireStack(const Common::BVEventPtr&)
{
    // The chips are views with nodes of their own, so they are retired and destroyed before the
    // stack gives itself up.
    clearChips();
    retire(true);
}

} // namespace BV::Game::Poker
