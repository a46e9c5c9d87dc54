#pragma once
// BVGameDistributedOf<Self, Convention>: what the controllers of client-ruled card games do
// alike on top of BVGameDistributedBase. Self is the controller (the reactions of the fail-over
// chain are its members), Convention the kind of table options its game reads.
//
// - the convention comes in the game's own kind, the context is a plain one;
// - a seat's game time running out ends my own game, or, for another seat, sends its drop
//   through the fail-over chain;
// - chainVote arms that chain with a subject and a reaction of Self.
// Main thread only.

#include "game/framework/BVGameDistributedBase.h"
#include "game/framework/BVGameCommandChain.h"
#include "game/framework/BVMGameContext.h"
#include "model/tables/BVMPlace.h"

#include <memory>
#include <string>

namespace BV::Game {

template <class Self, class Convention>
class BVGameDistributedOf : public BVGameDistributedBase {
public:
    using BVGameDistributedBase::BVGameDistributedBase;

    BVMGameConventionPtr onConventionReceive(const BVDataPtr& data) override
    {
        auto convention = std::make_shared<Convention>(gameHandle());
        if (!convention->loadConvention(data))
            return nullptr;
        return convention;
    }

    BVMGameContextPtr onContextReceive(const BVDataPtr&) override { return std::make_shared<BVMGameContext>(); }

    void onGameTimeIsUpForPlace(const BVMPlacePtr& place) override
    {
        if (!place)
            return;
        if (place->id() == m_myPlace) {
            gameDrop();
            return;
        }
        if (!m_responsibles)
            return;
        m_exiter = place->id();
        chainVote("playerDrop", &Self::onPlayerDrop);
    }

protected:
    // Arms the fail-over chain with a subject and a reaction of this controller; the reaction
    // holds the controller weakly, so a chain that outlives it does nothing.
    void chainVote(const std::string& subject, void (Self::*react)())
    {
        if (!m_responsibles)
            return;
        std::weak_ptr<Self> me = std::static_pointer_cast<Self>(self());
        m_responsibles->subject = subject;
        m_responsibles->reaction = [me, react]() {
            if (auto game = me.lock())
                ((*game).*react)();
        };
        m_responsibles->vote();
    }
};

} // namespace BV::Game
