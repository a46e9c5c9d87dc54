#include "social/profiles/BVProfilePhotoTab.h"

#include "platform/scene/BVCanvas.h"
#include "platform/scene/BVLayout.h"
#include "platform/scene/BVScrollView.h"
#include "social/presents/BVVPager.h"
#include "social/presents/BVVPhotoAlbum.h"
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

constexpr Platform::BVColor kClear{0.0f, 0.0f, 0.0f, 0.0f};
constexpr float kCounter = Style::textBody + 2.0f * Style::gap;

BVNodePtr part(const BVNodePtr& parent, const std::string& name) { return parent->addChild(name); }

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
    const float below = Style::padding + Style::buttonHeight + Style::gap;
    Kit::fill(strip, Style::padding, below, Style::padding, kCounter + 2.0f * Style::gap);
    Kit::backdrop(strip, kClear)->setRaycastTarget(true);
    strip->addComponent<Platform::BVRectMask>();
    auto scroll = strip->addComponent<Platform::BVScrollView>();
    scroll->vertical = false;
    auto content = part(strip, "Cells");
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
    album->m_cellTemplate = Platform::BVTemplateLibrary::current().get("UserPhotoCell");
    album->m_cellPlace = content;
    album->Glg = grid;
    album->m_pager = pager;
    buttons->m_pager = pager;

    // Over the strip while the album has no photo.
    auto empty = part(n, "Empty");
    Kit::fill(empty, Style::padding, below, Style::padding, kCounter + 2.0f * Style::gap);
    album->m_empty = Kit::label(empty, Style::textBody, Style::textMuted, Align::MiddleCenter, BVLabel::Overflow::Wrap);

    // The album's own bar; the buttons carry signs rather than the album's words, which a
    // build without its texts would show as four equal captions.
    auto bar = part(n, "AlbumButtons");
    Kit::bottomBand(bar, Style::buttonHeight, Style::padding, Style::padding);
    Kit::row(bar, Style::gap, 0.0f, false);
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
    if (!lib.get(embedded))
        lib.add(embedded, [] { return build<BVVUserPhoto>(embedded); });
    if (!lib.get(modal))
        lib.add(modal, [] { return build<BVVModalUserPhoto>(modal); });
    return lib.get(modalKind ? modal : embedded);
}

void BVProfilePhotoTab::ownButtons(const Platform::BVNodePtr& tab)
{
    auto album = tab ? tab->component<BVVPhotoAlbum>() : nullptr;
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
