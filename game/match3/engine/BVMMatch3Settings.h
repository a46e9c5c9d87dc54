#pragma once
// BVMMatch3Settings: the deployment's match-3 settings of one client, held in the client's
// runtime. The key constant that scrambles the script server's colour lists must equal that
// server's: a deployment with a server of its own ships the resource "xml/match3",
//   <match3 key="12345678"/>
// or the host installs the settings before the first round; without either the shipped key
// serves.

#include <memory>
#include <string>

namespace BV::Game::Match3 {

struct BVMMatch3Settings {
    // The script server's key constant as shipped: eight decimal digits.
    static constexpr const char* kCryptConstantDefault = "73019284";

    std::string cryptConstant = kCryptConstantDefault;

    static constexpr const char* resource = "xml/match3";

    // The settings of the client whose runtime is current: the installed ones, else the
    // deployment's resource (read once), else the shipped ones.
    static BVMMatch3Settings current();
    // Installs settings on the current runtime. A key that is not eight digits is refused and
    // logged; the shipped key stays.
    static void install(BVMMatch3Settings settings);
};

} // namespace BV::Game::Match3
