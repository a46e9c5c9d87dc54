#pragma once
// BVAbstractSoundPlayer: the silent player the root uses when its scene has no sound object:
// every operation does nothing and the switch always reads on.

#include "ui/media/sound/ISounds.h"
#include "ui/view/BVVObject.h"

namespace BV::Views {

class BVAbstractSoundPlayer : public BVVObject, public ISounds {
public:
    BVAbstractSoundPlayer() : BVVObject("BVAbstractSoundPlayer") {}

    void soundSwitch(bool) override {}
    bool isOn() const override { return true; }

#define BV_SOUNDS_SILENT(op, family, clip, delayForm)                                                                 \
    void op(float, float) override {}                                                                                 \
    using ISounds::op;
    BV_SOUNDS_ONESHOTS(BV_SOUNDS_SILENT)
#undef BV_SOUNDS_SILENT

    void playTimeout(float, float) override {}
    using ISounds::playTimeout;
    void stopTimeout() override {}
    void playYahtzeeDices(float) override {}
    void stopYahtzeeDices() override {}
};

} // namespace BV::Views
