#pragma once
// BVContactsGiftSeat fills the contacts view's gift panel seat: it builds the gift panel into
// the view's panel place, opens it from the view's gift button and hands it the chosen
// contact. install() makes every contacts view of the calling client get one, and gives its
// award and gift lines their pictures.

#include "social/chat/views/BVVContacts.h"

#include <memory>

namespace BV::Social {

class BVVContactsGiftPanel;

class BVContactsGiftSeat : public IBVVContactsGiftPanel {
public:
    static void install();

    void prepare(BVVContacts& view) override;
    void setGiftUser(BVVContacts& view) override;
    std::shared_ptr<BVVContactsGiftPanel> panel() const { return m_panel.lock(); }

private:
    std::weak_ptr<BVVContactsGiftPanel> m_panel; // the view's node owns it
};

} // namespace BV::Social
