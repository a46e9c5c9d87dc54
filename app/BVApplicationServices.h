#pragma once
// The service types the application creates and owns. Services whose own subsystem has not
// landed yet are placeholders (app/placeholders) that only take part in creation, update and
// destruction; each alias moves to the real class when its subsystem arrives.

namespace BV::Views {
class BVVModalManager;
class BVVNavigator;
} // namespace BV::Views

namespace BV::Modules {

class BVSession;
class BVSocial;
class BVTracker;

namespace Placeholder {
class BVStorage;
class BVContact;
class BVBank;
class BVNews;
class BVAssetStorage;
class ISounds;
} // namespace Placeholder

struct BVApplicationServices {
    using Session = BVSession;
    using Storage = Placeholder::BVStorage;
    using Contact = Placeholder::BVContact;
    using Bank = Placeholder::BVBank;
    using News = Placeholder::BVNews;
    using ModalManager = Views::BVVModalManager;
    using Navigator = Views::BVVNavigator;
    using AssetStorage = Placeholder::BVAssetStorage;
    using Social = BVSocial;
    using Tracker = BVTracker;
    using Sounds = Placeholder::ISounds;
};

} // namespace BV::Modules
