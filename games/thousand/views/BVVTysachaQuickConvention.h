#pragma once
// BVVTysachaQuickConvention: the quick-play screen of Thousand: write-off, ace marriage and the
// write-off penalty, each a group of which both options may be on; the switched-on values are
// the model's quick-play filters and resolve to one table's rules. Both penalties switched on
// give the penalty only for the "shtraf" entry. Main thread only.

#include "game/conventions/BVVOptionsQuickConvention.h"

namespace BV::Game::Tysacha {

class BVVTysachaQuickConvention : public BVVOptionsQuickConvention {
public:
    static constexpr const char* templateName = "BVVTysachaQuickConvention";

    BVVTysachaQuickConvention() : BVVOptionsQuickConvention("BVVTysachaQuickConvention", screen()) {}

    static Platform::BVTemplatePtr registerTemplate() { return registerQuick<BVVTysachaQuickConvention>(); }
    static const BVQuickScreen& screen();

protected:
    BVMGameConventionPtr makeModel(const std::string& handle) override;
};

} // namespace BV::Game::Tysacha
