// Describe: the natural-class look-up of a finished computation — whether the
// phones a person picks form a natural class and every shortest definition of it, or
// else the smallest class that holds them — and the phones feature values pick out.
#pragma once

#include "api/Result.h"

#include <optional>
#include <string>
#include <vector>

namespace tarnwick {

// One natural class of the computation.
struct DescribedClass {
    int number = 0;           // in the order the search found it, from 1
    std::vector<int> members; // phones, numbered from 1 in inventory order
    // Every shortest definition: each set of feature values, of as many as
    // the class's own, that picks out exactly its phones within the
    // inventory; none is shorter, since the search meets a set of phones
    // first at its least size. None holds both values of a feature. A
    // redundant value picks out the same phones as the lower value it
    // repeats, so it stands in for that value wherever it does (+sonorant
    // beside +nasal), though the search never adds one. The class of every
    // phone is each value every phone has, alone. The class's own values
    // come first, then the rest in increasing lexicographic order of their
    // value numbers. Values are numbered as in Calc (+f is 2f - 1, -f is 2f),
    // increasing within a definition.
    std::vector<std::vector<int>> definitions;
};

struct PhoneSetDescription {
    std::vector<int> phones; // those asked about, from 1, increasing, each once
    bool natural = false;    // some class holds exactly these phones
    // The class itself when natural; else the class with the fewest phones
    // that holds them all (the first found among equals), when there is one.
    std::optional<DescribedClass> smallest;
    std::vector<int> added; // the phones the smallest class holds beyond those asked about
};

// Describes the set of phones (numbered from 1, in any order, repeats
// ignored). Throws FileError (52) for a number that is no phone of the inventory.
PhoneSetDescription DescribePhones(const Result& run, const std::vector<int>& phones);

// The description in sentences, as every front end words it, one line each:
// "p t k form a natural class (class 12).", "Its 2 shortest definitions:",
// then each definition as "[-voice -continuant]"; or "p t are not a natural
// class." and "No natural class holds them all." or "The smallest natural
// class holding them (class 4) is p t k; it adds k. Defined by:" and its
// definitions. Phones are named by their symbols as the inventory writes them,
// or by their labels (the desktop program's names for them).
enum class PhoneNaming { Symbol, Label };
std::vector<std::string> DescriptionLines(const Result& run, const PhoneSetDescription& description,
                                          PhoneNaming naming = PhoneNaming::Symbol);

// The phones that have every one of the feature values (numbered as in Calc),
// in inventory order; every phone when none is given. Throws FileError (52)
// for a number that is no feature value of the chart.
std::vector<int> PhonesPickedOut(const Result& run, const std::vector<int>& values);

// Names to numbers, for front ends that take what a person types. A phone is
// named by its symbol as the inventory writes it or by its label, in any
// canonically equivalent spelling, and a name gives every phone so named (an
// inventory may list one twice); a feature value is named as the report
// names it ("+voice"), with U+2212 MINUS SIGN taken for '-'. Both throw
// FileError (52) naming what was not found: "no phone 'q' in english.inv".
std::vector<int> PhonesNamed(const Result& run, const std::vector<std::string>& names);
std::vector<int> ValuesNamed(const Result& run, const std::vector<std::string>& names);

} // namespace tarnwick
