/*
 * Builds the create screens for the checkers handles and ties their choices to the convention
 * model. Both pages share ownRows, and only the corners page gets the layout and house-rule rows.
 * onAwake sets the row texts, onStart copies the model's values into the radios, and the change
 * handlers write the user's choice back.
 */
#include "games/checkers/views/BVVShashkiConvention.h"

#include "games/checkers/BVMShashkiConvention.h"

#include "core/BVCommon.h"
#include "game/conventions/BVConventionPage.h"
#include "ui/view/BVVSelectable.h"

namespace BV::Game::Shashki::Convention {

namespace {
namespace Page = ConventionPage;
namespace CK = ConventionKit;

// The corners game's rows, which every checkers handle holds.
const BVOptionRow& cornersRow(const char* attr)
{
    // The row is dereferenced unchecked, so attr has to name an existing row; the calls here use
    // "config" and "house".
    return *BVMShashkiConvention::options("ugolki").row(attr);
}

template <class S>
void ownRows(S& s, const CK::Frame& f, bool corners)
{
    BVVSidesConvention::sidesRows(s, f);
    // Leaving here keeps the corners titles and selectables unset, which onAwake and onStart use
    // to tell the pages apart.
    if (!corners)
        return;
    s.m_layoutSelectable =
        Page::radioRow(f, "Layout", s.m_layoutTitle, Page::choicesOf(cornersRow("config")), &S::onLayoutChange);
    s.m_limitationSelectable =
        Page::radioRow(f, "Limitation", s.m_limitationTitle, Page::choicesOf(cornersRow("house")), &S::onLimitationChange);
}

Platform::BVNodePtr shashkiNode()
{
    using S = BVVShashkiConvention;
    return Page::createPage<S>({Page::Seats::Fixed, {}, Page::Times::None},
                               [](S& s, const CK::Frame& f) { ownRows(s, f, false); });
}

Platform::BVNodePtr ugolkiNode()
{
    using S = BVVUgolkiConvention;
    // Naming the type makes both pages use the same ownRows instantiation, with the handlers of
    // BVVShashkiConvention.
    return Page::createPage<S>({Page::Seats::Fixed, {}, Page::Times::None},
                               [](S& s, const CK::Frame& f) { ownRows<BVVShashkiConvention>(s, f, true); });
}
} // namespace

Platform::BVTemplatePtr BVVShashkiConvention::convention()
{
    return Page::registerOnce(templateName, shashkiNode);
}

Platform::BVTemplatePtr BVVUgolkiConvention::convention()
{
    return Page::registerOnce(templateName, ugolkiNode);
}

BVMGameConventionPtr BVVShashkiConvention::makeModel(const std::string& handle)
{
    return std::make_shared<BVMShashkiConvention>(handle);
}

// Null when the model is absent or of another kind, so callers test the result.
std::shared_ptr<BVMShashkiConvention> BVVShashkiConvention::shashki() const
{
    return std::dynamic_pointer_cast<BVMShashkiConvention>(m_model);
}

void BVVShashkiConvention::onAwake()
{
    BVVSidesConvention::onAwake();
    if (!m_layoutTitle)
        return;
    Page::rowTexts(*this, cornersRow("config"), m_layoutTitle, m_layoutSelectable);
    Page::rowTexts(*this, cornersRow("house"), m_limitationTitle, m_limitationSelectable);
}

void BVVShashkiConvention::onStart()
{
    BVVSidesConvention::onStart();
    auto model = shashki();
    if (!model || !m_layoutTitle)
        return;
    // Choices are matched by the number's text: layout 2 selects "2", and onLayoutChange turns "2"
    // back into 2.
    if (m_layoutSelectable)
        m_layoutSelectable->setSelected(std::to_string(cornersRow("config").get(*model)));
    if (m_limitationSelectable)
        m_limitationSelectable->setSelected(std::to_string(cornersRow("house").get(*model)));
}

// The flag is ignored and the selected value read instead, so a repeated call just writes the same
// number again.
void BVVShashkiConvention::onLayoutChange(bool)
{
    if (auto model = shashki(); model && m_layoutSelectable)
        cornersRow("config").set(*model, Common::BVCommon::stringToInt(m_layoutSelectable->selectedValue()));
}

void BVVShashkiConvention::onLimitationChange(bool)
{
    if (auto model = shashki(); model && m_limitationSelectable)
        cornersRow("house").set(*model, Common::BVCommon::stringToInt(m_limitationSelectable->selectedValue()));
}

} // namespace BV::Game::Shashki::Convention
