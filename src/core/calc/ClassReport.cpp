#include "calc/ClassReport.h"

#include "phonecodes/PhoneLabel.h"

#include <bit>

namespace tarnwick {
namespace {

// The pieces of the report's lines, each made once: the values' names and
// the phones' labels with the comma that follows them in a class's lines, and
// the head of a class's line in two pieces short enough to be copied at once.
class ReportPieces {
public:
    ReportPieces(const Tables& tables, const Calc& calc) {
        names_.Add({});
        sizes_.Add({});
        for (int k = 1; k <= calc.NumValues(); ++k) {
            const std::string name = calc.Value(k).Name + ',';
            names_.Add(name);
            sizes_.Add(std::to_string(k) + ": ");
            longest_ += name.size();
        }
        head_.Add("Novel of size ");
        std::size_t labels = 0;
        for (const std::string& label : PhoneLabels(tables)) {
            labels_.Add(label + ',');
            labels += label.size() + 1;
        }
        longest_ = std::max(longest_ + 128, labels + 2); // 128: the fixed texts, a size, a line end
    }

    // Value k's name followed by a comma.
    const ShortPieces& Names() const { return names_; }
    // "Novel of size ", and then size n as "n: ".
    const ShortPieces& Head() const { return head_; }
    const ShortPieces& Sizes() const { return sizes_; }
    // Phone p's label (p from 0) followed by a comma.
    const ShortPieces& Labels() const { return labels_; }
    // No line of the report is longer.
    std::size_t Longest() const { return longest_; }

private:
    ShortPieces names_;
    ShortPieces head_;
    ShortPieces sizes_;
    ShortPieces labels_;
    std::size_t longest_ = 0;
};

void PutMembers(BlockWriter& out, const ReportPieces& pieces, std::span<const Word> members) {
    out.StartLine();
    // Word by word rather than through SetBits: a report puts millions of labels.
    for (std::size_t w = 0; w < members.size(); ++w)
        for (Word bits = members[w]; bits != 0; bits &= bits - 1)
            out.Put(pieces.Labels(), w * 64 + static_cast<std::size_t>(std::countr_zero(bits)));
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
        out.StartLine();
        out.Put("Novel of size 1: ");
        out.Put(calc.Value(classes.Values(c)[0]).Name);
        out.EndLine();
        PutMembers(out, pieces, classes.Members(c));
    }
    PutLine(out, kRedundancyHeadLine);
    // The redundant values are the skippables met before any larger set.
    for (int s = 1; s <= calc.Skippables.Leading(); ++s) {
        PutLine(out, calc.Value(calc.Skippables.Added(s)).Name);
    }
    for (int c = singletons + 1; c <= classes.Count(); ++c) {
        const std::span<const int> values = classes.Values(c);
        out.StartLine();
        out.Put(pieces.Head(), 0);
        out.Put(pieces.Sizes(), values.size());
        for (const int k : values)
            out.Put(pieces.Names(), static_cast<std::size_t>(k));
        out.EndLine();
        PutMembers(out, pieces, classes.Members(c));
    }
    PutLine(out, ClassCountLine(classes.Count()));
    PutLine(out, SkippableCountLine(calc.NumSkippables()));
    out.Flush();
}

} // namespace tarnwick
