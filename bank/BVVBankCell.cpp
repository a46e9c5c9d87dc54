/*
 * Gives the offer cells their shared tools: lookup of template views by name, text and visibility
 * setters, reads of the balance and of the offer's extra attributes, the countdown tick and the
 * yes/no box. The setters and reads accept a missing view, host, session or offer, so a derived
 * cell can call them without checking first.
 */
#include "bank/BVVBankCell.h"

#include "bank/BVBankFormat.h"
#include "bank/BVBankShelf.h"
#include "bank/BVBankHost.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVNode.h"
#include "session/BVSession.h"
#include "ui/modals/BVVModalManager.h"
#include "ui/modals/BVVModalYesNo.h"

#include "core/BVData.h"

namespace BV::Modules::Bank {

namespace {
// Searches depth first and does not test n itself. A match inside an earlier child's subtree wins
// over a later direct child, so a name used twice in a template gives the first one in that order.
Platform::BVNodePtr findDeep(const Platform::BVNodePtr& n, const std::string& name)
{
    if (!n)
        return nullptr;
    for (const auto& c : n->children()) {
        if (c->name() == name)
            return c;
        if (auto d = findDeep(c, name))
            return d;
    }
    return nullptr;
}
} // namespace

// An object that is not a BVMBuy leaves m_model null, which the derived cells test before they
// fill their views.
void BVVBankCell::setModel(const Common::BVObjectPtr& model) { m_model = std::dynamic_pointer_cast<BVMBuy>(model); }

void BVVBankCell::onPress()
{
    if (onCellPressDelegate)
        onCellPressDelegate(m_model);
}

void BVVBankCell::stop()
{
    eventUnsignAll();
    eventUnscheduleAll();
}

void BVVBankCell::sceneDestroy()
{
    stop();
    BVVObject::sceneDestroy();
}

Platform::BVNodePtr BVVBankCell::view(const std::string& name) const { return findDeep(node(), name); }

void BVVBankCell::text(const std::string& name, const std::string& value)
{
    if (auto n = view(name))
        if (auto l = n->component<Platform::BVLabel>())
            l->setText(value);
}

std::string BVVBankCell::textOf(const std::string& name) const
{
    auto n = view(name);
    auto l = n ? n->component<Platform::BVLabel>() : nullptr;
    return l ? l->text() : std::string();
}

void BVVBankCell::show(const std::string& name, bool visible)
{
    if (auto n = view(name))
        n->setActive(visible);
}

std::string BVVBankCell::points(int64_t hundredths, const std::string& pattern) const
{
    std::string out = BVBankFormat::pattern(BVBankFormat::shown(hundredths), pattern);
    if (!m_usesIconForPts)
        out += localizable("bank.bankPoints");
    return out;
}

int64_t BVVBankCell::balance() const
{
    auto h = BVBankHost::current();
    auto s = h ? h->session() : nullptr;
    return s ? s->balance() : 0;
}

// Gives 0 without an offer or its info, which the callers read as no wait for "next_buy".
int64_t BVVBankCell::infoLong(const char* name) const
{
    return m_model && m_model->m_info ? m_model->m_info->attrLong(name) : 0;
}

std::string BVVBankCell::countdownName() const
{
    // Cells of one offer in two owners (a bank screen under a bank modal) each keep their own.
    return "BVVBankBuyCellUpdate" + std::to_string(m_model ? m_model->id() : 0) + "." + std::to_string(uniqueId());
}

void BVVBankCell::countdown()
{
    // One name ties the two calls together: the schedule raises the event that onTimer is signed
    // to. Both must use the same string or the tick reaches no one.
    const std::string name = countdownName();
    eventSign(name, &BVVBankCell::onTimer);
    eventSchedule(name, 0, 1000, 1000);
}

void BVVBankCell::yesNo(const std::string& title, const std::string& description, float width, float height,
                        const std::string& yes, const std::string& no, std::function<void()> onYes)
{
    auto manager = Views::BVVModalManager::manager();
    auto box = manager ? manager->modalShow<Views::BVVModalYesNo>(nullptr, true) : nullptr;
    if (!box)
        return;
    // The box is created empty and filled afterwards; without a modal manager nothing is shown and
    // onYes is dropped uncalled.
    frameSize(box, width, height);
    box->setLabes(title, yes, no, description);
    box->onYesPressDelegate = std::move(onYes);
}

} // namespace BV::Modules::Bank
