#include "calc/ClassReport.h"

namespace tarnwick {

std::string SingletonHeadLine(const std::string& valueName) {
    return "Novel of size 1: " + valueName;
}

std::string ClassHeadLine(int size, std::span<const std::string* const> valueNames) {
    std::string line = "Novel of size " + std::to_string(size) + ": ";
    for (const std::string* name : valueNames) {
        line += *name;
        line += ',';
    }
    return line;
}

void AppendMemberLabel(std::string& line, const std::string& label) {
    line += label;
    line += ',';
}

std::string ClassCountLine(long long numClasses) {
    return "# of distinct subsets: " + std::to_string(numClasses);
}

std::string SkippableCountLine(long long numSkippables) {
    return "# of skippables found: " + std::to_string(numSkippables);
}

} // namespace tarnwick
