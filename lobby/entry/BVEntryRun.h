#pragma once
// What the entry road remembers for one run of the application: a splash has already handed
// over, and the entry screen has already moved on to the last account by itself. A full
// restart inside the same process keeps both (one per client: a slot of its runtime).

namespace BV::Lobby {

struct BVEntryRun {
    bool animPassed = false;
    bool started = false;
    static BVEntryRun& current();
};

} // namespace BV::Lobby
