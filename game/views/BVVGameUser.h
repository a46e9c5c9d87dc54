#pragma once
// BVVGameUser: the seated user's badge on a seat: nick, avatar and the avatar's touch. It follows
// the user's update events while bound and tells the table view the nick and country it needs
// for the result modals.

#include "game/framework/IBVVGameUser.h"
#include "game/views/BVVGameObject.h"

#include "platform/scene/BVControls.h"

#include <memory>

namespace BV::Game {

class IBVVGamePlace;
class BVVGamePlace;

class BVVGameUser : public BVVGameObject, public IBVVGameUser {
public:
    BVVGameUser() : BVVGameObject("BVVGameUser") {}

    void setModel(const BVMGameUserPtr& model) override;
    void reset();
    void destroy();
    void onUpdate(const Common::BVEventPtr& e);
    void onUserInfo();

    BVMGameUserPtr m_model;
    BVVGamePlace* m_place = nullptr; // the seat view that holds this badge
    std::shared_ptr<Platform::BVLabel> m_nick;
    std::shared_ptr<Platform::BVImageGraphic> m_avatar;
    std::shared_ptr<Platform::BVButton> m_avatarButton;
};

} // namespace BV::Game
