// Tables: the tables loaded from the feature chart, the diacritic table and
// the inventory, shared by every later step. Tables keep slot 0 unused so that
// features, segments, diacritics and phones keep their numbers from 1.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tarnwick {

// A phone as numbers: slot 0 the base segment, then the diacritics in written
// order, then zeros; NumDiacritics() + 1 slots.
using PhoneCode = std::vector<int>;

// Values of the requirement and effect tables.
inline constexpr int ValueNone = 9;

struct DiacriticRec {
    std::string Name;
    std::string Symbol;            // only a one-character symbol can ever match
    std::string Kind;              // placement word; "subscript" matters for labels
    std::vector<int> Requirements; // slots 0..NumFeatures(): +1, -1, 0 or ValueNone
    std::vector<int> Effects;      // slots 0..NumFeatures(): +1, -1, 0 or ValueNone
};

// Feature values indexed (feature, segment). Only segments up to the last one
// that received a value token have entries (Extent()); any other entry reads 0.
class FeatureTable {
public:
    int Extent() const { return extent_; }

    int operator()(int feature, int segment) const {
        if (feature < 1 || feature > numFeatures_ || segment < 1 || segment > extent_)
            return 0;
        return values_[Index(feature, segment)];
    }

    void Reset(int numFeatures) {
        numFeatures_ = numFeatures;
        extent_ = 0;
        values_.clear();
    }

    // Grows the table so that `segment` has entries (new ones 0) and stores the value.
    void Set(int feature, int segment, int value) {
        if (segment > extent_) {
            extent_ = segment;
            values_.resize(static_cast<std::size_t>(extent_) * static_cast<std::size_t>(numFeatures_), 0);
        }
        values_[Index(feature, segment)] = static_cast<std::int8_t>(value);
    }

private:
    std::size_t Index(int feature, int segment) const {
        return static_cast<std::size_t>(segment - 1) * static_cast<std::size_t>(numFeatures_) +
               static_cast<std::size_t>(feature - 1);
    }

    int numFeatures_ = 0;
    int extent_ = 0;
    std::vector<std::int8_t> values_;
};

// The loaded chart, diacritic table and inventory. Every count is the size of
// the table it counts, less the unused slot 0.
struct Tables {
    // Feature chart
    std::vector<std::string> FeatureNames{""}; // slots 0..NumFeatures()
    std::vector<std::string> SegmentNames{""}; // slots 0..NumSegments()
    FeatureTable FeatureValues;

    // Diacritic table
    std::vector<DiacriticRec> Diacritics{DiacriticRec{}}; // slots 0..NumDiacritics()
    std::string DiacriticsFile;                           // how messages name the table it was read from

    // Inventory
    std::vector<PhoneCode> Inventory{PhoneCode{}}; // phones 0..NumPhones(), each NumDiacritics() + 1 slots
    // Each phone's symbol as the inventory spells it (slots 0..NumPhones()),
    // which is what a user's other tables hold; the label is the program's name.
    std::vector<std::string> WrittenSymbols{""};
    std::string InventoryFile; // the file name as given, without folder
    std::string InventoryDir;  // folder the inventory was read from; outputs go beside it

    int NumFeatures() const { return CountOf(FeatureNames); }
    int NumSegments() const { return CountOf(SegmentNames); }
    int NumDiacritics() const { return CountOf(Diacritics); }
    int NumPhones() const { return CountOf(Inventory); }

    // Numbered entries, from 1.
    const std::string& FeatureName(int f) const { return FeatureNames[Slot(f)]; }
    const std::string& SegmentName(int s) const { return SegmentNames[Slot(s)]; }
    const DiacriticRec& Diacritic(int d) const { return Diacritics[Slot(d)]; }
    const PhoneCode& Phone(int p) const { return Inventory[Slot(p)]; }
    // Empty for phones of tables built without reading an inventory.
    const std::string& WrittenSymbol(int p) const {
        static const std::string none;
        return Slot(p) < WrittenSymbols.size() ? WrittenSymbols[Slot(p)] : none;
    }

private:
    template <typename T> static int CountOf(const std::vector<T>& table) {
        return table.empty() ? 0 : static_cast<int>(table.size()) - 1;
    }
    static std::size_t Slot(int i) { return static_cast<std::size_t>(i); }
};

} // namespace tarnwick
