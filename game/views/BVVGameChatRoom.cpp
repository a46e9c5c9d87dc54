/*
 * Keeps the chat room maker in a slot of the current runtime and builds rooms through it.
 */
#include "game/views/BVVGameChatRoom.h"

#include "core/BVRuntime.h"

namespace BV::Game {

namespace {

struct MakerSlot {
    BVVGameChatRoom::Maker maker;
};

} // namespace

void BVVGameChatRoom::setMaker(Maker maker)
{
    Common::BVRuntime::current().slotOr<MakerSlot>([] { return std::make_shared<MakerSlot>(); })->maker =
        std::move(maker);
}

std::shared_ptr<BVVGameChatRoom> BVVGameChatRoom::make()
{
    // Looks the slot up without creating it; no slot or an empty maker gives null.
    auto s = Common::BVRuntime::current().slot<MakerSlot>();
    return s && s->maker ? s->maker() : nullptr;
}

} // namespace BV::Game
