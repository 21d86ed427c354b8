#include "calc/ClassReport.h"

#include "calc/SetBits.h"
#include "phonecodes/PhoneLabel.h"

namespace tarnwick {
namespace {

// The pieces of the report's lines, each made once: the values' names and
// the phones' labels with the comma that follows them in a class's lines.
class ReportPieces {
public:
    ReportPieces(const Tables& tables, const Calc& calc) {
        names_.resize(static_cast<std::size_t>(calc.NumValues()) + 1);
        for (int k = 1; k <= calc.NumValues(); ++k) {
            names_[static_cast<std::size_t>(k)] = calc.Value(k).Name + ',';
            longest_ += names_[static_cast<std::size_t>(k)].size();
        }
        labels_ = PhoneLabels(tables);
        std::size_t labels = 0;
        for (std::string& label : labels_) {
            label += ',';
            labels += label.size();
        }
        longest_ = std::max(longest_ + 128, labels + 2); // 128: the fixed texts, a size, a line end
    }

    // A value's name followed by a comma.
    std::string_view Name(int k) const { return names_[static_cast<std::size_t>(k)]; }
    std::string_view Label(std::size_t p) const { return labels_[p]; }
    // No line of the report is longer.
    std::size_t Longest() const { return longest_; }

private:
    std::vector<std::string> names_;
    std::vector<std::string> labels_;
    std::size_t longest_ = 0;
};

void PutMembers(BlockWriter& out, const ReportPieces& pieces, std::span<const Word> members) {
    out.StartLine();
    for (const std::size_t p : SetBits(members))
        out.Put(pieces.Label(p));
    out.EndLine();
}

void PutLine(BlockWriter& out, std::string_view line) {
    out.StartLine();
    out.Put(line);
    out.EndLine();
}

} // namespace

std::string ClassCountLine(long long numClasses) {
    return "# of distinct subsets: " + std::to_string(numClasses);
}

std::string SkippableCountLine(long long numSkippables) {
    return "# of skippables found: " + std::to_string(numSkippables);
}

void WriteClassReport(const Tables& tables, const Calc& calc, TextSink& sink) {
    const ReportPieces pieces(tables, calc);
    BlockWriter out(sink, pieces.Longest());
    const ClassTable& classes = calc.Classes;
    const int singletons = classes.CountOfSize(1);
    for (int c = 1; c <= singletons; ++c) {
        const std::string_view name = pieces.Name(classes.Values(c)[0]);
        out.StartLine();
        out.Put("Novel of size 1: ");
        out.Put(name.substr(0, name.size() - 1));
        out.EndLine();
        PutMembers(out, pieces, classes.Members(c));
    }
    PutLine(out, kRedundancyHeadLine);
    // The redundant values are the skippables met before any larger set.
    for (int s = 1; s <= calc.NumSkippables() && calc.Skippables.Base(s) == 0; ++s) {
        const std::string_view name = pieces.Name(calc.Skippables.Added(s));
        PutLine(out, name.substr(0, name.size() - 1));
    }
    std::string head;
    for (int c = singletons + 1; c <= classes.Count(); ++c) {
        const std::span<const int> values = classes.Values(c);
        if (c == singletons + 1 || classes.Size(c) != classes.Size(c - 1))
            head = "Novel of size " + std::to_string(values.size()) + ": ";
        out.StartLine();
        out.Put(head);
        for (const int k : values)
            out.Put(pieces.Name(k));
        out.EndLine();
        PutMembers(out, pieces, classes.Members(c));
    }
    PutLine(out, ClassCountLine(classes.Count()));
    PutLine(out, SkippableCountLine(calc.NumSkippables()));
    out.Flush();
}

} // namespace tarnwick
