/*
 * Walks the inventory once, rebuilding each phone's label from its code and pairing it with the
 * spelling the tables stored.
 */
#include "phonecodes/PhoneNames.h"

#include "phonecodes/PhoneLabel.h"

namespace tarnwick {

std::vector<PhoneName> PhoneNames(const Tables& tables) {
    std::vector<PhoneName> names;
    names.reserve(static_cast<std::size_t>(tables.NumPhones()));
    for (int p = 1; p <= tables.NumPhones(); ++p) {
        std::string label = PhoneLabel(tables, tables.Phone(p));
        const std::string& written = tables.WrittenSymbol(p);
        // Braced elements initialise in order, so symbol copies label before label is moved.
        names.push_back({written.empty() ? label : written, std::move(label)});
    }
    return names;
}

} // namespace tarnwick
