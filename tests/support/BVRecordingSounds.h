#pragma once
// A sound player that records what it is asked to play, and a game host that hands it to the
// game framework, so that a test can check a game's sounds with their delays and volumes.
// Install with BVRecordingSounds::install(); the default host comes back when it goes.

#include "game/framework/IBVGameHost.h"
#include "ui/media/sound/ISounds.h"

#include <memory>
#include <string>
#include <vector>

namespace BV::Test {

class BVRecordingSounds : public Views::ISounds {
public:
    struct Played {
        std::string name; // the operation, e.g. "playCardDeal"
        float delay = 0.0f;
        float volume = 0.0f;
    };

    std::vector<Played> played;
    bool on = true;

    void soundSwitch(bool isOn) override { on = isOn; }
    bool isOn() const override { return on; }

#define BV_RECORDING_SOUNDS_OP(op, family, clip, delayForm)                                                           \
    using Views::ISounds::op;                                                                                         \
    void op(float delay, float volume) override { played.push_back({#op, delay, volume}); }
    BV_SOUNDS_ONESHOTS(BV_RECORDING_SOUNDS_OP)
#undef BV_RECORDING_SOUNDS_OP

    using Views::ISounds::playTimeout;
    void playTimeout(float duration, float volume) override { played.push_back({"playTimeout", duration, volume}); }
    void stopTimeout() override { played.push_back({"stopTimeout", 0.0f, 0.0f}); }
    void playYahtzeeDices(float duration) override { played.push_back({"playYahtzeeDices", duration, 1.0f}); }
    void stopYahtzeeDices() override { played.push_back({"stopYahtzeeDices", 0.0f, 0.0f}); }

    // The names played so far, in order.
    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        for (const auto& p : played)
            out.push_back(p.name);
        return out;
    }

    // A recording player installed as the calling client's game host's sound player, until the
    // returned guard goes.
    struct Installed {
        std::shared_ptr<BVRecordingSounds> sounds = std::make_shared<BVRecordingSounds>();
        Installed()
        {
            auto host = std::make_shared<Host>();
            host->sounds_ = sounds;
            Game::IBVGameHost::install(host);
        }
        ~Installed() { Game::IBVGameHost::install(nullptr); }
        Installed(const Installed&) = delete;
        Installed& operator=(const Installed&) = delete;
        BVRecordingSounds* operator->() const { return sounds.get(); }
    };

private:
    struct Host : Game::IBVGameHost {
        std::shared_ptr<Views::ISounds> sounds_;
        std::shared_ptr<Views::ISounds> sounds() const override { return sounds_; }
    };
};

} // namespace BV::Test
