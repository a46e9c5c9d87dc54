#include "social/presents/BVPhotoStrip.h"

#include "platform/scene/BVCanvas.h"
#include "platform/scene/BVLayout.h"
#include "platform/scene/BVScrollView.h"
#include "social/presents/BVVPager.h"
#include "social/presents/BVVPhotoAlbum.h"
#include "ui/style/BVVKit.h"

namespace BV::Social {

std::shared_ptr<BVVPager> buildPhotoStrip(const Platform::BVNodePtr& strip, BVVPhotoAlbum& album)
{
    // Clear but hit, so a drag anywhere on the strip scrolls it.
    Views::Kit::backdrop(strip, {0.0f, 0.0f, 0.0f, 0.0f})->setRaycastTarget(true);
    strip->addComponent<Platform::BVRectMask>();
    auto scroll = strip->addComponent<Platform::BVScrollView>();
    scroll->vertical = false;
    auto content = strip->addChild("Cells");
    // Anchored at the left edge, as high as the strip; the pager sets its width.
    content->transform().setAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    content->transform().setPivot({0.0f, 0.5f});
    content->transform().setSizeDelta({0.0f, 0.0f});
    auto grid = content->addComponent<Platform::BVGridLayoutGroup>();
    grid->spacing = {0.0f, 0.0f};
    grid->columns = 1;
    grid->fitContent = false;
    scroll->content = content;
    auto pager = strip->addComponent<BVVPager>();
    pager->Glg = grid;
    pager->m_scroll = scroll;
    album.m_cellPlace = content;
    album.Glg = grid;
    album.m_pager = pager;
    return pager;
}

} // namespace BV::Social
