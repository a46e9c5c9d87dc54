/*
 * Polls the root view and turns differences into one delayed application event. onCreate takes the
 * starting values, and onUpdate compares the live ones against them, logging and storing each
 * difference. If anything differed in that pass, the pending event is replaced by a new one. The
 * stored values are the only memory of the last state, so each must be updated when its change is
 * seen, or every later update would report it again and keep postponing the event.
 */
#include "app/BVApplicationUpdator.h"

#include "app/BVApplication.h"

#include <charconv>

namespace BV::Modules {

namespace {
std::string numberText(float value)
{
    // to_chars writes no terminating zero, so the text is cut at res.ptr; 1.5f gives "1.5".
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof(buf), value);
    return res.ec == std::errc() ? std::string(buf, res.ptr) : std::string("0");
}
} // namespace

bool BVApplicationUpdator::onCreate()
{
    // Without a root the defaults from the header stay, and the first update that finds a root
    // counts its differences from them as changes.
    if (auto* root = BVVRoot::current()) {
        m_type = root->type();
        m_screen = root->screen();
        m_orientation = root->orientation();
        m_scale = root->scale();
        m_width = root->widthLogical();
        m_height = root->heightLogical();
    }
    eventSign(BVApplication::eventScreen, &BVApplicationUpdator::onScreen);
    return true;
}

void BVApplicationUpdator::onUpdate(int64_t now)
{
    auto* root = BVVRoot::current();
    if (!root)
        return;
    bool changed = false;
    if (root->type() != m_type) {
        // The message needs the old value, so it is built before the field is overwritten.
        logMsg("screen is changing type " + BVVRoot::typeName(m_type) + " != " + BVVRoot::typeName(root->type()));
        m_type = root->type();
        changed = true;
    }
    if (root->screen() != m_screen) {
        logMsg("screen is changing screen " + BVVRoot::screenName(m_screen) + " != " +
               BVVRoot::screenName(root->screen()));
        m_screen = root->screen();
        changed = true;
    }
    if (root->orientation() != m_orientation) {
        logMsg("screen is changing orientation " + BVVRoot::orientationName(m_orientation) + " != " +
               BVVRoot::orientationName(root->orientation()));
        m_orientation = root->orientation();
        changed = true;
    }
    if (root->scale() != m_scale) {
        logMsg("screen is changing scale " + numberText(m_scale) + " != " + numberText(root->scale()));
        m_scale = root->scale();
        changed = true;
    }
    if (root->widthLogical() != m_width) {
        logMsg("screen is changing widthLogical " + numberText(m_width) + " != " + numberText(root->widthLogical()));
        m_width = root->widthLogical();
        changed = true;
    }
    if (root->heightLogical() != m_height) {
        logMsg("screen is changing heightLogical " + numberText(m_height) + " != " +
               numberText(root->heightLogical()));
        m_height = root->heightLogical();
        changed = true;
    }
    if (!changed)
        return;
    logMsg("screen is changing...", "blue");
    // Dropping the pending event restarts the delay: changes at 0 ms and 300 ms give one event due
    // at about 1050 ms, not one at 750 ms.
    eventUnschedule(BVApplication::eventScreen);
    eventSchedule(std::string(BVApplication::eventScreen), 1, 0, screenEventDelay, BVApplication::app());
}

void BVApplicationUpdator::onScreen(const Common::BVEventPtr& e)
{
    logErr("screen was changed");
}

} // namespace BV::Modules
