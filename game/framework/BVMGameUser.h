#pragma once
// BVMGameUser: the game's record of a seated user: the shared cached user model, the seat it
// sits on and its view. Owned by its seat; the seat pointer is cleared when either ends.

#include "game/framework/BVGameTypes.h"
#include "game/framework/BVMGameObject.h"

#include <cstdint>
#include <memory>

namespace BV::Game {

class BVMGameUser : public BVMGameObject {
public:
    BVMGameUser();
    // Takes the shared user model of that id.
    explicit BVMGameUser(int32_t uid);
    ~BVMGameUser() override;

    // Keeps a different user and takes its id.
    void setUser(const BVMUserPtr& user);
    // The seat's game id; 0 without a seat.
    int32_t gameId() const;
    // Keeps a different view and binds it to this user.
    void setView(const IBVVGameUserPtr& view);
    IBVVGameUserPtr view() const { return m_view.lock(); }
    bool create() override;
    void destroy() override;

    BVMUserPtr m_user;
    BVMGamePlace* m_place = nullptr;
    std::weak_ptr<IBVVGameUser> m_view;
};

} // namespace BV::Game
