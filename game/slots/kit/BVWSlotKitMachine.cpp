/*
 * Builds a plain machine screen and keeps its balance text current. buildMachine creates the nodes
 * and stores the controls in the view's fields; initTemplate later signs the events, writes the
 * texts and connects the Leave button. Context events are kept as text and logged, while session
 * balance events rewrite the balance from the game host. The raw pointer to the game view is held
 * from initTemplate until onRetire clears it.
 */
#include "game/slots/kit/BVWSlotKitMachine.h"

#include "core/BVData.h"
#include "core/BVEvent.h"
#include "game/framework/BVGameCentralizedSlot.h"
#include "game/framework/IBVGameHost.h"
#include "game/slots/kit/BVES.h"
#include "game/slots/kit/BVMSlotUtil.h"
#include "game/slots/kit/views/BVVSlotBalance.h"
#include "game/slots/kit/BVVSlotState.h"
#include "ui/style/BVVKit.h"

namespace BV::Game::Slots {

namespace Kit = Views::Kit;
namespace Style = Views::Style;

namespace {
Platform::BVNodePtr buildMachine()
{
    auto n = Platform::BVNode::make(BVWSlotKitMachine::templateName);
    Kit::fill(n);
    Kit::backdrop(n, Style::background);
    // The view comes before the frame because buildScreenFrame writes the title label straight
    // into its m_title field.
    auto machine = n->addComponent<BVWSlotKitMachine>();
    machine->m_state = n->addComponent<BVVSlotState>();
    auto content = BVWSlotBase::buildScreenFrame(*n, &machine->m_title);

    auto balance = content->addChild("Balance");
    Kit::place(balance, {0.5f, 0.5f}, {320.0f, Style::textTitle * 2.0f}, {0.0f, Style::padding});
    machine->m_txtBalance = Kit::label(balance, Style::textTitle);
    // The balance text's own view: the balance animator scales and fades it.
    balance->addComponent<Views::BVVObject>();

    auto placer = content->addChild("balance_placer");
    // Same anchor, size and offset as the Balance node, so the two lie exactly over each other.
    Kit::place(placer, {0.5f, 0.5f}, {320.0f, Style::textTitle * 2.0f}, {0.0f, Style::padding});
    machine->m_balance = placer->addComponent<BVVSlotBalance>();

    auto leave = content->addChild("Leave");
    Kit::bottomBand(leave, Style::touchMin + Style::gap, Style::padding * 2.0f, Style::padding * 4.0f);
    machine->m_leave = Kit::button(leave, Kit::ButtonKind::Secondary);
    auto label = leave->addChild("Label");
    Kit::fill(label);
    Kit::label(label, Style::textBody);
    return n;
}
} // namespace

Platform::BVTemplatePtr BVWSlotKitMachine::registerTemplate()
{
    auto& lib = Platform::BVTemplateLibrary::current();
    if (auto t = lib.get(templateName))
        return t;
    return lib.add(templateName, buildMachine);
}

void BVWSlotKitMachine::initTemplate(BVVSlotTemplate* slotTemplate)
{
    m_template = slotTemplate;
    if (m_state)
        m_state->create();
    eventSign(BVGameCentralizedSlot::eventContext, &BVWSlotKitMachine::onContext);
    eventSign(BVES::eSessionBalanceUpdate, &BVWSlotKitMachine::onSessionBalance);
    // Stays empty when there is no controller; the title then has an empty fallback as well.
    std::string handle;
    if (auto* controller = slotTemplate ? slotTemplate->adapterHelper() : nullptr)
        handle = controller->gameHandle();
    // The handle serves as key and as fallback: a handle "abc" looks up "games.abc" and shows
    // "abc" if there is no such text.
    if (m_title)
        m_title->setText(localizable("games." + handle, handle));
    if (m_leave && m_leave->node())
        if (auto l = m_leave->node()->componentInChildren<Platform::BVLabel>(true))
            l->setText(localizable("slots.kit.leave", "Leave"));
    // The click handler holds this token beside the raw `this`, and tests it before using the
    // pointer, since the handler may run after the view has gone.
    auto token = this->token();
    if (m_leave)
        m_leave->onClick.add([token, this] {
            if (!token.expired())
                onExit();
        });
    writeBalance();
    // The balance view wants a shared pointer to its machine, so this view is fetched back from
    // its own node; without a node it gets null.
    if (m_balance)
        m_balance->create(std::static_pointer_cast<BVWSlotBase>(node() ? node()->component<BVWSlotKitMachine>() : nullptr));
}

void BVWSlotKitMachine::onExit()
{
    // m_template is null before initTemplate and after onRetire, so a click outside that span
    // drops nothing.
    if (m_template)
        m_template->gameDrop();
}

void BVWSlotKitMachine::onContext(const Common::BVEventPtr& e)
{
    // An event without data, or with data of another type, replaces the stored context with an
    // empty string.
    auto data = e ? std::dynamic_pointer_cast<Common::BVData>(e->m_data) : nullptr;
    m_context = data ? data->toString() : std::string();
    BVES::Log("<context_>" + m_context + "</context_>");
}

void BVWSlotKitMachine::onSessionBalance(const Common::BVEventPtr&)
{
    writeBalance();
}

void BVWSlotKitMachine::writeBalance()
{
    auto host = IBVGameHost::current();
    // The host's balance is divided by 100 for display, so 12300 reaches points() as 123. Without
    // a host zero is shown.
    if (m_txtBalance)
        m_txtBalance->setText(BVMSlotUtil::points((host ? host->balance() : 0) / 100, true));
}

void BVWSlotKitMachine::onRetire()
{
    // The spin state's subscriptions are withdrawn here as well as in its own onRetire, so it
    // stops following slot events as soon as the machine retires.
    if (m_state)
        m_state->clear();
    if (m_balance)
        m_balance->retire(false);
    m_template = nullptr;
    BVWSlotBase::onRetire();
}

} // namespace BV::Game::Slots
