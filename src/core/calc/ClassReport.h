// ClassReport: the class report of a finished search.
#pragma once

#include "base/Tables.h"
#include "calc/Calc.h"
#include "tables/TextSink.h"

#include <string>

namespace tarnwick {

inline constexpr const char* kRedundancyHeadLine = "Here are the singletons sets that were skipped because redundant:";

std::string ClassCountLine(long long numClasses);
std::string SkippableCountLine(long long numSkippables);

// The report of the classes and skippables in calc, in the order the search
// found them: each singleton class, its head line ("Novel of size 1: +voice",
// no comma after the one name) and its member line ("p,b,", every label
// followed by a comma; empty for a class without phones); the redundancy head
// line and the redundant values, one a line; each larger class ("Novel of
// size 2: +voice,-nasal,", every name followed by a comma) with its member
// line; then the two counts.
void WriteClassReport(const Tables& tables, const Calc& calc, TextSink& out);

} // namespace tarnwick
