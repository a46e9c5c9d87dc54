#pragma once
// A seat of a table cell: BVVQuickUserPlace shows who sits there (a marker and the rating) or
// that the seat is free, held by a player who left, or stands for more players; BVVQuickMan is
// its marker, showing at most one of its twelve signs. Main thread only.

#include "model/users/BVModelTypes.h"
#include "platform/scene/BVTemplate.h"
#include "ui/view/BVVObject.h"

#include <memory>

namespace BV::Lobby {

class BVVQuickMan : public Views::BVVObject {
public:
    BVVQuickMan() : BVVObject("BVVQuickMan") {}
    std::shared_ptr<Views::BVVObject> m_place, m_free, m_exiter, m_plus, m_friend, m_neutral, m_enemy, m_ignore,
        m_vip, m_club, m_gold, m_platinum;

    void turnOff();
    void setRelation(int32_t relation, bool ignore, int32_t status);
    void setExiter() { only(m_exiter); }
    void setFree() { only(m_free); }
    void setPlus() { only(m_plus); }

private:
    void only(const std::shared_ptr<Views::BVVObject>& sign);
};

class BVVQuickUserPlace : public Views::BVVObject {
public:
    BVVQuickUserPlace() : BVVObject("BVVQuickUserPlace") {}
    std::shared_ptr<BVVQuickMan> m_man;
    std::shared_ptr<Views::BVVObject> m_rating;
    Platform::BVNodePtr m_manPlace, m_ratingPlace;
    Platform::BVTemplatePtr m_manTemplate, m_ratingTemplate;

    void onAwake() override;
    // Nothing without a user; the rating view carries the user for the game.
    void setUser(const Models::BVMUserPtr& user, int32_t gameId);
    void setExiter();
    void setFree();
    void setPlus();
    void setEmpty();

    Models::BVMUserPtr m_user;
    int32_t m_gameId = 0;
};

} // namespace BV::Lobby
