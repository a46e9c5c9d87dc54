#pragma once
// The condition script of a BVStateMachine2 path as text: steps separated by ";", parallel
// conditions by ",", each entry `name+attempts:timeout.delay1*delay2`. The machine reads a
// script into its conditions in BVStateMachine2Script.cpp.

#include <string>
#include <vector>

namespace BV::Common {

// The pieces of `text` between the separators; empty pieces are kept, so a caller can
// refuse an empty step or entry.
std::vector<std::string> scriptSplit(const std::string& text, char sep);

} // namespace BV::Common
