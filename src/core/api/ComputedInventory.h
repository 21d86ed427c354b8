// ComputedInventory: a finished computation kept lean, apart from the tables
// it was read with — its phones' names, its classes as feature-value numbers
// and member bits, its pair counts — for a front end that holds many at once
// and turns them into values of its own only when asked.
#pragma once

#include "api/Compute.h"
#include "base/Person.h"
#include "calc/Calc.h"
#include "calc/PairMatrix.h"
#include "phonecodes/PhoneNames.h"
#include "tables/TableLint.h"

#include <string>
#include <vector>

namespace tarnwick {

// Phones and classes are numbered from 1, in inventory order and in the order
// the search found the classes (the class report's).
struct ComputedInventory {
    std::string name;                           // how messages name the inventory
    std::vector<PhoneName> phones;              // phone p is phones[p - 1]
    std::vector<UnusableSymbolReport> unusable; // symbols left out, with their places and reasons
    std::vector<Finding> warnings;              // phones listed twice, or alike in every feature
    std::vector<std::string> valueNames;        // feature value k ("+voice") is valueNames[k - 1]
    ClassTable classes;                         // every class, one with no member too
    PairMatrix pairs{{}, {}, {}};

    int NumPhones() const { return static_cast<int>(phones.size()); }
    int NumClasses() const { return classes.Count(); }
    // Classes holding both phones, and at least one; for i == j, the classes holding the phone.
    int Shared(int i, int j) const;
    int Total(int i, int j) const;
    // shared / total in double precision, as PairMatrix gives it: NaN when no
    // class holds either phone; 1 for a phone with itself.
    double Ratio(int i, int j) const;

    // Keeps what the computation found and lets its tables go; the pair
    // counts are made on up to `threads` threads.
    static ComputedInventory From(Computation computation, int threads = 1);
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
