// PhoneNames: how files meant for other programs name a phone — by its symbol
// as the inventory writes it, which is what a person's own tables hold — with
// the program's label beside it.
#pragma once

#include "base/Tables.h"

#include <string>
#include <vector>

namespace tarnwick {

struct PhoneName {
    std::string symbol; // as written in the inventory; the label for tables built without one
    std::string label;  // as the class report and the similarity table write it
};

// Every phone's names, in inventory order: element p - 1 is phone p's.
std::vector<PhoneName> PhoneNames(const Tables& tables);

} // namespace tarnwick
