#include "social/views/BVSocialTemplates.h"

#include "platform/scene/BVTemplate.h"
#include "social/views/BVVUser.h"
#include "social/views/BVVUserParts.h"
#include "ui/media/frame/BVVFrameViews.h"
#include "ui/style/BVVKit.h"
#include "ui/style/BVVLabelFit.h"
#include "ui/view/BVVButtons.h"

namespace BV::Social {

namespace {

namespace Kit = Views::Kit;
namespace Style = Views::Style;
using Platform::BVNode;
using Platform::BVNodePtr;
using Platform::BVVector2;

// The avatar over the nick, as the sections flow them.
constexpr float kAvatar = 68.0f;
constexpr BVVector2 kBadge{kAvatar + Style::gap, kAvatar + Style::textSmall + 6.0f + Style::gap};
constexpr float kStar = 10.0f;

BVNodePtr star(const BVNodePtr& parent, const char* name, int32_t i, Platform::BVColor colour)
{
    auto n = parent->addChild(name);
    Kit::place(n, {0.0f, 0.0f}, {kStar, kStar}, {i * (kStar + 1.0f), 0.0f});
    Kit::image(n, Style::Sprite::badge, colour)->setRaycastTarget(false);
    n->setActive(false);
    return n;
}

BVNodePtr badge()
{
    auto b = BVNode::make("UserBadge");
    b->transform().setSizeDelta(kBadge);
    auto user = b->addComponent<BVVUser>();

    // The avatar is the badge's touch target.
    auto avatarNode = b->addChild("View - avatar");
    Kit::place(avatarNode, {0.5f, 1.0f}, {kAvatar, kAvatar});
    auto avatar = avatarNode->addComponent<BVVAvatar>();
    // The default picture on a node of its own: hidden while a picture loads, it must not take
    // the avatar and its touch target with it.
    auto silhouette = avatarNode->addChild("Default");
    Kit::fill(silhouette);
    avatar->m_default = Kit::image(silhouette, Style::Sprite::avatar);
    avatar->m_default->setPreserveAspect(true);
    avatar->m_default->setRaycastTarget(false);
    auto picture = avatarNode->addChild("Picture");
    Kit::fill(picture);
    avatar->m_mainImage = Kit::image(picture, Style::Sprite::avatar);
    avatar->m_mainImage->setRaycastTarget(false);
    picture->setActive(false);
    user->m_avatar = avatar;
    auto touch = avatarNode->addChild("touchButton");
    Kit::fill(touch);
    // A press held past its delay is the long press (the owner's relation menu).
    auto press = touch->addComponent<Views::BVVButtonLongShort>();
    std::weak_ptr<BVNode> owner = b;
    auto call = [owner](void (BVVUser::*action)()) {
        return [owner, action] {
            if (auto n = owner.lock())
                if (auto u = n->component<BVVUser>())
                    (u.get()->*action)();
        };
    };
    press->onClick.add(call(&BVVUser::shortPress));
    press->onLongPress().add(call(&BVVUser::longPress));
    Kit::backdrop(touch, {0.0f, 0.0f, 0.0f, 0.0f});
    user->touchButton = touch;

    // Over the avatar's foot: the stars on the left, the relation mark on the right; the status
    // or project icon at its head.
    auto ratingNode = avatarNode->addChild("View - rating");
    Kit::place(ratingNode, {0.0f, 0.0f}, {3 * (kStar + 1.0f), kStar}, {2.0f, 2.0f});
    auto rating = ratingNode->addComponent<BVVRating>();
    rating->m_silverRate1 = star(ratingNode, "silver1", 0, Style::textMuted);
    rating->m_silverRate2 = star(ratingNode, "silver2", 1, Style::textMuted);
    rating->m_silverRate3 = star(ratingNode, "silver3", 2, Style::textMuted);
    rating->m_goldRate1 = star(ratingNode, "gold1", 0, Style::gold);
    rating->m_goldRate2 = star(ratingNode, "gold2", 1, Style::gold);
    rating->m_goldRate3 = star(ratingNode, "gold3", 2, Style::gold);
    user->m_rating = rating;

    auto relationNode = avatarNode->addChild("View - relation");
    Kit::place(relationNode, {1.0f, 0.0f}, {kStar + 2.0f, kStar + 2.0f}, {-2.0f, 2.0f});
    auto relation = relationNode->addComponent<BVVRelation>();
    const std::pair<Platform::BVNodePtr BVVRelation::*, Platform::BVColor> marks[] = {
        {&BVVRelation::m_relationFriend, Style::success}, {&BVVRelation::m_relationNeutral, Style::secondary},
        {&BVVRelation::m_relationEnemy, Style::danger},   {&BVVRelation::m_relationIgnore, Style::textMuted},
        {&BVVRelation::m_relationSelf, Style::primary}};
    for (const auto& [field, colour] : marks) {
        auto m = relationNode->addChild("mark");
        Kit::fill(m);
        Kit::image(m, Style::Sprite::badge, colour)->setRaycastTarget(false);
        m->setActive(false);
        relation.get()->*field = m;
    }
    user->m_relation = relation;

    auto statusNode = avatarNode->addChild("m_status");
    Kit::place(statusNode, {0.0f, 1.0f}, {14.0f, 14.0f}, {2.0f, -2.0f});
    user->m_status = Kit::image(statusNode, Style::Sprite::badge, {1.0f, 1.0f, 1.0f, 0.0f});
    user->m_status->setRaycastTarget(false);
    auto projectNode = avatarNode->addChild("View - project");
    Kit::place(projectNode, {1.0f, 1.0f}, {14.0f, 14.0f}, {-2.0f, -2.0f});
    auto project = projectNode->addComponent<Views::BVVProject>();
    project->m_tex = Kit::image(projectNode, Style::Sprite::plain, {1.0f, 1.0f, 1.0f, 0.0f});
    project->m_tex->setRaycastTarget(false);
    user->m_project = project;

    // Beside the avatar, which stays hidden while the profile loads.
    auto load = b->addChild("Loader");
    Kit::place(load, {0.5f, 1.0f}, {20.0f, 20.0f}, {0.0f, -(kAvatar - 20.0f) / 2.0f});
    Kit::image(load, Style::Sprite::badge, Style::textMuted)->setRaycastTarget(false);
    load->setActive(false);
    user->m_load = load;

    auto nickNode = b->addChild("Label - Nick");
    user->m_nick = Kit::label(nickNode, Style::textSmall);
    Kit::bottomBand(nickNode, Style::textSmall + 4.0f);
    // One line under the avatar: a nick too long even shrunk ends in "…".
    Views::BVVLabelFit::on(user->m_nick, Views::BVVLabelFit::Mode::Ellipsis);
    return b;
}

} // namespace

void BVSocialTemplates::registerAll()
{
    auto& lib = Platform::BVTemplateLibrary::current();
    if (!lib.get("UserBadge"))
        lib.add("UserBadge", [] { return badge(); });
}

} // namespace BV::Social
