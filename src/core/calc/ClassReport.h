// ClassReport: the lines of the class report.
#pragma once

#include <span>
#include <string>
#include <vector>

namespace tarnwick {

inline constexpr const char* kRedundancyHeadLine = "Here are the singletons sets that were skipped because redundant:";

// "Novel of size 1: +voice" — no comma after the one name.
std::string SingletonHeadLine(const std::string& valueName);
// "Novel of size 2: +voice,-nasal," — every name followed by a comma.
std::string ClassHeadLine(int size, std::span<const std::string* const> valueNames);
// "p,b," — every label followed by a comma; empty for a class without phones.
void AppendMemberLabel(std::string& line, const std::string& label);
std::string ClassCountLine(long long numClasses);
std::string SkippableCountLine(long long numSkippables);

} // namespace tarnwick
