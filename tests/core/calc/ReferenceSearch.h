// ReferenceSearch: the class search and the similarity table written the
// plain way, loop by loop, with integer tables and no indexes. Slow on
// purpose; the fast search must give byte-identical files.
#pragma once

#include "base/Tables.h"
#include "calc/Calc.h"
#include "tables/TextSink.h"

#include <string>
#include <vector>

namespace tarnwick::reference {

struct FeatureValue {
    std::string Name;
    int Feature = 0;
    int Sign = 0;
    bool Redundant = false;
};

struct ClassRec {
    int Size = 0;
    std::vector<int> Values;  // slots 0..2F: 1 for each value in the set
    std::vector<int> Members; // slots 0..NumPhones()
};

struct Calc {
    std::vector<FeatureValue> Values;
    std::vector<std::vector<int>> ValueMatrix; // (value, phone)
    std::vector<ClassRec> Classes;
    std::vector<ClassRec> Skippables;
    int NumClasses = 0;
    int NumSkippables = 0;
    std::vector<int> SizeCount;
};

void BuildSpecMatrix(const Tables& tables, Calc& calc);
void FindNaturalClasses(const Tables& tables, Calc& calc, TextSink& report);
void WriteSimilarities(const Tables& tables, const Calc& calc, TextSink& out);

// The class report and the similarity table of one calculation.
struct Files {
    std::string report;
    std::string table;
};

// Both files by the plain search, which leaves its state in calc.
Files CalculateFiles(const Tables& tables, Calc& calc);
// Both files by the program's own search, for comparison.
Files CalculateFilesFast(const Tables& tables, tarnwick::Calc& calc);
// The program's classes of each size as the reference keeps them: slots 0..2F.
std::vector<int> SizeCounts(const tarnwick::Calc& calc);

} // namespace tarnwick::reference
