#pragma once
// BVTablePassword: where a private table's password goes once the user types it: URL-encoded
// into the table model (the join request carries it from there), registered as a secret so
// that no log entry shows it, and kept in the protected credential store under the table's
// path, never in a file of the data folder. Main thread of one client.

#include <string>

namespace BV::Models {
class BVMTable;
}

namespace BV::Lobby {

class BVTablePassword {
public:
    // The entry's text, replaced at every change; an empty text clears the stored entry.
    static void set(Models::BVMTable& table, const std::string& entryText);
    // The credential entry of a table's password.
    static std::string storeName(const Models::BVMTable& table);
};

} // namespace BV::Lobby
