// A result as bytes and back: Result::Bytes and Result::FromBytes. Numbers
// are written little-endian whatever the machine, so that bytes saved on one
// read back on any other.
#include "api/Result.h"

#include "base/FileError.h"

#include <cstdint>
#include <limits>
#include <span>
#include <string_view>

namespace tarnwick {
namespace {

// The bytes open with this, then the format's version: bytes of another
// version are refused rather than misread.
constexpr std::string_view kSavedResultMagic = "tarnwick result\n";
// Magic writes this after the magic text; ByteReader::Magic refuses bytes whose number differs,
// with the "another version" message.
constexpr std::uint32_t kSavedResultFormat = 1;

class ByteWriter {
public:
    void Magic() {
        bytes_ += kSavedResultMagic;
        Number(kSavedResultFormat);
    }
    // Writes the low width bytes, least significant first: 0x01020304 at width 4 gives 04 03 02
    // 01. Bits above width bytes are dropped.
    void Number(std::uint64_t value, int width) {
        for (int i = 0; i < width; ++i)
            bytes_ += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
    void Number(std::uint32_t value) { Number(value, 4); }
    // An int is written as its 32-bit pattern, so -1 becomes FF FF FF FF; ByteReader::Int casts
    // back through uint32_t to restore it.
    void Int(int value) { Number(static_cast<std::uint32_t>(value)); }
    // Every count and length takes 8 bytes, so each text or list costs at least 8 bytes; the
    // reader's least arguments rely on this.
    void Count(std::size_t count) { Number(static_cast<std::uint64_t>(count), 8); }
    void Word(tarnwick::Word word) { Number(word, 8); }
    void Text(std::string_view text) {
        Count(text.size());
        bytes_ += text;
    }
    // The count comes first, then each item through the callback; ByteReader::List mirrors this.
    template <typename T, typename Each> void List(const std::vector<T>& items, Each each) {
        Count(items.size());
        for (const T& item : items)
            each(item);
    }
    void Texts(const std::vector<std::string>& texts) {
        List(texts, [&](const std::string& text) { Text(text); });
    }
    void Ints(std::span<const int> values) {
        Count(values.size());
        for (const int value : values)
            Int(value);
    }
    void Words(std::span<const tarnwick::Word> words) {
        Count(words.size());
        for (const tarnwick::Word word : words)
            Word(word);
    }

    // Moves the bytes out, leaving the writer empty.
    std::string Take() { return std::move(bytes_); }

private:
    std::string bytes_;
};

class ByteReader {
public:
    explicit ByteReader(std::string_view bytes) : rest_(bytes) {}

    void Magic() {
        if (!rest_.starts_with(kSavedResultMagic))
            Fail();
        rest_.remove_prefix(kSavedResultMagic.size());
        if (Number(4) != kSavedResultFormat)
            throw FileError(ErrorKind::InvalidFileFormat, "", 0,
                            "the saved result was written by another version of the program");
    }
    // Fails rather than reading past the end when fewer than width bytes remain.
    std::uint64_t Number(int width) {
        if (rest_.size() < static_cast<std::size_t>(width))
            Fail();
        std::uint64_t value = 0;
        for (int i = 0; i < width; ++i)
            value |= std::uint64_t{static_cast<unsigned char>(rest_[static_cast<std::size_t>(i)])} << (8 * i);
        rest_.remove_prefix(static_cast<std::size_t>(width));
        return value;
    }
    int Int() { return static_cast<int>(static_cast<std::uint32_t>(Number(4))); }
    bool Flag() { return Number(1) != 0; }
    tarnwick::Word Word() { return Number(8); }
    // A count of items of at least `least` bytes each, no more than the bytes left can hold.
    std::size_t Count(std::size_t least = 1) {
        // With 100 bytes left and least 4, any count above 25 fails before a vector is sized, so a
        // corrupt count can't ask for a huge allocation; least must not be zero.
        const std::uint64_t count = Number(8);
        if (count > rest_.size() / least)
            Fail();
        return static_cast<std::size_t>(count);
    }
    std::string Text() {
        // A character is one byte, so Count with least 1 keeps size within the bytes left and
        // substr takes exactly size of them.
        const std::size_t size = Count();
        std::string text(rest_.substr(0, size));
        rest_.remove_prefix(size);
        return text;
    }
    // least is the fewest bytes one item was written with: 8 for a text or a word list (its count
    // alone), 4 for an int.
    template <typename T, typename Each> std::vector<T> List(Each each, std::size_t least = 1) {
        std::vector<T> items(Count(least));
        for (T& item : items)
            item = each();
        return items;
    }
    std::vector<std::string> Texts() {
        return List<std::string>([&] { return Text(); }, 8);
    }
    std::vector<int> Ints() {
        return List<int>([&] { return Int(); }, 4);
    }
    std::vector<tarnwick::Word> Words() {
        return List<tarnwick::Word>([&] { return Word(); }, 8);
    }
    // Trailing bytes after the last field mean the input is no saved result.
    void End() const {
        if (!rest_.empty())
            Fail();
    }

    [[noreturn]] static void Fail() {
        throw FileError(ErrorKind::InvalidFileFormat, "", 0, "is no saved result, or is cut short");
    }

private:
    std::string_view rest_;
};

// Fields are written in exactly the order ReadCalc reads them; only the leading skippables kept in
// memory are written in full, after the total and the kept count.
void WriteCalc(ByteWriter& out, const Calc& calc) {
    out.List(calc.Values, [&](const FeatureValue& value) {
        out.Text(value.Name);
        out.Int(value.Feature);
        out.Int(value.Sign);
        out.Number(value.Redundant ? 1 : 0, 1);
    });
    out.List(calc.ValueMatrix, [&](const std::vector<Word>& phones) { out.Words(phones); });
    out.Count(static_cast<std::size_t>(calc.NumClasses()));
    for (int c = 1; c <= calc.NumClasses(); ++c) {
        out.Ints(calc.Classes.Values(c));
        out.Words(calc.Classes.Members(c));
    }
    out.Count(static_cast<std::size_t>(calc.NumSkippables()));
    out.Count(static_cast<std::size_t>(calc.Skippables.Kept()));
    for (int s = 1; s <= calc.Skippables.Kept(); ++s) {
        out.Int(calc.Skippables.Base(s));
        out.Int(calc.Skippables.Added(s));
    }
}

// Classes must come in order of size and have a word of members per 64
// phones, as a search adds them; a value or a base past the tables would be
// read out of bounds later.
Calc ReadCalc(ByteReader& in, int phones) {
    Calc calc;
    calc.Values = in.List<FeatureValue>([&] {
        FeatureValue value;
        value.Name = in.Text();
        value.Feature = in.Int();
        value.Sign = in.Int();
        value.Redundant = in.Flag();
        return value;
    });
    // Each row starts with its own 8-byte count, hence least 8.
    calc.ValueMatrix = in.List<std::vector<Word>>([&] { return in.Words(); }, 8);
    // Each row must cover every phone: with a word per 64 phones, 70 phones need 2 words.
    const std::size_t words = WordsFor(static_cast<std::size_t>(phones));
    if (calc.ValueMatrix.size() != calc.Values.size())
        ByteReader::Fail();
    for (const std::vector<Word>& row : calc.ValueMatrix)
        if (row.size() != words)
            ByteReader::Fail();
    calc.Classes.Reset(phones);
    // A class takes at least 16 bytes, the 8-byte counts of its values and of its members.
    const std::size_t classes = in.Count(16);
    for (std::size_t c = 0; c < classes; ++c) {
        const std::vector<int> values = in.Ints();
        const std::vector<Word> members = in.Words();
        // A class may not have fewer values than the class before it; the first is always in
        // order.
        const bool ordered =
            calc.Classes.Count() == 0 || calc.Classes.Size(calc.Classes.Count()) <= static_cast<int>(values.size());
        for (const int k : values)
            if (k < 1 || k > calc.NumValues())
                ByteReader::Fail();
        if (!ordered || members.size() != words)
            ByteReader::Fail();
        calc.Classes.Add(values, members);
    }
    // The total is read as a raw number rather than a Count, because forgotten skippables have no
    // bytes and the total may exceed what is left.
    const std::uint64_t skippables = in.Number(8);
    const std::size_t kept = in.Count(8);
    // The total must also fit an int, as AddForgotten takes one.
    if (kept > skippables || skippables > std::uint64_t{std::numeric_limits<int>::max()})
        ByteReader::Fail();
    for (std::size_t s = 0; s < kept; ++s) {
        const int base = in.Int();
        const int added = in.Int();
        // A base may be 0 up to the class count; an added value must be a real value number from
        // 1.
        if (base < 0 || base > calc.NumClasses() || added < 1 || added > calc.NumValues())
            ByteReader::Fail();
        calc.Skippables.Add(base, added);
    }
    // A total of 1000 with 3 kept records 997 forgotten.
    calc.Skippables.AddForgotten(static_cast<int>(skippables - kept));
    return calc;
}

// What a result's tables must have in common with the chart it is read back against.
void WriteChartShape(ByteWriter& out, const Tables& chart) {
    out.Int(chart.NumSegments());
    out.Int(chart.NumDiacritics());
    out.Texts(chart.FeatureNames);
}

// A mismatch in segment count, diacritic count or feature names throws its own message rather than
// the generic Fail.
void CheckChartShape(ByteReader& in, const Tables& chart) {
    const int segments = in.Int();
    const int diacritics = in.Int();
    if (segments != chart.NumSegments() || diacritics != chart.NumDiacritics() || in.Texts() != chart.FeatureNames)
        throw FileError(ErrorKind::InvalidFileFormat, "", 0,
                        "the saved result was computed against another feature chart or diacritic table");
}

} // namespace

// The layout is the magic and version, the tables flag and shape, the computed flag, name, phones,
// unusable symbols, warnings, value names, pair counts, the search when computed, the packed
// codes, written symbols, file and folder; FromBytes reads the same order.
std::string Result::Bytes() const {
    ByteWriter out;
    out.Magic();
    // A result of an inventory that could not be read has no tables at all.
    out.Number(chart_ ? 1 : 0, 1);
    if (chart_)
        WriteChartShape(out, *chart_);
    out.Number(computed_ ? 1 : 0, 1);
    out.Text(name);
    out.List(phones, [&](const PhoneName& phone) {
        out.Text(phone.symbol);
        out.Text(phone.label);
    });
    out.List(unusable, [&](const UnusableSymbolReport& report) {
        out.Text(report.symbol);
        out.Text(report.explanation);
        out.Text(report.reason);
        out.Text(report.place.fileName);
        out.Int(report.place.line);
        out.Int(report.place.column);
    });
    out.List(warnings, [&](const Finding& finding) {
        out.Text(finding.file);
        out.Int(finding.line);
        out.Int(finding.column);
        out.Text(finding.message);
        // The severity is written as its enum number, which FromBytes checks against the Fatal to
        // Note range.
        out.Int(static_cast<int>(finding.severity));
    });
    out.Texts(valueNames);
    // n rows, each a label and then n pairs of shared and total counts, 8 bytes per pair.
    const int n = pairs.Size();
    out.Count(static_cast<std::size_t>(n));
    for (int i = 1; i <= n; ++i) {
        out.Text(pairs.Label(i));
        for (int j = 1; j <= n; ++j) {
            out.Int(pairs.Shared(i, j));
            out.Int(pairs.Total(i, j));
        }
    }
    if (computed_)
        WriteCalc(out, calc_);
    // A phone's code is its segment and diacritics, then zeros to the table's width: only those are kept.
    out.Count(inventory_.widths.size());
    std::size_t start = 0;
    for (std::size_t c = 0; c < inventory_.widths.size(); ++c) {
        const auto end = static_cast<std::size_t>(inventory_.ends[c]);
        out.Count(static_cast<std::size_t>(inventory_.widths[c]));
        // Only code c's kept slots, from the previous end to its own; trailing zeros were already
        // trimmed by PackedCodes::Of.
        out.Ints(std::span(inventory_.kept).subspan(start, end - start));
        start = end;
    }
    out.Texts(writtenSymbols_);
    out.Text(inventoryFile_);
    out.Text(inventoryDir_);
    return out.Take();
}

Result Result::FromBytes(std::string_view bytes, std::shared_ptr<const Tables> chart) {
    ByteReader in(bytes);
    in.Magic();
    const bool tables = in.Flag();
    // The shape is checked before anything else is read, so bytes from another chart fail with the
    // chart message.
    if (tables)
        CheckChartShape(in, *chart);
    Result result;
    result.computed_ = in.Flag();
    result.name = in.Text();
    // Brace initialisation evaluates left to right, so the symbol is read before the label; 16 is
    // two 8-byte text lengths.
    result.phones = in.List<PhoneName>([&] { return PhoneName{in.Text(), in.Text()}; }, 16);
    result.unusable = in.List<UnusableSymbolReport>([&] {
        UnusableSymbolReport report;
        report.symbol = in.Text();
        report.explanation = in.Text();
        report.reason = in.Text();
        report.place.fileName = in.Text();
        report.place.line = in.Int();
        report.place.column = in.Int();
        return report;
    });
    result.warnings = in.List<Finding>([&] {
        Finding finding;
        finding.file = in.Text();
        finding.line = in.Int();
        finding.column = in.Int();
        finding.message = in.Text();
        const int severity = in.Int();
        if (severity < static_cast<int>(Severity::Fatal) || severity > static_cast<int>(Severity::Note))
            ByteReader::Fail();
        finding.severity = static_cast<Severity>(severity);
        return finding;
    });
    result.valueNames = in.Texts();
    // Each row's label costs at least 8 bytes, which bounds n; the n × n pairs after it fail
    // through Int if cut short.
    const std::size_t n = in.Count(8);
    std::vector<std::string> labels;
    std::vector<int> shared, total;
    for (std::size_t i = 0; i < n; ++i) {
        labels.push_back(in.Text());
        for (std::size_t j = 0; j < n; ++j) {
            shared.push_back(in.Int());
            total.push_back(in.Int());
        }
    }
    // The counts go in row order, i and then j, as Bytes wrote them.
    result.pairs = PairMatrix(std::move(labels), std::move(shared), std::move(total));
    if (result.computed_) {
        result.calc_ = ReadCalc(in, static_cast<int>(result.phones.size()));
        // The pair matrix must be one row per phone, and Values holds one more entry than
        // valueNames, since From names values 1 to NumValues.
        if (n != result.phones.size() || result.valueNames.size() + 1 != result.calc_.Values.size())
            ByteReader::Fail();
    }
    // A code holds a segment slot and then one slot per diacritic.
    const auto widest = static_cast<std::uint64_t>(chart->NumDiacritics()) + 1;
    const std::vector<PhoneCode> codes = in.List<PhoneCode>(
        [&] {
            const std::uint64_t width = in.Number(8);
            PhoneCode code = in.Ints();
            // The width may not exceed that, nor may the kept slots exceed the width; width 4 with
            // {12, 3} is padded to {12, 3, 0, 0}.
            if (width > widest || code.size() > width)
                ByteReader::Fail();
            code.resize(static_cast<std::size_t>(width), 0);
            return code;
        },
        16);
    result.inventory_ = PackedCodes::Of(codes);
    result.writtenSymbols_ = in.Texts();
    result.inventoryFile_ = in.Text();
    result.inventoryDir_ = in.Text();
    in.End();
    // A computed result needs tables, and one more code than phones.
    if (result.computed_ && (!tables || codes.size() != result.phones.size() + 1))
        ByteReader::Fail();
    // Without tables chart_ stays null, and WithInventory then builds tables from the inventory
    // alone.
    if (tables)
        result.chart_ = std::move(chart);
    return result;
}

} // namespace tarnwick
