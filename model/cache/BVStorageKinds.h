#pragma once
// The per-kind facts of the request cache's user queues, shared by the entry points, the
// cycle and the reply handlers: data kind, events, request path and shape, log texts.

#include "model/cache/BVStorage.h"
#include "model/users/BVMUser.h"

#include <string>

namespace BV::Models {

struct BVStorageKind {
    BVStorage::Queue queue;
    int32_t data;                                    // the kind whose freshness answers at once
    std::string (BVMUser::*event)() const;           // the kind event
    const char* path;                                // request path
    const char* child;                               // "user" or "users"
    const char* own;                                 // the child's attribute with the own id
    bool game;                                       // writes game="0"
    const char* label;                               // trace label and failure log head
    void (BVStorage::*handler)(const Common::BVEventPtr&);
};

// The kind of a user queue; none for the queues of other objects.
const BVStorageKind* storageKind(BVStorage::Queue q);

} // namespace BV::Models
