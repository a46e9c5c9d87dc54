#pragma once
// The service types the application creates and owns. Services whose own subsystem has not
// landed yet are placeholders (app/placeholders) that only take part in creation, update and
// destruction; each alias moves to the real class when its subsystem arrives.

namespace BV::Models {
class BVStorage;
}
namespace BV::Views {
class BVAssetStorage;
class ISounds;
class BVVModalManager;
class BVVNavigator;
} // namespace BV::Views

namespace BV::Social {
class BVContact;
}

namespace BV::Modules {

class BVSession;
class BVSocial;
class BVTracker;

namespace News {
class BVNews;
} // namespace News
namespace Bank {
class BVBank;
} // namespace Bank

struct BVApplicationServices {
    using Session = BVSession;
    using Storage = Models::BVStorage;
    using Contact = Social::BVContact;
    using Bank = ::BV::Modules::Bank::BVBank;
    using News = News::BVNews;
    using ModalManager = Views::BVVModalManager;
    using Navigator = Views::BVVNavigator;
    using AssetStorage = Views::BVAssetStorage;
    using Social = BVSocial;
    using Tracker = BVTracker;
    using Sounds = Views::ISounds;
};

} // namespace BV::Modules
