#include "exports/ClassesTsv.h"

#include "calc/ClassListing.h"
#include "phonecodes/PhoneLabel.h"

namespace tarnwick {
namespace {

// "1	2	+voice -nasal	": a class's fields before its member.
std::string RowHead(const ClassEntry& entry) {
    std::string head = std::to_string(entry.number) + "\t" + std::to_string(entry.size) + "\t";
    for (std::size_t s = 0; s < entry.specs.size(); ++s)
        head += (s == 0 ? "" : " ") + entry.specs[s];
    return head + "\t";
}

} // namespace

void WriteClassesTsv(const ExportSource& source, TextSink& out) {
    const std::vector<std::string> labels = PhoneLabels(source.tables);
    out.WriteText("class\tsize\tfeature_values\tmember\n");
    for (const ClassEntry& entry : ListClasses(source.calc)) {
        const std::string head = RowHead(entry);
        if (entry.members.empty())
            out.WriteText(head + "\n");
        for (const int p : entry.members)
            out.WriteText(head + labels[static_cast<std::size_t>(p)] + "\n");
    }
}

} // namespace tarnwick
