/*
 * Supplies the bars host with the state of the contact module through small functions that are
 * evaluated at each request. install() wraps a reader of an open BVContact and a fallback value
 * with fromContact(), so the tests for a missing or closed module sit in one place.
 */
#include "social/chat/views/BVContactBarsSeat.h"

#include "social/chat/BVContact.h"
#include "ui/bars/BVVBarsHost.h"

namespace BV::Social {

namespace {

template <class R, class F>
std::function<R()> fromContact(F f, R none)
{
    // Both values are captured by copy, so the function stays usable after install() returns.
    return [f, none] {
        auto c = BVContact::contact();
        return c && c->isOpen() ? f(*c) : none;
    };
}

} // namespace

void BVContactBarsSeat::install()
{
    auto bars = Views::BVVBarsHost::current();
    bars->contactOpen = fromContact<bool>([](BVContact& c) { return true; }, false);
    bars->hasMessages = fromContact<bool>([](BVContact& c) { return c.hasMessages(); }, false);
    bars->hasAwards = fromContact<bool>([](BVContact& c) { return c.hasAwards(); }, false);
    bars->hasGifts = fromContact<bool>([](BVContact& c) { return c.hasGifts(); }, false);
    bars->messagesCount = fromContact<int32_t>([](BVContact& c) { return c.hasMessagesCt(); }, 0);
    // This entry is a count fed by a yes or no, so it reads 1 however many game messages wait.
    bars->gameMessages = fromContact<int32_t>([](BVContact& c) { return c.hasGameMessages() ? 1 : 0; }, 0);
    bars->awardsCount =
        fromContact<int32_t>([](BVContact& c) { return static_cast<int32_t>(c.m_receiveAward.size()); }, 0);
    bars->giftsCount =
        fromContact<int32_t>([](BVContact& c) { return static_cast<int32_t>(c.m_receiveGift.size()); }, 0);
}

} // namespace BV::Social
