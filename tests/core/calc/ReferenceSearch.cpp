/*
 * Builds a value-by-phone matrix, searches sets of feature values pass by pass for those that pick
 * out new phone sets, and writes a pairwise similarity table from the classes found.
 * BuildSpecMatrix has to run first: it sizes Values and ValueMatrix and resets Classes and
 * Skippables to a single unused slot 0, because every table here counts from 1. Search takes its
 * singletons from ValueMatrix and appends classes in order of size, keeping SizeCount so the
 * classes of each size sit in one contiguous run of indexes. WriteSimilarities reads only the
 * Members of the classes left in calc.
 */
#include "ReferenceSearch.h"

#include "calc/BuildSpecMatrix.h"
#include "calc/ClassSearch.h"
#include "calc/Similarities.h"
#include "phonecodes/PhoneFeatures.h"
#include "phonecodes/PhoneLabel.h"

namespace tarnwick::reference {
namespace {

using Size = std::size_t;

// Turns a 1-based int index into a vector subscript; callers pass only indexes from 0 upward.
Size U(int i) {
    return static_cast<Size>(i);
}

// Holds the inputs and output of one search. Value k stands for +feature (k+1)/2 when k is odd and
// for -feature k/2 when k is even, so values 1..F2 pair up as (1,2), (3,4) and so on.
struct Search {
    const Tables& tables;
    Calc& calc;
    TextSink& report;
    // Number of feature values, twice the number of features.
    int F2;

    // Index of the first class of size n, one past every smaller class. With SizeCount[1]=3 and
    // SizeCount[2]=2, size 2 starts at 1+0+3 = 4.
    int FirstClassOfSize(int n) const {
        int sum = 1;
        for (int i = 0; i < n; ++i)
            sum += calc.SizeCount[U(i)];
        return sum;
    }

    // Index of the last class of size n. With the counts above this is 0+3+2 = 5; while a pass is
    // still adding classes of size n, it covers only those found so far.
    int LastClassOfSize(int n) const {
        int sum = 0;
        for (int i = 0; i <= n; ++i)
            sum += calc.SizeCount[U(i)];
        return sum;
    }

    std::string Label(int p) const { return PhoneLabel(tables, tables.Phone(p)); }

    // Callers pass i = NumClasses after incrementing it, so the resize always appends exactly one
    // slot. The report gets the value's name and then its phones, each followed by a comma.
    void AddNovelSingleton(int k, int i) {
        calc.Classes.resize(U(i) + 1);
        ClassRec& c = calc.Classes[U(i)];
        c.Size = 1;
        c.Values.assign(U(F2) + 1, 0);
        c.Values[U(k)] = 1;
        report.WriteLine("Novel of size 1: " + calc.Values[U(k)].Name);
        c.Members.assign(U(tables.NumPhones()) + 1, 0);
        std::string line;
        for (int p = 1; p <= tables.NumPhones(); ++p) {
            if (calc.ValueMatrix[U(k)][U(p)] == 1) {
                c.Members[U(p)] = 1;
                line += Label(p) + ",";
            }
        }
        report.WriteLine(line);
    }

    // Marks value k Redundant, so later passes never add it to a class. Its phone set is still
    // kept as a skippable.
    void AddRedundantSingleton(int k, int i) {
        calc.Skippables.resize(U(i) + 1);
        ClassRec& s = calc.Skippables[U(i)];
        s.Size = 1;
        calc.Values[U(k)].Redundant = true;
        s.Values.assign(U(F2) + 1, 0);
        s.Values[U(k)] = 1;
        s.Members.assign(U(tables.NumPhones()) + 1, 0);
        for (int p = 1; p <= tables.NumPhones(); ++p)
            s.Members[U(p)] = calc.ValueMatrix[U(k)][U(p)] == 1 ? 1 : 0;
    }

    // Partner of k: 3 pairs with 4, and 4 with 3. A class already holding the partner would ask
    // for +f and -f together, so it is skipped.
    bool HasOppositeSpec(int k, int c) const {
        const int partner = k % 2 == 1 ? k + 1 : k - 1;
        return calc.Classes[U(c)].Values[U(partner)] != 0;
    }

    // Compares only whole value sets against classes of size n, because two parents of size n-1
    // can each yield the same set of size n with one value added.
    bool IsKnownValueSet(const ClassRec& candidate, int n) const {
        for (int c = FirstClassOfSize(n); c <= LastClassOfSize(n); ++c) {
            bool same = true;
            for (int l = 1; l <= F2 && same; ++l)
                same = calc.Classes[U(c)].Values[U(l)] == candidate.Values[U(l)];
            if (same)
                return true;
        }
        return false;
    }

    // A candidate is pruned when its values include every value of some skippable. At size 2 the
    // only skippables are redundant singletons, whose values are never added, so the check starts
    // at size 3.
    bool ContainsSkippable(const ClassRec& candidate, int n) const {
        if (n <= 2)
            return false;
        for (int s = 1; s <= calc.NumSkippables; ++s) {
            bool inside = true;
            for (int l = 1; l <= F2 && inside; ++l)
                if (calc.Skippables[U(s)].Values[U(l)] == 1 && candidate.Values[U(l)] != 1)
                    inside = false;
            if (inside)
                return true;
        }
        return false;
    }

    // Recomputes each phone's features instead of using ValueMatrix: a phone belongs only if it
    // has +1 for every + value in the set and -1 for every - value. Features the set leaves out do
    // not matter. Every slot from 1 to NumPhones is overwritten, so the reused candidate carries
    // nothing over from the one before.
    void ComputeExtension(ClassRec& candidate) const {
        std::vector<int> features(U(tables.NumFeatures()) + 1, 0);
        for (int p = 1; p <= tables.NumPhones(); ++p) {
            PhoneFeatures(tables, tables.Phone(p), features);
            bool pass = true;
            for (int f = 1; f <= tables.NumFeatures() && pass; ++f) {
                if (candidate.Values[U(2 * f - 1)] == 1 && features[U(f)] != 1)
                    pass = false;
                if (candidate.Values[U(2 * f)] == 1 && features[U(f)] != -1)
                    pass = false;
            }
            candidate.Members[U(p)] = pass ? 1 : 0;
        }
    }

    // Checks against classes of every size, singletons included. An empty phone set is therefore a
    // class only the first time it turns up; after that it becomes a skippable.
    bool IsNovelExtension(const ClassRec& candidate) const {
        for (int c = 1; c <= calc.NumClasses; ++c) {
            bool same = true;
            for (int p = 1; p <= tables.NumPhones() && same; ++p)
                same = calc.Classes[U(c)].Members[U(p)] == candidate.Members[U(p)];
            if (same)
                return false;
        }
        return true;
    }

    // Counts come first, so NumClasses is already the new slot's index when the candidate is
    // copied in.
    void AddNovelClass(const ClassRec& candidate, int n) {
        ++calc.SizeCount[U(n)];
        ++calc.NumClasses;
        std::string head = "Novel of size " + std::to_string(n) + ": ";
        for (int k = 1; k <= F2; ++k)
            if (candidate.Values[U(k)] == 1)
                head += calc.Values[U(k)].Name + ",";
        report.WriteLine(head);
        std::string line;
        for (int p = 1; p <= tables.NumPhones(); ++p)
            if (candidate.Members[U(p)] == 1)
                line += Label(p) + ",";
        report.WriteLine(line);
        calc.Classes.resize(U(calc.NumClasses) + 1);
        calc.Classes[U(calc.NumClasses)] = candidate;
        calc.Classes[U(calc.NumClasses)].Size = n;
    }

    // The value set of a candidate whose phones an earlier class already has is kept, so that
    // larger supersets of it are pruned.
    void AddSkippable(const ClassRec& candidate, int n) {
        ++calc.NumSkippables;
        calc.Skippables.resize(U(calc.NumSkippables) + 1);
        calc.Skippables[U(calc.NumSkippables)] = candidate;
        calc.Skippables[U(calc.NumSkippables)].Size = n;
    }

    void Run() {
        // Slot n counts the classes of size n; slot 0 stays 0.
        calc.SizeCount.assign(U(F2) + 1, 0);
        calc.NumSkippables = 0;
        // With no features there are no values, so the report holds just its fixed lines and zero
        // counts.
        if (F2 == 0) {
            calc.NumClasses = 0;
            report.WriteLine("Here are the singletons sets that were skipped because redundant:");
            report.WriteLine("# of distinct subsets: 0");
            report.WriteLine("# of skippables found: 0");
            return;
        }
        calc.NumClasses = 1;
        calc.SizeCount[1] = 1;
        // The first value can have no earlier value to duplicate, so it is always a class.
        AddNovelSingleton(1, 1);
        for (int k = 2; k <= F2; ++k) {
            bool redundant = false;
            // A value whose phone set equals that of any earlier value is redundant. Redundant
            // earlier values count as well, since a value only duplicates phone sets that are
            // already there.
            for (int m = 1; m <= k - 1 && !redundant; ++m) {
                bool same = true;
                for (int p = 1; p <= tables.NumPhones() && same; ++p)
                    same = calc.ValueMatrix[U(k)][U(p)] == calc.ValueMatrix[U(m)][U(p)];
                redundant = same;
            }
            if (redundant) {
                ++calc.NumSkippables;
                AddRedundantSingleton(k, calc.NumSkippables);
            } else {
                ++calc.NumClasses;
                ++calc.SizeCount[1];
                AddNovelSingleton(k, calc.NumClasses);
            }
        }
        report.WriteLine("Here are the singletons sets that were skipped because redundant:");
        for (int j = 1; j <= calc.NumSkippables; ++j)
            for (int k = 1; k <= F2; ++k)
                if (calc.Skippables[U(j)].Values[U(k)] == 1)
                    report.WriteLine(calc.Values[U(k)].Name);
        ClassRec candidate;
        candidate.Values.assign(U(F2) + 1, 0);
        candidate.Members.assign(U(tables.NumPhones()) + 1, 0);
        calc.SizeCount[0] = 0;
        // Each pass builds sets of size n by adding one value to each class of size n-1. Only
        // classes of size n-1 are extended, so the loop needs SizeCount[n-1] to be final, which it
        // is once the previous pass has ended.
        for (int n = 2; n <= F2; ++n) {
            calc.SizeCount[U(n)] = 0;
            for (int k = 1; k <= F2; ++k) {
                if (calc.Values[U(k)].Redundant)
                    continue;
                const int first = FirstClassOfSize(n - 1);
                const int last = LastClassOfSize(n - 1);
                for (int c = first; c <= last; ++c) {
                    if (calc.Classes[U(c)].Values[U(k)] != 0)
                        continue;
                    if (HasOppositeSpec(k, c))
                        continue;
                    candidate.Size = n;
                    for (int l = 1; l <= F2; ++l)
                        candidate.Values[U(l)] = calc.Classes[U(c)].Values[U(l)];
                    candidate.Values[U(k)] = 1;
                    if (IsKnownValueSet(candidate, n))
                        continue;
                    if (ContainsSkippable(candidate, n))
                        continue;
                    ComputeExtension(candidate);
                    if (IsNovelExtension(candidate))
                        AddNovelClass(candidate, n);
                    else
                        AddSkippable(candidate, n);
                }
            }
            // If no class of size n is found, no larger class can come from this pass either, so
            // the search ends early.
            if (calc.SizeCount[U(n)] == 0)
                break;
        }
        report.WriteLine("# of distinct subsets: " + std::to_string(calc.NumClasses));
        report.WriteLine("# of skippables found: " + std::to_string(calc.NumSkippables));
    }
};

} // namespace

// Features with a value other than 1 or -1 leave both of their rows at 0 for that phone.
void BuildSpecMatrix(const Tables& tables, Calc& calc) {
    const int F = tables.NumFeatures();
    calc.Values.assign(U(2 * F) + 1, FeatureValue{});
    for (int f = 1; f <= F; ++f) {
        calc.Values[U(2 * f - 1)] = {"+" + tables.FeatureName(f), f, 1, false};
        calc.Values[U(2 * f)] = {"-" + tables.FeatureName(f), f, -1, false};
    }
    calc.ValueMatrix.assign(U(2 * F) + 1, std::vector<int>(U(tables.NumPhones()) + 1, 0));
    std::vector<int> features(U(F) + 1, 0);
    for (int p = 1; p <= tables.NumPhones(); ++p) {
        PhoneFeatures(tables, tables.Phone(p), features);
        for (int f = 1; f <= F; ++f) {
            if (features[U(f)] == 1) {
                calc.ValueMatrix[U(2 * f - 1)][U(p)] = 1;
                calc.ValueMatrix[U(2 * f)][U(p)] = 0;
            } else if (features[U(f)] == -1) {
                calc.ValueMatrix[U(2 * f - 1)][U(p)] = 0;
                calc.ValueMatrix[U(2 * f)][U(p)] = 1;
            }
        }
    }
    // Slot 0 of each list stays empty, so class and skippable numbers start at 1.
    calc.Classes.assign(1, ClassRec{});
    calc.Skippables.assign(1, ClassRec{});
}

// F2 is the number of values, two for each feature.
void FindNaturalClasses(const Tables& tables, Calc& calc, TextSink& report) {
    Search{tables, calc, report, 2 * tables.NumFeatures()}.Run();
}

// For each pair i < j, counts the classes holding both phones (shared) and the classes holding
// exactly one of them. Classes holding neither are ignored. With 1 shared and 3 differing the line
// reads "1/4 = " followed by FormatRatio(1, 4).
void WriteSimilarities(const Tables& tables, const Calc& calc, TextSink& out) {
    for (int i = 1; i <= tables.NumPhones(); ++i) {
        const std::string left = PhoneLabel(tables, tables.Phone(i));
        for (int j = i + 1; j <= tables.NumPhones(); ++j) {
            out.WriteText(left + " " + PhoneLabel(tables, tables.Phone(j)) + " ");
            int shared = 0;
            int differing = 0;
            for (int l = 1; l <= calc.NumClasses; ++l) {
                const int a = calc.Classes[U(l)].Members[U(i)];
                const int b = calc.Classes[U(l)].Members[U(j)];
                if (a == 1 && b == 1)
                    ++shared;
                else if (a == 1 || b == 1)
                    ++differing;
            }
            out.WriteLine(std::to_string(shared) + "/" + std::to_string(shared + differing) + " = " +
                          FormatRatio(shared, shared + differing));
        }
    }
}

// The order matters: the search needs the matrix, and the table reads the classes the search has
// just left in calc.
Files CalculateFiles(const Tables& tables, Calc& calc) {
    StringSink report, table;
    BuildSpecMatrix(tables, calc);
    FindNaturalClasses(tables, calc, report);
    WriteSimilarities(tables, calc, table);
    return {report.Text(), table.Text()};
}

Files CalculateFilesFast(const Tables& tables, tarnwick::Calc& calc) {
    StringSink report, table;
    tarnwick::BuildSpecMatrix(tables, calc);
    tarnwick::FindNaturalClasses(tables, calc, &report);
    tarnwick::WriteSimilarities(tables, calc, table);
    return {report.Text(), table.Text()};
}

// One count for each size from 0 to NumValues, as read from the program's Calc.
std::vector<int> SizeCounts(const tarnwick::Calc& calc) {
    std::vector<int> counts;
    for (int n = 0; n <= calc.NumValues(); ++n)
        counts.push_back(calc.SizeCount(n));
    return counts;
}

} // namespace tarnwick::reference
