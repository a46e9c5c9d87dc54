/*
 * Draws the parts of a user badge by switching the template's nodes on and off and by setting
 * sprites and texts. The rating and relation setters decide the state of their marks afresh on
 * each call, so a view reused for another user keeps no mark of the last one. Touches go outward
 * in two ways: the avatar calls a callback its owner has set, while the relation mark sends an
 * event.
 */
#include "social/views/BVVUserParts.h"

#include "core/BVRuntime.h"
#include "model/users/BVMUser.h"
#include "ui/templates/BVVSpriteStorage.h"

#include <cmath>

namespace BV::Social {

namespace {

void setShown(const Platform::BVNodePtr& n, bool on)
{
    if (n)
        n->setActive(on);
}

// The flag switch of one client: it goes one way only.
struct BVFlagSwitch {
    bool disabled = false;
};

std::shared_ptr<BVFlagSwitch> flagSwitch()
{
    return Common::BVRuntime::current().slotOr<BVFlagSwitch>([] { return std::make_shared<BVFlagSwitch>(); });
}

} // namespace

// ---- Avatar

void BVVAvatar::onAwake()
{
    BVVImage::onAwake();
    if (m_loader)
        m_loader->hide();
}

void BVVAvatar::onRetire()
{
    setImage(nullptr);
    BVVImage::onRetire();
}

void BVVAvatar::onButtonTouch()
{
    if (onAvatarButtonTouch)
        onAvatarButtonTouch();
}

// Only the normal sprite is used; the other three names are ignored. A sprite that is not found
// leaves the present one in place.
void BVVAvatar::setButtonSprites(const std::string& normal, const std::string&, const std::string&, const std::string&)
{
    if (!m_button || !m_buttonImage)
        return;
    if (auto s = Views::BVVSpriteStorage::sprite("kit", normal))
        m_buttonImage->setSprite(s);
}

void BVVAvatar::showButton(bool active)
{
    setShown(m_button, active);
}

// ---- Flag

void BVVFlag::disable()
{
    // Flags already on screen stay visible until their next setFlag, which is where the switch is
    // read.
    flagSwitch()->disabled = true;
}

bool BVVFlag::isDisabled()
{
    return flagSwitch()->disabled;
}

void BVVFlag::setFlag(int32_t num)
{
    if (!m_mainFlag)
        return;
    if (isDisabled())
        m_mainFlag->setColor({0.0f, 0.0f, 0.0f, 0.0f});
    const std::string id = std::to_string(num);
    // Two naming schemes are tried in turn: for 7, "c7" and then "flag_7". If neither exists the
    // flag is left without a sprite.
    auto sprite = Views::BVVSpriteStorage::sprite("flag", "c" + id);
    if (!sprite)
        sprite = Views::BVVSpriteStorage::sprite("flag", "flag_" + id);
    m_mainFlag->setSprite(sprite);
}

// ---- Ratings

void BVVRating::hideAll()
{
    for (const auto& n : {m_noRate, m_silverRate1, m_silverRate2, m_silverRate3, m_goldRate1, m_goldRate2, m_goldRate3,
                          m_level})
        setShown(n, false);
}

// A level other than -1 replaces the stars, provided the template has a level element. Otherwise 1
// to 3 light that many silver marks and 4 to 6 light one to three gold ones, so 5 shows two gold
// marks. Any other count shows nothing.
void BVVRating::setRating(int32_t n, double, int32_t level)
{
    hideAll();
    if (level != -1 && m_level) {
        setShown(m_level, true);
        if (m_levelLabel)
            m_levelLabel->setText(std::to_string(level));
        return;
    }
    if (n >= 1 && n <= 3) {
        setShown(m_silverRate1, true);
        setShown(m_silverRate2, n > 1);
        setShown(m_silverRate3, n > 2);
    } else if (n >= 4 && n <= 6) {
        setShown(m_goldRate1, true);
        setShown(m_goldRate2, n > 4);
        setShown(m_goldRate3, n > 5);
    }
}

// Lights a single element picked by the count, not a row: 0 is m_noRate and 5 is m_goldRate2
// alone. The level is ignored.
void BVVRating2::setRating(int32_t n, double rate, int32_t)
{
    for (const auto& e : {m_noRate, m_silverRate1, m_silverRate2, m_silverRate3, m_goldRate1, m_goldRate2, m_goldRate3})
        setShown(e, false);
    const Platform::BVNodePtr byCount[] = {m_noRate,    m_silverRate1, m_silverRate2, m_silverRate3,
                                           m_goldRate1, m_goldRate2,   m_goldRate3};
    // The range is checked first, as the count is used as an index.
    if (n < 0 || n > 6 || !byCount[n])
        return;
    setShown(byCount[n], true);
    if (auto label = byCount[n]->componentInChildren<Platform::BVLabel>(true)) {
        // Rounded down, clamped into the integer range.
        double down = std::floor(rate);
        // The clamp has to come before the cast, which is undefined for a double outside the
        // integer's range. 1520.7 gives 1520, -0.5 gives -1 and 3e9 gives 2147483647.
        down = std::fmax(std::fmin(down, 2147483647.0), -2147483648.0);
        label->setText(std::to_string(static_cast<int32_t>(down)));
    }
}

// ---- Relation

void BVVRelation::onAwake()
{
    BVVObject::onAwake();
    setShown(m_relationSelf, false);
}

void BVVRelation::setRelation(int32_t relation, bool ignore)
{
    using U = Models::BVMUser;
    const std::pair<int32_t, Platform::BVNodePtr> marks[] = {{U::relationNobody, m_relationNobody},
                                                             {U::relationMe, m_relationSelf},
                                                             {U::relationNeutral, m_relationNeutral},
                                                             {U::relationFriend, m_relationFriend},
                                                             {U::relationEnemy, m_relationEnemy}};
    // Every mark is set on each call, so the previous one goes out without a separate clearing
    // step.
    for (const auto& [code, mark] : marks)
        setShown(mark, !ignore && code == relation);
    setShown(m_relationIgnore, ignore);
}

void BVVRelation::onPress()
{
    // The badges tell their own mark by the event's sending view.
    eventSend(eventRelationPress);
}

} // namespace BV::Social
