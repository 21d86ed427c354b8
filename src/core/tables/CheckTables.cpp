/*
 * Checks the three input files a phone inventory is built from (the feature chart, the diacritic
 * table and the inventory) and returns findings with file, line and column. Each check reads
 * fields in order through a FieldCursor, which remembers the last field so that an early end can
 * be placed just after it. The chart and diacritic checks are classes whose Run reads the header
 * section and, only if that ended on its marker, the records. The diacritic check needs the
 * chart's Tables for its feature count. The inventory check needs complete Tables, since it
 * encodes each symbol and derives its bundle to find repeats.
 */
#include "CheckTables.h"

#include "LoadDiacritics.h"
#include "LoadFeatures.h"
#include "LoadInventory.h"
#include "TextCodec.h"
#include "phonecodes/EncodePhone.h"
#include "phonecodes/PhoneFeatures.h"

#include <map>
#include <optional>
#include <unordered_map>

namespace tarnwick {
namespace {

struct Field {
    std::string text;
    int line = 0;
    int column = 0;
};

std::string AtLine(const Field& field) {
    return "line " + std::to_string(field.line);
}

// "value '1'", or "empty value" for a field with nothing in it.
std::string ValueText(const std::string& kind, const std::string& text) {
    return text.empty() ? "empty " + kind : kind + " " + QuotedForMessage(text);
}

// Reads fields with their places; records findings against them, and against
// the place where the file ends when it ends too soon.
class FieldCursor {
public:
    explicit FieldCursor(InputFile& file) : file_(file) {}

    // The next field, or nothing when the file has ended.
    std::optional<Field> Next() {
        // Returning before ReadField leaves last_ at the previous field, which ReportEndBefore
        // places the end after.
        if (file_.AtEndOfFile())
            return std::nullopt;
        std::string text = file_.ReadField();
        // Kept in last_ for ReportEndBefore; the caller gets its own copy.
        last_ = {std::move(text), file_.FieldLine(), file_.FieldColumn()};
        return last_;
    }

    void Report(const Field& field, std::string message, Severity severity = Severity::Problem) {
        findings_.push_back({file_.DisplayName(), field.line, field.column, std::move(message), severity});
    }

    // Reports that the file ends before `expected`, at the place just after its last field.
    void ReportEndBefore(const std::string& expected) {
        Field end{{}, 1, 1};
        if (last_.line > 0 && file_.Line() > last_.line)
            end.line = file_.Line();
        else if (last_.line > 0)
            end = {{}, last_.line, last_.column + static_cast<int>(CharacterCount(last_.text))};
        Report(end, "the file ends before " + expected);
    }

    // Moves the findings out; call it once, after the last Report.
    std::vector<Finding> TakeFindings() { return std::move(findings_); }

private:
    InputFile& file_;
    Field last_;
    std::vector<Finding> findings_;
};

// ---- the feature chart

struct Segment {
    Field symbol;
    std::vector<int> values; // slots 0..NumFeatures(), 0 where nothing was stored
};

// Only the exact tokens count: "+1", " +" or a minus-sign look-alike give nullopt, which the
// caller reports.
std::optional<int> ChartValue(const std::string& token) {
    if (token == "+")
        return 1;
    if (token == "-")
        return -1;
    if (token == "0")
        return 0;
    return std::nullopt;
}

class ChartCheck {
public:
    explicit ChartCheck(InputFile& file) : fields_(file) {}

    std::vector<Finding> Run() {
        // Segments are read only when the names section ended on its marker, since the record
        // length depends on the full name list. Bundles are compared either way, on whatever
        // segments were stored, none if the names failed.
        if (ReadNames())
            ReadSegments();
        CompareBundles();
        return fields_.TakeFindings();
    }

private:
    bool ReadNames() {
        for (;;) {
            const std::optional<Field> name = fields_.Next();
            if (!name) {
                fields_.ReportEndBefore(kEndOfFeatures);
                return false;
            }
            // The marker is tested before emptiness and repeats, so it never becomes a name.
            if (name->text == kEndOfFeatures)
                return true;
            if (name->text.empty())
                fields_.Report(*name, "empty feature name (a blank line or an empty field)");
            else if (const auto first = nameAt_.find(name->text); first != nameAt_.end())
                fields_.Report(*name, "feature name " + QuotedForMessage(name->text) + " repeats the one on " +
                                          AtLine(names_[first->second]));
            // Every name, empty or repeated, is still pushed, so names_ keeps one entry per chart
            // column and record lengths stay right. emplace keeps a repeated name's first
            // position, so every later repeat points back to the first.
            nameAt_.emplace(name->text, names_.size());
            names_.push_back(*name);
        }
    }

    void ReadSegments() {
        for (;;) {
            const std::optional<Field> symbol = fields_.Next();
            if (!symbol) {
                fields_.ReportEndBefore(kEndOfSegments);
                return;
            }
            if (symbol->text == kEndOfSegments)
                return;
            // Stops at the first record cut short, whose end ReadRecord has already reported.
            if (!ReadRecord(*symbol))
                return;
        }
    }

    // The rest of a segment's record; false when the file ends inside it.
    bool ReadRecord(const Field& symbol) {
        // Checked before this segment is stored, so a repeat is compared only with earlier
        // segments.
        const bool symbolUsable = CheckSymbol(symbol);
        Segment segment{symbol, std::vector<int>(names_.size() + 1, 0)};
        const std::string complete = "the record of segment " + QuotedForMessage(symbol.text) + " is complete";
        // With 3 features, a record has 5 fields after its symbol: i = 1 is the description, i =
        // 2..4 are the values of features 1..3, and i = 5 is read and skipped.
        const std::size_t fieldsLeft = names_.size() + 2; // description, values, last field
        for (std::size_t i = 1; i <= fieldsLeft; ++i) {
            const std::optional<Field> field = fields_.Next();
            if (!field) {
                fields_.ReportEndBefore(complete);
                return false;
            }
            if (i > names_.size() + 1 || i == 1)
                continue; // read and not used
            // Field i holds feature i - 1, stored at values[i - 1]. Its name is names_[i - 2]
            // because names_ is 0-based. A bad token leaves that slot 0.
            if (const std::optional<int> value = ChartValue(field->text))
                segment.values[i - 1] = *value;
            else
                fields_.Report(*field, ValueText("value", field->text) + " for feature " +
                                           QuotedForMessage(names_[i - 2].text) + " of segment " +
                                           QuotedForMessage(symbol.text) + " stores nothing (write +, - or 0)");
        }
        // Only usable symbols are stored, so an empty or repeated symbol's bundle stays out of
        // CompareBundles and lookups keep finding the first.
        if (symbolUsable) {
            segmentAt_.emplace(symbol.text, segments_.size());
            segments_.push_back(segment);
        }
        return true;
    }

    // False when the symbol is empty or repeats an earlier one.
    bool CheckSymbol(const Field& symbol) {
        if (symbol.text.empty())
            fields_.Report(symbol, "empty segment symbol (a blank line or an empty field)");
        else if (const Segment* first = EarlierSegment(symbol.text))
            fields_.Report(symbol, "segment symbol " + QuotedForMessage(symbol.text) + " repeats the one on " +
                                       AtLine(first->symbol) + "; phones only ever use the first");
        else
            return true;
        return false;
    }

    // The map holds indices rather than pointers, which stay valid as segments_ grows and
    // reallocates.
    const Segment* EarlierSegment(const std::string& symbol) const {
        const auto found = segmentAt_.find(symbol);
        return found == segmentAt_.end() ? nullptr : &segments_[found->second];
    }

    void CompareBundles() {
        // Keyed by the whole values vector, so two segments match only when every feature agrees.
        // Later ones are reported against the first in chart order, as a Note rather than a
        // Problem.
        std::map<std::vector<int>, const Segment*> firstWith;
        for (const Segment& segment : segments_) {
            const auto [entry, isNew] = firstWith.emplace(segment.values, &segment);
            if (!isNew)
                fields_.Report(segment.symbol,
                               "segment " + QuotedForMessage(segment.symbol.text) + " has the same feature bundle as " +
                                   QuotedForMessage(entry->second->symbol.text) + " (" + AtLine(entry->second->symbol) +
                                   ")",
                               Severity::Note);
        }
    }

    FieldCursor fields_;
    std::vector<Field> names_;
    std::vector<Segment> segments_; // non-empty symbols, each once, with complete records
    // Where each name and symbol first stood, so that a chart of many thousand
    // features or segments is checked in one pass.
    std::unordered_map<std::string, std::size_t> nameAt_;
    std::unordered_map<std::string, std::size_t> segmentAt_;
};

// ---- the diacritic table

bool IsDiacriticValue(const std::string& token) {
    // Besides the chart's three tokens, a diacritic value may be None.
    return token == "None" || token == "+" || token == "-" || token == "0";
}

class DiacriticCheck {
public:
    DiacriticCheck(InputFile& file, const Tables& chart) : fields_(file), chart_(chart) {}

    std::vector<Finding> Run() {
        // Effect blocks are read only after the requirements ended on their marker, since they are
        // matched to marks_ by position.
        if (ReadRequirements())
            ReadEffects();
        return fields_.TakeFindings();
    }

private:
    struct Mark {
        std::string name;
        Field symbol;
    };

    bool ReadRequirements() {
        for (;;) {
            const std::optional<Field> name = fields_.Next();
            if (!name) {
                fields_.ReportEndBefore(kEndOfRequirements);
                return false;
            }
            if (name->text == kEndOfRequirements)
                return true;
            // The first record cut short ends the whole check; no effects are read after it.
            if (!ReadRecord(name->text))
                return false;
        }
    }

    bool ReadRecord(const std::string& name) {
        const std::string complete = "the record of diacritic " + QuotedForMessage(name) + " is complete";
        const std::optional<Field> symbol = fields_.Next();
        // If the symbol is missing, the short-circuit skips the second Next. The placement word is
        // read but not checked.
        if (!symbol || !fields_.Next()) { // the symbol, then the placement word
            fields_.ReportEndBefore(complete);
            return false;
        }
        const Mark mark{name, *symbol};
        CheckSymbol(mark);
        // Every mark is kept, even one whose symbol was reported, so marks_ lines up with the
        // effect blocks that follow in the same order.
        marks_.push_back(mark);
        return ReadValues("requirement", mark, complete);
    }

    void ReadEffects() {
        // One effect block per requirement record, in the same order; any fields after the last
        // block are not read.
        for (std::size_t d = 0; d < marks_.size(); ++d) {
            const std::string complete = "the effect block of diacritic " + std::to_string(d + 1) + " (" +
                                         QuotedForMessage(marks_[d].name) + ") is complete";
            if (!ReadValues("effect", marks_[d], complete))
                return;
        }
    }

    // One value per feature; false when the file ends first.
    bool ReadValues(const std::string& kind, const Mark& mark, const std::string& complete) {
        // The count comes from the chart, not this file: each block has exactly NumFeatures()
        // values, and FeatureNames is indexed from 1.
        for (int f = 1; f <= chart_.NumFeatures(); ++f) {
            const std::optional<Field> value = fields_.Next();
            if (!value) {
                fields_.ReportEndBefore(complete);
                return false;
            }
            if (!IsDiacriticValue(value->text))
                fields_.Report(*value, ValueText(kind + " value", value->text) + " for feature " +
                                           QuotedForMessage(chart_.FeatureNames[static_cast<std::size_t>(f)]) +
                                           " of diacritic " + QuotedForMessage(mark.name) +
                                           " stores nothing (write None, +, - or 0)");
        }
        return true;
    }

    // A phone symbol is matched one character at a time against the symbols in
    // table order, so only a first one-character symbol can ever match.
    void CheckSymbol(const Mark& mark) {
        // Counted in characters, not bytes, so a one-character symbol of several UTF-8 bytes
        // passes.
        const std::size_t length = CharacterCount(mark.symbol.text);
        const std::string whose = " of diacritic " + QuotedForMessage(mark.name);
        if (length == 0)
            fields_.Report(mark.symbol, "empty symbol" + whose + " can never match");
        else if (length > 1)
            fields_.Report(mark.symbol, "symbol " + QuotedForMessage(mark.symbol.text) + whose + " is " +
                                            std::to_string(length) +
                                            " characters and can never match (a diacritic symbol is one character)");
        else if (const Mark* first = EarlierMark(mark.symbol.text))
            fields_.Report(mark.symbol, "symbol " + QuotedForMessage(mark.symbol.text) + whose + " repeats that of " +
                                            QuotedForMessage(first->name) + " (" + AtLine(first->symbol) +
                                            ") and can never match");
    }

    // A linear search over marks_. The current mark is pushed only after CheckSymbol, so it never
    // finds itself.
    const Mark* EarlierMark(const std::string& symbol) const {
        for (const Mark& mark : marks_)
            if (mark.symbol.text == symbol)
                return &mark;
        return nullptr;
    }

    FieldCursor fields_;
    const Tables& chart_;
    std::vector<Mark> marks_;
};

// ---- the inventory

} // namespace

std::vector<Finding> CheckFeatureChart(InputFile& file) {
    return ChartCheck(file).Run();
}

std::vector<Finding> CheckDiacriticTable(InputFile& file, const Tables& chart) {
    return DiacriticCheck(file, chart).Run();
}

std::vector<Finding> CheckInventory(const Tables& tables, InputFile& file) {
    FieldCursor fields(file);
    // byCode finds one phone written twice, for instance as precomposed and decomposed spellings
    // that encode alike. byBundle finds different phones that end with equal features.
    std::map<PhoneCode, Field> byCode;
    std::map<std::vector<int>, Field> byBundle;
    // Sized for the base plus one slot per diacritic, matching the fields EncodeSymbol writes, and
    // reused for every phone.
    PhoneCode code(static_cast<std::size_t>(tables.NumDiacritics()) + 1, 0);
    std::vector<int> features;
    // Ends at kEndOfPhones or at the end of the file, with no finding if the marker is missing.
    for (std::optional<Field> field = fields.Next(); field && field->text != kEndOfPhones; field = fields.Next()) {
        if (IsLayoutMarker(field->text))
            continue;
        // EncodeSymbol rather than EncodePhone, so no window is shown; an unusable symbol becomes
        // a finding and is skipped.
        const Encoding encoding = EncodeSymbol(tables, field->text);
        if (encoding.Problem != SymbolProblem::None) {
            fields.Report(*field, "symbol " + QuotedForMessage(field->text) +
                                      " can't be used: " + ProblemText(encoding.Problem, encoding.Offending));
            continue;
        }
        ParsePhoneCode(code, encoding.CodeText);
        // Reset for each phone because features is reused and PhoneFeatures only overwrites slots.
        features.assign(static_cast<std::size_t>(tables.NumFeatures()) + 1, 0);
        PhoneFeatures(tables, code, features);
        const std::string phone = "phone " + QuotedForMessage(field->text);
        // A phone listed twice is reported only as a repeat. The else-if keeps it out of the
        // bundle check, where its first listing already stands.
        if (const auto [same, isNew] = byCode.emplace(code, *field); !isNew)
            fields.Report(*field, phone + " is listed twice (first on " + AtLine(same->second) + ")");
        else if (const auto [alike, isNewBundle] = byBundle.emplace(features, *field); !isNewBundle)
            fields.Report(*field, phone + " has the same feature bundle as " + QuotedForMessage(alike->second.text) +
                                      " (" + AtLine(alike->second) + "), so the two fall in every class together");
    }
    return fields.TakeFindings();
}

} // namespace tarnwick
