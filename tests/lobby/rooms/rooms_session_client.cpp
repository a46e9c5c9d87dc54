// The session tests' signed-in client, shared with the room screen tests rather than copied:
// one translation unit of this executable builds it.
#include "tests/session/test_session_fixture.cpp"
