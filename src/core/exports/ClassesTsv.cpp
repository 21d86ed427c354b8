/*
 * Writes the class table: a header, then, for each class in ListClasses' order, one row per
 * member. Every row starts with the class's shared fields from RowHead and ends with the member's
 * symbol and label from PhoneNames.
 */
#include "exports/ClassesTsv.h"

#include "calc/ClassListing.h"
#include "exports/QuotedFields.h"
#include "phonecodes/PhoneNames.h"

namespace tarnwick {
namespace {

// "1	2	1	+voice -nasal	": a class's fields before its member.
std::string RowHead(const ClassEntry& entry) {
    // Values are joined by single spaces; a class without values gets an empty field.
    std::string values;
    for (std::size_t s = 0; s < entry.values.size(); ++s)
        values += (s == 0 ? "" : " ") + entry.values[s];
    return std::to_string(entry.number) + "\t" + std::to_string(entry.values.size()) + "\t" +
           std::to_string(entry.members.size()) + "\t" + TsvField(values) + "\t";
}

} // namespace

void WriteClassesTsv(const ExportSource& source, TextSink& out) {
    const std::vector<PhoneName> names = PhoneNames(source.tables);
    out.WriteText("class\tsize\tn_members\tfeature_values\tmember\tmember_label\n");
    for (const ClassEntry& entry : ListClasses(source.calc)) {
        const std::string head = RowHead(entry);
        // A class without members still gets one row, with empty member and label fields.
        if (entry.members.empty())
            out.WriteText(head + "\t\n");
        for (const int p : entry.members) {
            // Members are phone numbers from 1, so phone 1 is names[0].
            const PhoneName& name = names[static_cast<std::size_t>(p - 1)];
            out.WriteText(head + TsvField(name.symbol) + "\t" + TsvField(name.label) + "\n");
        }
    }
}

} // namespace tarnwick
