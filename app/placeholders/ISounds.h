#pragma once
// Placeholder for the sound player interface until the media subsystem lands: on/off and
// state only; the real interface adds one play operation per named sound.

namespace BV::Modules::Placeholder {

class ISounds {
public:
    virtual ~ISounds() = default;
    virtual void on() {}
    virtual void off() {}
    virtual bool isOn() const { return false; }
};

} // namespace BV::Modules::Placeholder
