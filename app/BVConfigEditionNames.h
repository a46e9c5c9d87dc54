#pragma once
// The names of the editions the edition table knows, in the table's order (for messages that
// list them).

#include <string>
#include <vector>

namespace BV::Config {

std::vector<std::string> editionNames();

} // namespace BV::Config
