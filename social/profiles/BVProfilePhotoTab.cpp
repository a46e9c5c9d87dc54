/*
 * Builds the photo tab's page and carries its four button presses. One builder makes the node for
 * both kinds, which differ only in the host component placed beside the album. A press goes
 * through a weak pointer to BVVPhotoTabButtons, which passes paging to this page's own pager and
 * adding or deleting to the host. The page's user is not known while it is built, so the add and
 * delete buttons start shown until ownButtons is called.
 */
#include "social/profiles/BVProfilePhotoTab.h"

#include "platform/scene/BVCanvas.h"
#include "platform/scene/BVLayout.h"
#include "social/presents/BVPhotoStrip.h"
#include "social/presents/BVVPager.h"
#include "social/presents/BVVPhotoAlbum.h"
#include "social/views/BVShareRow.h"
#include "ui/style/BVVKit.h"

#include <tuple>

namespace BV::Social::Profiles {

namespace {

namespace Style = Views::Style;
namespace Kit = Views::Kit;
using Platform::BVLabel;
using Platform::BVNode;
using Platform::BVNodePtr;
using Align = BVLabel::Alignment;

// One line of body text with a gap above and below it; the strip and the empty text start under
// this band.
constexpr float kCounter = Style::textBody + 2.0f * Style::gap;

using Kit::part;

template <class Host>
BVNodePtr build(const char* name)
{
    auto n = BVNode::make(name);
    Kit::fill(n);
    auto album = n->addComponent<BVVPhotoAlbum>();
    auto host = n->addComponent<Host>();
    host->m_album = album;
    auto buttons = n->addComponent<BVVPhotoTabButtons>();
    buttons->m_host = host;

    auto counter = part(n, "Counter");
    Kit::topBand(counter, kCounter, Style::gap, Style::padding);
    album->m_counter = Kit::label(counter, Style::textBody, Style::text, Align::MiddleCenter);

    auto strip = part(n, "Strip");
    // The bar stands one padding above the bottom edge, so the strip's lower inset is that
    // padding, the bar's height and a gap.
    const float below = Style::padding + Style::buttonHeight + Style::gap;
    Kit::fill(strip, Style::padding, below, Style::padding, kCounter + 2.0f * Style::gap);
    // Looked up while the page is built, not when its template is registered, so the library must
    // hold the cell by the first build.
    album->m_cellTemplate = Platform::BVTemplateLibrary::current().get("UserPhotoCell");
    buttons->m_pager = buildPhotoStrip(strip, *album);

    // Over the strip while the album has no photo.
    auto empty = part(n, "Empty");
    Kit::fill(empty, Style::padding, below, Style::padding, kCounter + 2.0f * Style::gap);
    album->m_empty = Kit::label(empty, Style::textBody, Style::textMuted, Align::MiddleCenter, BVLabel::Overflow::Wrap);

    // The album's own bar; the buttons carry signs rather than the album's words, which a
    // build without its texts would show as four equal captions.
    auto bar = part(n, "AlbumButtons");
    Kit::bottomBand(bar, Style::buttonHeight, Style::padding, Style::padding);
    // Four abreast share an upright window's width.
    bar->addComponent<BVShareRow>()->spacing = Style::gap;
    // The buttons live in the tree that owns this component; a strong pointer in their callbacks
    // would keep it alive in a circle.
    std::weak_ptr<BVVPhotoTabButtons> owner = buttons;
    using Press = void (BVVPhotoTabButtons::*)();
    for (auto [button, caption, press] :
         {std::tuple<const char*, const char*, Press>{"prevButton", "<", &BVVPhotoTabButtons::prev},
          {"nextButton", ">", &BVVPhotoTabButtons::next},
          {"addButton", "+", &BVVPhotoTabButtons::add},
          {"delButton", "-", &BVVPhotoTabButtons::del}}) {
        auto b = part(bar, button);
        Kit::prefer(b, Style::buttonHeight * 1.5f, Style::buttonHeight);
        auto control = Kit::button(b, Kit::ButtonKind::Secondary);
        auto l = Kit::label(part(b, "Label"), Style::textHeading, Style::text, Align::MiddleCenter);
        Kit::fill(l->node());
        l->setText(caption);
        // A structured binding cannot be captured by a lambda before C++20, hence the plain copy.
        const Press what = press;
        control->onClick.add([owner, what] {
            if (auto o = owner.lock())
                ((*o).*what)();
        });
    }
    return n;
}

} // namespace

Platform::BVTemplatePtr BVProfilePhotoTab::get(bool modalKind)
{
    auto& lib = Platform::BVTemplateLibrary::current();
    // Looking each name up first makes repeated calls harmless, and both kinds are registered
    // whichever is asked for.
    if (!lib.get(embedded))
        lib.add(embedded, [] { return build<BVVUserPhoto>(embedded); });
    if (!lib.get(modal))
        lib.add(modal, [] { return build<BVVModalUserPhoto>(modal); });
    return lib.get(modalKind ? modal : embedded);
}

void BVProfilePhotoTab::ownButtons(const Platform::BVNodePtr& tab)
{
    auto album = tab ? tab->component<BVVPhotoAlbum>() : nullptr;
    // A tab without an album counts as not own, which hides both buttons. They are touched only
    // when their state differs.
    const bool own = album && album->own();
    for (const char* name : {"AlbumButtons/addButton", "AlbumButtons/delButton"})
        if (auto b = tab->find(name); b && b->activeSelf() != own)
            b->setActive(own);
}

void BVVPhotoTabButtons::prev()
{
    if (auto p = m_pager.lock())
        p->prev();
}

void BVVPhotoTabButtons::next()
{
    if (auto p = m_pager.lock())
        p->next();
}

void BVVPhotoTabButtons::add()
{
    // The host is held as a plain component because it may be either kind, and the casts find
    // which. A host that is gone casts to null and the press does nothing.
    auto h = m_host.lock();
    if (auto embedded = std::dynamic_pointer_cast<BVVUserPhoto>(h))
        embedded->add();
    else if (auto inModal = std::dynamic_pointer_cast<BVVModalUserPhoto>(h))
        inModal->add();
}

void BVVPhotoTabButtons::del()
{
    auto h = m_host.lock();
    if (auto embedded = std::dynamic_pointer_cast<BVVUserPhoto>(h))
        embedded->del();
    else if (auto inModal = std::dynamic_pointer_cast<BVVModalUserPhoto>(h))
        inModal->del();
}

} // namespace BV::Social::Profiles
