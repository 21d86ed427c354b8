// Result: a finished computation kept lean — its phones' names, its classes
// and skippables, its pair counts, what reading the inventory reported —
// beside the chart it was computed against, shared with every other result
// of that chart rather than copied. It writes any export, and front ends turn
// it into values of their own only when asked; many can be held at once.
#pragma once

#include "api/Compute.h"
#include "base/Person.h"
#include "base/Tables.h"
#include "calc/Calc.h"
#include "calc/PairMatrix.h"
#include "exports/Exports.h"
#include "phonecodes/PhoneNames.h"
#include "tables/TableLint.h"
#include "tables/TextSink.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick {

// Phones and classes are numbered from 1, in inventory order and in the order
// the search found the classes (the class report's).
class Result {
public:
    std::string name;                           // how messages name the inventory
    std::vector<PhoneName> phones;              // phone p is phones[p - 1]
    std::vector<UnusableSymbolReport> unusable; // symbols left out, with their places and reasons
    std::vector<Finding> warnings;              // phones listed twice, or alike in every feature
    std::vector<std::string> valueNames;        // feature value k ("+voice") is valueNames[k - 1]
    PairMatrix pairs{{}, {}, {}};

    // False for an inventory read and not computed: it has phones, and no class or pair.
    bool Computed() const { return computed_; }
    int NumPhones() const { return static_cast<int>(phones.size()); }
    int NumClasses() const { return calc_.NumClasses(); }
    int NumSkippables() const { return calc_.NumSkippables(); }
    // Every class, one with no member too.
    const ClassTable& Classes() const { return calc_.Classes; }
    // The search's state: feature values, the phones having each, classes and skippables.
    const Calc& Search() const { return calc_; }
    // Classes holding both phones, and at least one; for i == j, the classes holding the phone.
    int Shared(int i, int j) const { return pairs.Shared(i, j); }
    int Total(int i, int j) const { return pairs.Total(i, j); }
    // shared / total in double precision, as PairMatrix gives it: NaN when no
    // class holds either phone; 1 for a phone with itself.
    double Ratio(int i, int j) const { return pairs.Ratio(i, j); }

    // The chart and table with this inventory, as the computation read them:
    // a copy, for the rare step that needs all of them (the phones' feature values).
    Tables WithInventory() const;
    // The file the export is saved as: the inventory's file name with its
    // ".inv" replaced by the row's extension ("german" gives "german.sbs"); an
    // inventory given as text is named by the last part of its name, so that
    // "data/x.inv" gives "x.sbs". Throws FileError for a nameless inventory.
    std::string FileName(const Export& row) const;
    // Writes the export, the class report and the similarity table included,
    // with the bytes the command line writes. title names the inventory in a
    // picture (the file name when empty). progress hears how far the
    // similarity table has come, as a calculation's progress does (its
    // Table stage). Throws FileError for an inventory that was not computed.
    void Write(const Export& row, TextSink& out, std::string title = {}, PhoneOrder order = PhoneOrder::Inventory,
               const ProgressHook& progress = {}) const;
    // Writes the export to the file at path, which replaces an earlier file of
    // that name only once complete. Throws FileError as Write does, and when
    // the file can't be written.
    void Save(const Export& row, const std::string& path, PhoneOrder order = PhoneOrder::Inventory) const;
    // Saves the export in the folder (made when missing; empty for the current
    // one) as FileName(row), the name the command line's --out-dir gives it;
    // returns the path written.
    std::string SaveIn(const Export& row, const std::string& folder, PhoneOrder order = PhoneOrder::Inventory) const;

    // The result as bytes, for a front end that saves results to read them
    // back later (Python's pickle): everything it holds but the chart's
    // tables, of which only their shape is kept, to check them against.
    std::string Bytes() const;
    // The result those bytes were made of, sharing the chart's tables, which
    // must be the ones it was computed against. Throws FileError when the
    // bytes are no saved result (or one of another version), or were saved
    // against tables of another shape.
    static Result FromBytes(std::string_view bytes, std::shared_ptr<const Tables> chart);

    // Keeps what the computation found; the tables stay with the chart when
    // it is given (the tables the computation was read against, without
    // copying them), else with the result. The pair counts are made on up
    // to `threads` threads.
    static Result From(Computation computation, std::shared_ptr<const Tables> chart = nullptr, int threads = 1);
    // An inventory read and not computed: its phones and what reading reported.
    static Result ReadOnly(InventoryReading reading, std::shared_ptr<const Tables> chart = nullptr);

private:
    void KeepTables(Tables& tables, std::shared_ptr<const Tables> chart);
    // Throws FileError when there is nothing to write the row from.
    void RequireComputed(const Export& row) const;

    bool computed_ = false;
    Calc calc_;
    std::shared_ptr<const Tables> chart_; // the chart and table; its inventory, if any, is not this one's
    // The inventory part of the tables, its phone codes packed: a code is a
    // segment and a few diacritics padded with zeros to the table's width, and
    // a corpus holds tens of thousands of them.
    struct PackedCodes {
        std::vector<int> kept;   // each code's slots up to its last one not zero, code after code
        std::vector<int> ends;   // where each code's slots end in `kept`
        std::vector<int> widths; // each code's slots, the zeros included

        static PackedCodes Of(const std::vector<PhoneCode>& codes);
        std::vector<PhoneCode> Codes() const;
    };
    PackedCodes inventory_;
    std::vector<std::string> writtenSymbols_;
    std::string inventoryFile_;
    std::string inventoryDir_;
};

// The classes in compressed sparse rows, as a binding hands them on (NumPy
// arrays, R vectors): class c's feature values are the next sizes[c - 1]
// entries of values, its members the next memberCounts[c - 1] of members.
struct ClassRows {
    std::vector<int> sizes;        // feature values per class
    std::vector<int> values;       // feature-value numbers, from 1, class after class
    std::vector<int> memberCounts; // members per class; 0 for a class with no member
    std::vector<int> members;      // phones, from 1, class after class
};

ClassRows RowsOf(const ClassTable& classes);

} // namespace tarnwick
