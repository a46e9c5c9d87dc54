#pragma once
// A server-family machine model on the kit client (bus, data folder, seeded random, manual
// clock), on the shipped machine or a configuration text, with a listener writing down events.

#include "tests/game/casino/BVKitFixture.h"

#include "core/BVEvent.h"
#include "game/framework/BVGameCentralizedSlot.h"
#include "game/slots/kit/BVES.h"
#include "game/slots/kit/BVSlotValue.h"
#include "game/slots/server/model/BVMSlotModel.h"
#include "platform/files/BVResourceDir.h"
#include "tests/game/slots/script/BVSlotRecorder.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace BV::Test::SlotServer {

using Common::BVData;
using Common::BVDataPtr;
using Game::BVGameCentralizedSlot;
using Game::Slots::BVES;
using Slot::Slots::BVMSlotModel;
using Slot::Slots::BVMSlotModelPtr;

using SlotModel::Heard;
using SlotModel::Recorder;

// A five-reel, three-row machine with `groups` and `coins` spliced in, and extra combinations
// and games; the symbols 1..9 are as on the shipped machine.
inline std::string machineText(const std::string& groups, const std::string& coins, const std::string& combs = "",
                               const std::string& games = "")
{
    std::string positions;
    const char* lines[] = {"6,7,8,9,10", "11,12,13,14,15", "1,2,3,4,5", "11,7,3,9,15", "1,7,13,9,5",
                           "11,12,8,14,15", "1,2,8,4,5", "6,2,3,4,10", "6,12,13,14,10", "6,7,13,9,10"};
    for (int i = 0; i < 10; ++i)
        positions += "<p id=\"" + std::to_string(i + 1) + "\" coords=\"" + lines[i] + "\"/>";
    positions += "<p id=\"11\" coords=\"1,2,3,4,5,6,7,8,9,10,11,12,13,14,15\"/>";
    std::string drums;
    for (int r = 1; r <= 5; ++r)
        drums += "<d id=\"" + std::to_string(r) + "\" window=\"3\" symbols=\"1,2,3,4,5,6,7,8,9\"/>";
    std::string symbols;
    for (int s = 1; s <= 9; ++s)
        symbols += "<s id=\"" + std::to_string(s) + "\" name=\"s" + std::to_string(s) + "\"/>";
    return "<model><positions>" + positions + "</positions><groups>" + groups + "</groups><drums>" + drums +
           "</drums><symbols>" + symbols + "</symbols><coins>" + coins +
           "</coins><combinations><k id=\"1\" pay=\"5:0\" symbols=\"4:3\" positions=\"except:11\"/>" + combs +
           "</combinations><games>" + games + "</games></model>";
}

struct SlotServerClient : BVKitClient {
    std::shared_ptr<Recorder> rec = std::make_shared<Recorder>();
    int64_t balanceValue = 500000;

    SlotServerClient()
    {
        runtime.setResources(std::make_shared<Platform::BVResourceDir>(std::filesystem::path(BV_SOURCE_DIR) / "resources"));
        rec->create();
    }
    BVMSlotModelPtr model(const std::string& handle = "slots_kingocean")
    {
        auto m = std::make_shared<BVMSlotModel>(handle);
        m->m_balance = [this] { return balanceValue; };
        m->create();
        return m;
    }
    BVMSlotModelPtr shipped(const std::string& handle = "slots_kingocean")
    {
        auto m = model(handle);
        EXPECT_TRUE(m->init(BVData::bvDataFromResource("xml/slots/slots_kingocean_model")));
        return m;
    }
    BVMSlotModelPtr fromText(const std::string& xml, bool expectOk = true)
    {
        auto m = model();
        auto root = BVData::bvDataFromString(xml);
        EXPECT_TRUE(root) << xml;
        EXPECT_EQ(m->init(root), expectOk) << xml;
        return m;
    }
    // The server's offer for my seat: actions and, when given, the game node's attributes.
    void offer(const BVMSlotModelPtr& m, const std::string& actions, const std::string& game = "")
    {
        auto place = BVData::bvDataFromString("<place id=\"1\"><turn actions=\"" + actions + "\"/>" +
                                              (game.empty() ? "" : "<game " + game + "/>") + "</place>");
        m->eventSend(BVGameCentralizedSlot::eventTurnOffer, place);
    }
    // The server's turn result: the game node's win and the turn's inner text.
    void result(const BVMSlotModelPtr& m, int win, const std::string& turnInner)
    {
        auto place = BVData::bvDataFromString("<place id=\"1\"><game win=\"" + std::to_string(win) +
                                              "\" bet=\"10\"/><turn>" + turnInner + "</turn></place>");
        ASSERT_TRUE(place);
        m->eventSend(BVGameCentralizedSlot::eventTurnRecv, place);
    }
    static std::string window(const std::string& cells, const std::string& extra = "")
    {
        return "<window cells=\"" + cells + "\" " + extra + "/>";
    }
};

struct SlotServerFixture : ::testing::Test, SlotServerClient {};

} // namespace BV::Test::SlotServer
