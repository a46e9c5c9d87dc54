#pragma once
// BVVUserCell: the base of every scroll-list cell that shows one user through a user badge;
// an item that is a user is shown in the badge, anything else leaves it unbound. Main thread.

#include "ui/view/BVVScrollCell.h"

#include <memory>

namespace BV::Social {

class BVVUser;

class BVVUserCell : public Views::BVVScrollCell {
public:
    BVVUserCell() : BVVScrollCell("BVVUserCell") {}
    explicit BVVUserCell(const char* className) : BVVScrollCell(className) {}

    void setItem(Common::BVObjectPtr item) override;
    void onRetire() override;

    std::shared_ptr<BVVUser> UserView;
};

} // namespace BV::Social
