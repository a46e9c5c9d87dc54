#pragma once
// BVVDurakPlaceMy: my own seat at a Durak table. It decides from the rules model which action
// buttons show: red takes the table's cards, green passes, passes after a declared take or
// ends the priority turn; the table view sends the model step when one is pressed. It reads the
// rules model and never changes it. Main thread only.

#include "games/durak/IBVVDurak.h"

#include "game/views/BVVGamePlace.h"

namespace BV::Game::Durak {

class BVMDurak;

class BVVDurakPlaceMy : public BVVGamePlaceMy, public IBVVDurakPlaceMy {
public:
    BVVDurakPlaceMy() = default;

    // ---- IBVVDurakPlaceMy
    void blockButton() override;
    void updateDurak() override;

    void onUserUpdate() override;
    void onGameEnd() override;

    // The green button reads the end of the priority turn: the table view sends the phase end.
    bool m_phaseEnd = false;

protected:
    void onStart() override;

private:
    std::shared_ptr<BVMDurak> durak() const;
    void showNick(bool on);
};

} // namespace BV::Game::Durak
