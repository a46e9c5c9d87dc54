#pragma once
// A script machine's screen on the manual clock for the reel tests: built from its template
// (with corner reels when asked), shadow and expanding pictures for every symbol (and double
// ones for the corner reels), recorded one-shot sounds, its model read from a model file's text,
// and whole spins to a given window.

#include "tests/game/slots/kit/BVSlotKitFixture.h"

#include "core/BVData.h"
#include "core/BVEvent.h"
#include "game/slots/kit/BVES.h"
#include "game/slots/script/BVMSlotModel.h"
#include "game/slots/script/BVVSlotReelCorners.h"
#include "game/slots/script/BVWSlot.h"
#include "platform/files/BVResourceDir.h"
#include "platform/media/BVAudio.h"
#include "platform/scene/BVSprite.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace BV::Test::SlotKit {

// The text of a shipped model file, "resources/xml/slots/HANDLE_model.xml".
inline std::string slotModelText(const std::string& handle)
{
    std::ifstream in(std::string(BV_SOURCE_DIR) + "/resources/xml/slots/" + handle + "_model.xml");
    std::stringstream t;
    t << in.rdbuf();
    return t.str();
}

inline Platform::BVSpritePtr slotTestPicture(const std::string& name)
{
    return Platform::BVSprite::named(name, 100.0f, 200.0f);
}

struct SlotReelMachine : SlotKitFixture {
    using BVES = Game::Slots::BVES;
    using BVWSlot = Game::Slots::BVWSlot;

    Platform::BVNodePtr n;
    std::shared_ptr<BVWSlot> w;
    std::shared_ptr<Platform::BVRecordingAudioSource> main = std::make_shared<Platform::BVRecordingAudioSource>();

    void SetUp() override
    {
        useResources();
        BVWSlot::autoplayFlag() = false;
        BVWSlot::botFlag() = false;
        for (const char* e : {BVES::eStopping, BVES::eReelStop, BVES::eSpinStop, BVES::eReelSpeedIncrease})
            listener->hear(e);
    }
    void TearDown() override
    {
        if (n)
            n->destroy();
        tick(1);
    }
    // The machine `handle` on the model `text`; with `corners` its reels are corner reels with
    // double pictures (symbol `withoutDouble` has none).
    void openMachine(const std::string& handle, const std::string& text, bool corners, int32_t withoutDouble = 0)
    {
        n = BVWSlot::registerTemplate()->build();
        w = n->component<BVWSlot>();
        if (corners)
            Game::Slots::BVVSlotReelCorners::takeOver(*w);
        for (int32_t s = 1; s <= 9; ++s) {
            if (corners)
                w->m_symbolsDouble.push_back(s == withoutDouble ? nullptr : slotTestPicture("double_" + std::to_string(s)));
            w->m_symbolsShadow.push_back(slotTestPicture("shadow_" + std::to_string(s)));
            w->m_symbolsExpanding.push_back(slotTestPicture("expanding_" + std::to_string(s)));
        }
        w->m_soundOut.source = main;
        w->m_soundOut.clips["reel_bonus_stopping"] = Platform::BVAudioClip::make("reel_bonus_stopping", 1.0f);
        w->m_soundOut.clips["expanding"] = Platform::BVAudioClip::make("expanding", 0.2f);
        scene.root()->addChild(n);
        w->m_handle = handle;
        w->m_balance = [] { return int64_t{10000000}; };
        w->initTemplate(nullptr);
        ASSERT_TRUE(w->m_modelSlot->init(Common::BVData::bvDataFromString(text)));
        w->m_modelSlot->stateScriptSet("spin");
        tick(2);
        ASSERT_TRUE(w->m_modelSlot->isInit());
        ASSERT_EQ(w->m_reels.size(), 5u);
    }
    int32_t until(const std::function<bool()>& pred, double seconds = 10.0)
    {
        int32_t f = 0;
        while (!pred() && f < seconds * 50) {
            tick(1);
            ++f;
        }
        return f;
    }
    // A spin to `window`, up to the stop request.
    void spinToStopping(const std::vector<std::string>& window)
    {
        const size_t stops = listener->count(BVES::eStopping);
        w->spin();
        tick(5);
        auto r = w->m_modelSlot->spinResult(window);
        ASSERT_TRUE(r);
        w->m_modelSlot->winSet(r->win());
        w->m_modelSlot->eventSend(BVES::eSpinResult, r);
        tick(20);
        w->stop();
        until([&] { return listener->count(BVES::eStopping) > stops; });
        ASSERT_GT(listener->count(BVES::eStopping), stops);
    }
    // A whole spin to `window`; `after` frames run on past "/event/slot/spin/Stop" (by default
    // until the rows have their pictures for the next spin).
    void spinTo(const std::vector<std::string>& window, int32_t after = 25)
    {
        const size_t stops = listener->count(BVES::eSpinStop);
        spinToStopping(window);
        until([&] { return listener->count(BVES::eSpinStop) > stops; });
        ASSERT_GT(listener->count(BVES::eSpinStop), stops);
        tick(after);
    }
};

} // namespace BV::Test::SlotKit
