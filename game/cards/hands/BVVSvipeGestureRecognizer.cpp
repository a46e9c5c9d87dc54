/*
 * Recognizes a swipe from the offset and time between a touch's start and its current point, then
 * calls the matching swipe method on the target. Both moves and the release are tested, and a flag
 * limits a touch to one swipe once a move has fired.
 */
#include "game/cards/hands/BVVSvipeGestureRecognizer.h"

#include "game/views/BVVActiveObject.h"

#include "core/BVCommon.h"
#include "ui/templates/BVVDevice.h"

#include <cmath>

namespace BV::Game::Cards {

using Platform::BVVector2;

void BVVSvipeGestureRecognizer::touchesBegan(BVVector2 point)
{
    startTouchPosition1 = point;
    startTouchTime = BV::Common::BVCommon::now();
}

namespace {

void fire(BVVActiveObject* target, int32_t code)
{
    if (!target)
        return;
    switch (code) {
    case 1: target->swipeDown(); break;
    case 2: target->swipeUp(); break;
    case 3: target->swipeLeft(); break;
    case 4: target->swipeRight(); break;
    default: break;
    }
}

} // namespace

void BVVSvipeGestureRecognizer::touchesMoved(BVVector2 point)
{
    const int32_t code = isSwipe(point);
    if (code != 0) {
        fire(m_target, code);
        m_localSwipeActive = true;
    }
    if (m_newSwipe && BV::Common::BVCommon::now() - startTouchTime > 700)
        touchesBegan(point);
    m_newSwipe = false;
}

void BVVSvipeGestureRecognizer::touchesEnded(BVVector2 point)
{
    // Tested before the flag is cleared; otherwise a swipe already fired by a move could fire
    // again on release.
    const int32_t code = isSwipe(point);
    if (code != 0)
        fire(m_target, code);
    m_localSwipeActive = false;
    startTouchTime = 0;
}

int32_t BVVSvipeGestureRecognizer::isSwipe(BVVector2 point)
{
    const double f = Views::BVVDevice::current().isPhone() ? 1.0 : 1.5;
    const double sx = startTouchPosition1.x, sy = startTouchPosition1.y;
    const double dx = sx - point.x, dy = sy - point.y;
    const double d2 = dx * dx + dy * dy;
    // The factor scales the squared distance, so 1.5 lengthens the required travel only about 1.22
    // times.
    if (d2 < f * (SWIPE_DRAG_HORIZ_MIN * SWIPE_DRAG_HORIZ_MIN / 2))
        return 0;
    if (BV::Common::BVCommon::now() - startTouchTime > 399 || m_localSwipeActive)
        return 0;
    int32_t code = 0;
    // From (100,100) to (160,80), 60 across beats 20 vertically and x grew, giving 4, right. Equal
    // offsets count as vertical, where a smaller y means down.
    if (std::fabs(dx) > std::fabs(dy))
        code = point.x > sx ? 4 : 3;
    else
        code = point.y < sy ? 1 : 2;
    static const char* const texts[] = {"", "swipe down", "swipe up", "swipe left", "swipe right"};
    logMsg(texts[code]);
    return code;
}

} // namespace BV::Game::Cards
