#pragma once
// BVMMatch3Settings: the deployment's match-3 settings of one client, held in the client's
// runtime. The key constant that scrambles the script server's colour lists must equal that
// server's, so a deployment with a server of its own sets it here before the first round.

#include <memory>
#include <string>

namespace BV::Game::Match3 {

struct BVMMatch3Settings {
    // The script server's key constant as shipped: eight decimal digits.
    static constexpr const char* kCryptConstantDefault = "73019284";

    std::string cryptConstant = kCryptConstantDefault;

    // The settings of the client whose runtime is current (the shipped ones until set).
    static BVMMatch3Settings current();
    // Installs settings on the current runtime. A key that is not eight digits is refused and
    // logged; the shipped key stays.
    static void install(BVMMatch3Settings settings);
};

} // namespace BV::Game::Match3
