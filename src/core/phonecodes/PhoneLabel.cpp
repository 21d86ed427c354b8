/*
 * Rebuilds a phone's text from its code by starting with the base segment's name and appending the
 * symbol of each non-zero diacritic slot, then maps that over every phone of the inventory.
 */
#include "phonecodes/PhoneLabel.h"

namespace tarnwick {
namespace {

constexpr const char* kSubscript = "subscript";

const DiacriticRec& DiacriticAt(const Tables& tables, int index) {
    return tables.Diacritics.at(static_cast<std::size_t>(index));
}

} // namespace

std::string PhoneLabel(const Tables& tables, const PhoneCode& code) {
    // at() throws std::out_of_range when the base index lies outside SegmentNames.
    std::string label = tables.SegmentNames.at(static_cast<std::size_t>(code.at(0)));
    for (std::size_t d = 1; d < code.size(); ++d) {
        if (code[d] == 0)
            continue;
        const DiacriticRec& mark = DiacriticAt(tables, code[d]);
        // d > 1 keeps slot 0, which holds the base rather than a diacritic, out of the comparison
        // with the previous slot.
        if (d > 1 && mark.Kind == kSubscript && DiacriticAt(tables, code[d - 1]).Kind == kSubscript)
            label += ' ';
        label += mark.Symbol;
    }
    return label;
}

std::vector<std::string> PhoneLabels(const Tables& tables) {
    std::vector<std::string> labels;
    labels.reserve(static_cast<std::size_t>(tables.NumPhones()));
    for (int p = 1; p <= tables.NumPhones(); ++p)
        labels.push_back(PhoneLabel(tables, tables.Phone(p)));
    return labels;
}

} // namespace tarnwick
