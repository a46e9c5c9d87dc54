#pragma once
// Small generated pictures on a peer, as the picture host serves them: avatars (by number, or
// a user's own photo), gifts and awards, and album photos; and the avatar upload's answer.

#include "tests/peer/BVPeer.h"

namespace BV::Test {

void servePictures(BVPeer& host);

} // namespace BV::Test
