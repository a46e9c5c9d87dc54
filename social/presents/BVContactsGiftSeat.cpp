/*
 * Builds the gift panel from its template when a contacts view is prepared, and later passes that
 * view's current user to it. install() has to run first, since it registers the maker of these
 * seats. The seat keeps only a weak link, so calls after the panel is gone do nothing.
 */
#include "social/presents/BVContactsGiftSeat.h"

#include "platform/scene/BVTemplate.h"
#include "social/presents/BVPresentTemplates.h"
#include "social/presents/BVVUserPresentList.h"
#include "ui/style/BVVKit.h"

namespace BV::Social {

void BVContactsGiftSeat::install()
{
    IBVVContactsGiftPanel::setMaker([] { return std::make_shared<BVContactsGiftSeat>(); });
    setContactsLineItem(&BVPresentTemplates::contactsLineItem);
}

void BVContactsGiftSeat::prepare(BVVContacts& view)
{
    auto place = view.m_panelGifts;
    auto t = Platform::BVTemplateLibrary::current().get("ContactsGiftPanel");
    // A missing place, template or panel component ends in the same null, checked once before
    // anything is attached.
    auto n = place && t ? t->build() : nullptr;
    auto panel = n ? n->component<BVVContactsGiftPanel>() : nullptr;
    if (!panel) {
        view.logErr("no gift panel");
        return;
    }
    place->addChild(n);
    Views::Kit::fill(n);
    // The seat is the panel that opens and closes.
    panel->m_panelGifts = place;
    m_panel = panel;
    if (view.m_giftButton) {
        // A strong pointer here would let the button's handler keep the panel alive.
        std::weak_ptr<BVVContactsGiftPanel> weak = panel;
        view.m_giftButton->onClick.add([weak] {
            if (auto p = weak.lock())
                p->openPanelGifts();
        });
    }
}

void BVContactsGiftSeat::setGiftUser(BVVContacts& view)
{
    if (auto p = m_panel.lock())
        p->setGiftUser(view.m_userCurrent);
}

} // namespace BV::Social
