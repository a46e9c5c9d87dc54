#pragma once
// Placeholder for the sound player component of the root's sound object until the media
// subsystem lands: created with the build-target name, it loads nothing and plays nothing.

#include "app/placeholders/ISounds.h"

#include "platform/scene/BVComponent.h"

#include <string>

namespace BV::Modules::Placeholder {

class BVVSoundPlayer : public Platform::BVComponent, public ISounds {
public:
    BVVSoundPlayer() : BVComponent("BVVSoundPlayer") {}

    void create(const std::string& context)
    {
        m_context = context;
        m_created = true;
    }
    bool isCreated() const { return m_created; }
    const std::string& context() const { return m_context; }

private:
    std::string m_context;
    bool m_created = false;
};

} // namespace BV::Modules::Placeholder
