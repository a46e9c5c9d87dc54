#pragma once
// Placeholder: the silent sound player the root makes when the scene has no sound object.

#include "app/placeholders/ISounds.h"

namespace BV::Modules::Placeholder {

class BVAbstractSoundPlayer : public ISounds {
};

} // namespace BV::Modules::Placeholder
