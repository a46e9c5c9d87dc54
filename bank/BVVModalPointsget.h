#pragma once
// BVVModalPointsget: the points-get modal, whose whole content is its template (the balance
// label and a close button); it has no operations of its own.

#include "ui/modals/BVVModal.h"

namespace BV::Modules::Bank {

class BVVModalPointsget : public Views::BVVModal {
public:
    static constexpr const char* ClassName = "BVVModalPointsget";
    BVVModalPointsget() : BVVModal(ClassName) {}
};

} // namespace BV::Modules::Bank
