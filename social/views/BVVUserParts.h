#pragma once
// The small views a user badge is made of, each usable on its own: the avatar picture with its
// touch button, the country flag (with the client-wide switch that hides every flag), the two
// rating views (stars or level; one element with the rating as text), and the relation mark.
// Any element a template leaves out is skipped. Main thread only.

#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"
#include "ui/view/BVVPictures.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace BV::Social {

class BVVAvatar : public Views::BVVImage {
public:
    using OnButtonTouchDelegate = std::function<void()>;
    BVVAvatar() { }

    void onAwake() override;
    void onRetire() override;
    void onButtonTouch();
    void setButtonSprites(const std::string& normal, const std::string& hover, const std::string& pressed,
                          const std::string& disabled);
    void showButton(bool active);

    Platform::BVNodePtr m_button;
    std::shared_ptr<Platform::BVImageGraphic> m_buttonImage;
    OnButtonTouchDelegate onAvatarButtonTouch;
};

class BVVFlag : public Views::BVVObject {
public:
    BVVFlag() : BVVObject("BVVFlag") {}
    void setFlag(int32_t num);
    // From now on every flag drawn is transparent (the locator switched geography off).
    static void disable();
    static bool isDisabled();

    std::shared_ptr<Platform::BVImageGraphic> m_mainFlag;
};

class BVVRating : public Views::BVVObject {
public:
    BVVRating() : BVVObject("BVVRating") {}
    explicit BVVRating(const char* className) : BVVObject(className) {}
    virtual void setRating(int32_t n, double rate, int32_t level);

    Platform::BVNodePtr m_noRate, m_silverRate1, m_silverRate2, m_silverRate3, m_goldRate1, m_goldRate2, m_goldRate3,
        m_level;
    std::shared_ptr<Platform::BVLabel> m_levelLabel;

protected:
    void hideAll();
};

class BVVRating2 : public BVVRating {
public:
    BVVRating2() : BVVRating("BVVRating2") {}
    void setRating(int32_t n, double rate, int32_t level) override;
};

class BVVRelation : public Views::BVVObject {
public:
    static constexpr const char* eventRelationPress = "event/user/relation/press";
    BVVRelation() : BVVObject("BVVRelation") {}

    void onAwake() override;
    // The mark of `relation`, or only the ignore mark with `ignore`; an unknown code shows none.
    void setRelation(int32_t relation, bool ignore);
    void onPress();

    Platform::BVNodePtr m_relationNobody, m_relationSelf, m_relationFriend, m_relationNeutral, m_relationEnemy,
        m_relationIgnore;
};

} // namespace BV::Social
