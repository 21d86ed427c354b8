/*
 * Checks the three table files and returns findings instead of throwing. Each check reads a file's
 * records once through the shared format readers. It then walks those records, adding one Finding
 * with file, line and column per problem. ChartCheck reports empty or repeated names and symbols,
 * values that store nothing, and segments with the same bundle. DiacriticCheck first tests whether
 * the table fits the chart, then checks symbols and values. InventoryCheck encodes each symbol
 * against the loaded tables and reports repeats, both by phone code and by feature bundle. The
 * LintAndRead functions store the very records they checked, so a file is read only once.
 */
#include "tables/TableLint.h"

#include "phonecodes/EncodePhone.h"
#include "phonecodes/PhoneFeatures.h"
#include "phonecodes/SymbolHints.h"
#include "tables/InventoryFormat.h"
#include "tables/LoadDiacritics.h"
#include "tables/LoadFeatures.h"
#include "text/TextCodec.h"

#include <map>
#include <unordered_map>

namespace tarnwick {

// Note breaks out to the return after the switch, so any value outside the three cases also reads
// "note".
const char* SeverityName(Severity severity) {
    switch (severity) {
    case Severity::Fatal:
        return "fatal";
    case Severity::Problem:
        return "problem";
    case Severity::Note:
        break;
    }
    return "note";
}

namespace {

// Gives the line only: repeats are pointed to by line, not column.
std::string AtLine(const Field& field) {
    return "line " + std::to_string(field.line);
}

// "value '1'", or "empty value" for a field with nothing in it.
std::string ValueText(const std::string& kind, const std::string& text) {
    // For example, kind "value" with text "" gives "empty value".
    return text.empty() ? "empty " + kind : kind + " " + QuotedForMessage(text);
}

// "value '−' for feature 'voice' of segment 'p' stores nothing (write '-':
// ...)": what a value field that stores nothing is, and what to write instead,
// a look-alike's fix where one fits, else the tokens (`tokens`) that store.
std::string StoresNothing(const std::string& kind, const std::string& text, const std::string& feature,
                          const std::string& owner, const std::string& tokens,
                          std::optional<int> (*valueOf)(const std::string&)) {
    // ValueHint is given a test for whether a written text stores a value. When it finds no
    // look-alike to suggest, the message lists the tokens that store instead.
    const std::string hint =
        ValueHint(text, [valueOf](const std::string& written) { return valueOf(written).has_value(); });
    return ValueText(kind, text) + " for feature " + QuotedForMessage(feature) + " of " + owner + " stores nothing (" +
           (hint.empty() ? "write " + tokens : hint) + ")";
}

// The findings about one file, in the order they are found.
class Findings {
public:
    explicit Findings(std::string file) : file_(std::move(file)) {}

    // Most findings are problems; callers pass Note or Fatal where they differ.
    void Add(const Field& field, std::string message, Severity severity = Severity::Problem) {
        findings_.push_back({file_, field.line, field.column, std::move(message), severity});
    }

    // A cut-short file is always fatal and is placed where its reading stopped.
    void Add(const CutShort& cut) {
        findings_.push_back({file_, cut.line, cut.column, cut.Message(), Severity::Fatal});
    }

    // Moves the list out; each check calls it once, at the end of its run.
    std::vector<Finding> Take() { return std::move(findings_); }

private:
    std::string file_;
    std::vector<Finding> findings_;
};

// ---- the feature chart

void AddValuesStoringNothing(const FeatureChartRecords& chart, const SegmentRecord& segment, Findings& findings) {
    // chart.featureNames[f] names each value's feature, so a segment is taken to hold no more
    // values than there are feature names.
    for (std::size_t f = 0; f < segment.values.size(); ++f) {
        const Field& field = segment.values[f];
        if (!FeatureValueOf(field.text))
            findings.Add(field, StoresNothing("value", field.text, chart.featureNames[f].text,
                                              "segment " + QuotedForMessage(segment.symbol.text), FeatureValueTokens(),
                                              FeatureValueOf));
    }
}

class ChartCheck {
public:
    explicit ChartCheck(const FeatureChartRecords& chart) : chart_(chart), findings_(chart.fileName) {}

    // Names and segments are reported in file order, then the cut-short finding, then the bundle
    // notes. So the notes about identical bundles always come last.
    std::vector<Finding> Run() {
        for (const Field& name : chart_.featureNames)
            CheckName(name);
        for (const SegmentRecord& segment : chart_.segments)
            CheckSegment(segment);
        if (chart_.cutShort)
            findings_.Add(*chart_.cutShort);
        CompareBundles();
        return findings_.Take();
    }

private:
    // symbol points into chart_, which must outlive the check.
    struct Segment {
        const Field* symbol;
        std::vector<int> values; // slots 0..NumFeatures(), 0 where nothing was stored
    };

    void CheckName(const Field& name) {
        if (name.text.empty())
            findings_.Add(name, "empty feature name (a blank line or an empty field)");
        else if (const auto [first, isNew] = nameAt_.emplace(name.text, &name); !isNew)
            findings_.Add(name, "feature name " + QuotedForMessage(name.text) + " repeats the one on " +
                                    AtLine(*first->second));
    }

    void CheckSegment(const SegmentRecord& segment) {
        const bool symbolUsable = CheckSymbol(segment.symbol);
        AddValuesStoringNothing(chart_, segment, findings_);
        Segment entry{&segment.symbol, std::vector<int>(chart_.featureNames.size() + 1, 0)};
        for (std::size_t f = 0; f < segment.values.size(); ++f)
            entry.values[f + 1] = FeatureValueOf(segment.values[f].text).value_or(0);
        // Only segments whose symbol is usable and whose record is complete are recorded. An
        // incomplete record thus takes part in no repeat or bundle comparison.
        if (symbolUsable && segment.complete) {
            segmentAt_.emplace(segment.symbol.text, segments_.size());
            segments_.push_back(std::move(entry));
        }
    }

    // False when the symbol is empty or repeats an earlier one.
    bool CheckSymbol(const Field& symbol) {
        // An empty symbol is reported as empty and is never looked up as a repeat.
        if (symbol.text.empty())
            findings_.Add(symbol, "empty segment symbol (a blank line or an empty field)");
        else if (const auto first = segmentAt_.find(symbol.text); first != segmentAt_.end())
            findings_.Add(symbol, "segment symbol " + QuotedForMessage(symbol.text) + " repeats the one on " +
                                      AtLine(*segments_[first->second].symbol) + "; phones only ever use the first");
        else
            return true;
        return false;
    }

    void CompareBundles() {
        // Keyed by the whole value vector. For example, if p and b both read 0 in every slot, the
        // later of the two gets a note naming the earlier.
        std::map<std::vector<int>, const Segment*> firstWith;
        for (const Segment& segment : segments_) {
            const auto [entry, isNew] = firstWith.emplace(segment.values, &segment);
            if (!isNew)
                findings_.Add(*segment.symbol,
                              "segment " + QuotedForMessage(segment.symbol->text) + " has the same feature bundle as " +
                                  QuotedForMessage(entry->second->symbol->text) + " (" +
                                  AtLine(*entry->second->symbol) + ")",
                              Severity::Note);
        }
    }

    const FeatureChartRecords& chart_;
    Findings findings_;
    std::vector<Segment> segments_; // non-empty symbols, each once, with complete records
    // Where each name and symbol first stood, so that a chart of many thousand
    // features or segments is checked in one pass.
    std::unordered_map<std::string, const Field*> nameAt_;
    std::unordered_map<std::string, std::size_t> segmentAt_;
};

// ---- the diacritic table

void AddValuesStoringNothing(const std::string& kind, const DiacriticRecord& mark, const std::vector<Field>& values,
                             const Tables& chart, Findings& findings) {
    for (std::size_t f = 0; f < values.size(); ++f)
        if (!DiacriticValueOf(values[f].text))
            findings.Add(values[f],
                         StoresNothing(kind + " value", values[f].text, chart.FeatureName(static_cast<int>(f) + 1),
                                       "diacritic " + QuotedForMessage(mark.name.text), DiacriticValueTokens(),
                                       DiacriticValueOf));
}

class DiacriticCheck {
public:
    DiacriticCheck(const DiacriticTableRecords& table, const Tables& chart)
        : table_(table), chart_(chart), findings_(table.fileName) {}

    std::vector<Finding> Run() {
        // A misfit ends the check early: every value would be read out of place, so per-value
        // findings would only repeat the one cause. The finding is placed on the first record's
        // name field.
        if (const std::optional<std::string> misfit = MisfitOf(table_, chart_.NumFeatures())) {
            // Every value after the first record's line is read out of place: one finding says why.
            findings_.Add(table_.diacritics.front().name, *misfit + "; the table was made for another chart");
            if (table_.cutShort)
                findings_.Add(*table_.cutShort);
            return findings_.Take();
        }
        for (const DiacriticRecord& mark : table_.diacritics) {
            CheckSymbol(mark);
            AddValuesStoringNothing("requirement", mark, mark.requirements, chart_, findings_);
        }
        // Effects are walked by their own count, each paired with the diacritic at the same index.
        for (std::size_t d = 0; d < table_.effects.size(); ++d)
            AddValuesStoringNothing("effect", table_.diacritics[d], table_.effects[d], chart_, findings_);
        if (table_.cutShort)
            findings_.Add(*table_.cutShort);
        return findings_.Take();
    }

private:
    // A phone symbol is matched one character at a time against the symbols in
    // table order, so only a first one-character symbol can ever match.
    void CheckSymbol(const DiacriticRecord& mark) {
        const Field& symbol = mark.symbol;
        // Counted in characters, so a symbol of one character written as several UTF-8 bytes
        // counts as 1.
        const std::size_t length = CharacterCount(symbol.text);
        const std::string whose = " of diacritic " + QuotedForMessage(mark.name.text);
        // Recorded before the length tests, so even an empty or long symbol holds its text as
        // first. A later copy of a long symbol is then reported for its length, not as a repeat.
        const auto [first, isNew] = markAt_.emplace(symbol.text, &mark);
        if (length == 0)
            findings_.Add(symbol, "empty symbol" + whose + " can never match");
        else if (length > 1)
            findings_.Add(symbol, "symbol " + QuotedForMessage(symbol.text) + whose + " is " + std::to_string(length) +
                                      " characters and can never match (a diacritic symbol is one character)");
        else if (!isNew)
            findings_.Add(symbol, "symbol " + QuotedForMessage(symbol.text) + whose + " repeats that of " +
                                      QuotedForMessage(first->second->name.text) + " (" +
                                      AtLine(first->second->symbol) + ") and can never match");
    }

    const DiacriticTableRecords& table_;
    const Tables& chart_;
    Findings findings_;
    std::unordered_map<std::string, const DiacriticRecord*> markAt_; // the first mark with each symbol
};

// ---- the inventory

class InventoryCheck {
public:
    // code_ has one slot per diacritic plus one and is refilled for each symbol.
    InventoryCheck(const Tables& tables, const InventoryRecords& inventory, bool withUnusable)
        : tables_(tables), inventory_(inventory), withUnusable_(withUnusable), findings_(inventory.fileName),
          code_(static_cast<std::size_t>(tables.NumDiacritics()) + 1, 0) {}

    std::vector<Finding> Run() {
        for (const Field& symbol : inventory_.symbols)
            CheckSymbol(symbol);
        return findings_.Take();
    }

private:
    void CheckSymbol(const Field& symbol) {
        // EncodeSymbol takes no Person, so an unusable symbol is only reported here, never shown
        // in a window.
        const Encoding encoding = EncodeSymbol(tables_, symbol.text);
        if (encoding.Problem != SymbolProblem::None) {
            if (withUnusable_)
                findings_.Add(symbol, "symbol " + QuotedForMessage(symbol.text) + " can't be used: " +
                                          UnusableReason(tables_, symbol.text, encoding, InventoryMarkers()));
            return;
        }
        ParsePhoneCode(code_, encoding.CodeText);
        // Reset for each symbol before PhoneFeatures fills it, so no value carries over from the
        // phone before.
        features_.assign(static_cast<std::size_t>(tables_.NumFeatures()) + 1, 0);
        PhoneFeatures(tables_, code_, features_);
        const std::string phone = "phone " + QuotedForMessage(symbol.text);
        // The code test comes first. A phone listed twice is reported once, as a repeat, and is
        // never compared by bundle. byBundle_ holds only the first phone of each new code.
        if (const auto [same, isNew] = byCode_.emplace(code_, &symbol); !isNew)
            findings_.Add(symbol, phone + " is listed twice (first on " + AtLine(*same->second) + ")");
        else if (const auto [alike, isNewBundle] = byBundle_.emplace(features_, &symbol); !isNewBundle)
            findings_.Add(symbol, phone + " has the same feature bundle as " + QuotedForMessage(alike->second->text) +
                                      " (" + AtLine(*alike->second) + "), so the two fall in every class together");
    }

    const Tables& tables_;
    const InventoryRecords& inventory_;
    bool withUnusable_; // false where loading has reported the unusable symbols already
    Findings findings_;
    PhoneCode code_;
    std::vector<int> features_;
    std::map<PhoneCode, const Field*> byCode_;
    std::map<std::vector<int>, const Field*> byBundle_;
};

} // namespace

std::vector<Finding> LintFeatureChart(InputFile& file) {
    return ChartCheck(ReadFeatureChartRecords(file)).Run();
}

// Stores only when the chart was not cut short: StoreFeatureChart would throw on such a chart, and
// the findings already carry that fatal one.
std::vector<Finding> LintAndReadFeatureChart(InputFile& file, Tables& tables) {
    const FeatureChartRecords chart = ReadFeatureChartRecords(file);
    std::vector<Finding> findings = ChartCheck(chart).Run();
    if (!chart.cutShort)
        StoreFeatureChart(tables, chart);
    return findings;
}

std::vector<Finding> LintDiacriticTable(InputFile& file, const Tables& chart) {
    return DiacriticCheck(ReadDiacriticTableRecords(file, chart.NumFeatures()), chart).Run();
}

// As for the chart, a table cut short is checked but not stored, so its fatal finding is returned
// instead of thrown.
std::vector<Finding> LintAndReadDiacriticTable(InputFile& file, Tables& tables) {
    const DiacriticTableRecords table = ReadDiacriticTableRecords(file, tables.NumFeatures());
    std::vector<Finding> findings = DiacriticCheck(table, tables).Run();
    if (!table.cutShort)
        StoreDiacriticTable(tables, table);
    return findings;
}

// Gives only the value findings, with none about names, symbols or bundles.
std::vector<Finding> ValuesStoringNothing(const FeatureChartRecords& chart) {
    Findings findings(chart.fileName);
    for (const SegmentRecord& segment : chart.segments)
        AddValuesStoringNothing(chart, segment, findings);
    return findings.Take();
}

std::vector<Finding> ValuesStoringNothing(const DiacriticTableRecords& table, const Tables& chart) {
    Findings findings(table.fileName);
    // A table that does not fit the chart gives no findings at all, since its values are read out
    // of place.
    if (MisfitOf(table, chart.NumFeatures()))
        return findings.Take();
    for (const DiacriticRecord& mark : table.diacritics)
        AddValuesStoringNothing("requirement", mark, mark.requirements, chart, findings);
    for (std::size_t d = 0; d < table.effects.size(); ++d)
        AddValuesStoringNothing("effect", table.diacritics[d], table.effects[d], chart, findings);
    return findings.Take();
}

// Reads the records, then checks them with unusable symbols reported.
std::vector<Finding> LintInventory(const Tables& tables, InputFile& file) {
    return LintInventory(tables, ReadInventoryRecords(file));
}

std::vector<Finding> LintInventory(const Tables& tables, const InventoryRecords& inventory) {
    return InventoryCheck(tables, inventory, true).Run();
}

// Gives only repeats by code and by bundle, leaving out unusable symbols.
std::vector<Finding> LintRepeatedPhones(const Tables& tables, const InventoryRecords& inventory) {
    return InventoryCheck(tables, inventory, false).Run();
}

} // namespace tarnwick
