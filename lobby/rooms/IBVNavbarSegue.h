#pragma once
// IBVNavbarSegue: the screens that open tables (the room screen, the table information
// screen); the table lists, the big table and the information panel send the user's choices
// back through it.

#include "model/tables/BVTableTypes.h"

namespace BV::Lobby {

class IBVNavbarSegue {
public:
    virtual ~IBVNavbarSegue() = default;
    virtual void updateLocationCreate() = 0;
    virtual void updateLocationPlay() = 0;
    virtual void updateLocationPlayPass() = 0;
    virtual void updateLocationWatch() = 0;
    virtual void updateLocationWatchPass() = 0;
    virtual void updateLocationInfo() = 0;
    virtual void open(const Models::BVMTablePtr& table) = 0;
    virtual void onWatch() = 0;
    virtual void onJoin() = 0;
    virtual void onTableInfo() = 0;
};

} // namespace BV::Lobby
