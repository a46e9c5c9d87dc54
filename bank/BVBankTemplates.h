#pragma once
// BVBankTemplates: the view templates of the bank: the bank screen (a scrolling grid of offer
// cells under the navigation bar), the bank modal of the games, one template per cell kind,
// and the balance label and points-get modal. Every part is anchored to its parent or placed by
// a group, sized in the style table's units. fill() registers them with the template library
// and puts the screen and the modals in the prefab storage, keeping what the client holds.

namespace BV::Views {
class BVVPrefabStorage;
}

namespace BV::Modules::Bank {

class BVBankTemplates {
public:
    static void fill(Views::BVVPrefabStorage& storage);
};

} // namespace BV::Modules::Bank
