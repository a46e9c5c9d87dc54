/*
 * Holds a sample rack, a sample shot and a sample result, and feeds them either straight into a
 * replay or onto the event bus.
 */
#include "games/billiards/BVBilliardsDebug.h"

#if BV_DEV_TOOLS

#include "core/BVData.h"
#include "games/billiards/BVEB.h"

namespace BV::Game::Billiards::Debug {

// Ball 16 at x = -1 is the cue ball in hand, which placeBalls moves to x = -500 on a pool table.
const char* const placeDataNull =
    "1,58.420,58.420;2,51.793,62.242;3,45.166,66.065;4,38.539,69.887;5,31.912,43.131;"
    "6,31.912,66.065;7,38.539,54.598;8,45.166,58.420;9,51.793,54.598;10,45.166,50.775;"
    "11,38.539,46.953;12,31.912,73.709;13,31.912,50.775;14,38.539,62.242;15,31.912,58.420;"
    "16,-1.000,58.420";

// The cue ball starts a chain through 1, 9, 10, 11 and 5; ball 5 then meets a cushion at 2.872 s
// and stops at 4.172 s.
const char* const hitData =
    "0.000=16,180.000,60.000;1.889=16,65.115,62.005,1,58.420,58.420;1.890=a,16,65.115,62.005;"
    "1.891=1,58.371,58.394,9,51.793,54.598;1.892=a,1,58.371,58.394;"
    "1.893=9,51.744,54.570,10,45.166,50.775;1.894=a,9,51.744,54.570;"
    "1.895=10,45.118,50.747,11,38.539,46.953;1.896=a,10,45.118,50.747;"
    "1.897=11,38.491,46.925,5,31.912,43.131;1.898=a,11,38.491,46.925;2.872=c,5,3.797,26.913;"
    "4.172=a,5,14.761,20.590";

// data0 repeats the text of hitData, so a change to one has to be made in both.
const char* const userStr =
    "<user id=\"1\"><info score=\"0\"/><turn><collision data0=\""
    "0.000=16,180.000,60.000;1.889=16,65.115,62.005,1,58.420,58.420;1.890=a,16,65.115,62.005;"
    "1.891=1,58.371,58.394,9,51.793,54.598;1.892=a,1,58.371,58.394;"
    "1.893=9,51.744,54.570,10,45.166,50.775;1.894=a,9,51.744,54.570;"
    "1.895=10,45.118,50.747,11,38.539,46.953;1.896=a,10,45.118,50.747;"
    "1.897=11,38.491,46.925,5,31.912,43.131;1.898=a,11,38.491,46.925;2.872=c,5,3.797,26.913;"
    "4.172=a,5,14.761,20.590"
    "\"/><cue data=\"181.000000000000,150\"/></turn></user>";

void test1(BVBilliardsReplay& replay, double now)
{
    // The rack goes down first, because setResult takes the start of balls the first event does
    // not list from where they stand.
    replay.placeBalls(placeDataNull);
    replay.setResult(hitData, 0, std::nullopt, std::nullopt);
    replay.start(now);
}

void test2(Common::BVObject& sender)
{
    auto user = Common::BVData::bvDataFromString(userStr);
    if (!user) {
        sender.logErr("billiards: the sample result does not read");
        return;
    }
    sender.eventSend(BVEB::eTurnMake, user);
}

} // namespace BV::Game::Billiards::Debug

#endif
