#pragma once
// The album of a profile host's photo tab: the photo strip paged one photo at a time, its
// counter and empty text, and the previous, next, add and delete buttons (the last two only on
// the own album). The embedded kind (BVVUserPhoto) serves the screens and the user-info modal,
// the modal kind (BVVModalUserPhoto) the own-profile modal.

#include "platform/scene/BVTemplate.h"
#include "ui/view/BVVObject.h"

namespace BV::Social {
class BVVPhotoAlbum;
class BVVPager;
} // namespace BV::Social

namespace BV::Social::Profiles {

class BVProfilePhotoTab {
public:
    static constexpr const char* embedded = "UserPhotoTab";
    static constexpr const char* modal = "ModalUserPhotoTab";
    // Registers both (once) and returns the one asked for; the album cell template must be
    // registered already.
    static Platform::BVTemplatePtr get(bool modalKind);
    // Shows the add and delete buttons only on the own album, once the album has its user.
    static void ownButtons(const Platform::BVNodePtr& tab);
};

// The album tab's previous and next buttons page this album's own strip (the album bar's
// words would page every pager alive).
class BVVPhotoTabButtons : public Views::BVVObject {
public:
    BVVPhotoTabButtons() : BVVObject("BVVPhotoTabButtons") {}
    void prev();
    void next();
    void add();
    void del();
    std::weak_ptr<BVVPager> m_pager;
    std::weak_ptr<Platform::BVComponent> m_host; // the BVVUserPhoto or BVVModalUserPhoto
};

} // namespace BV::Social::Profiles
