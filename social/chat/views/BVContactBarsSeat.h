#pragma once
// BVContactBarsSeat: what the bars of the calling client read of its contact module: whether
// it is open, the unread private and in-game messages and the received awards and gifts that
// wait, so the navigation bar shows its notice buttons. The entries read the module when the
// bar asks (it may be made, closed and made again); none open reads as nothing waiting.

namespace BV::Social {

class BVContactBarsSeat {
public:
    static void install();
};

} // namespace BV::Social
