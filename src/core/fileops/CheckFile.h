// CheckFile: looks a file up before it is opened, asks the person what to do
// about disk errors, and tells them when a file the program needs is missing.
#pragma once

#include "base/Person.h"

#include <functional>
#include <string>

namespace tarnwick {

enum class CheckMode {
    ForOutput, // a file about to be written: its absence is no problem
    Required,  // an input file the program needs: its absence is reported
};

// What CheckFile tells its caller.
enum class CheckResult {
    Skip, // don't open the file
    GoOn, // open it
};

// What to do about a failed look-up, from the person's answer to the "Disk Error" box.
enum class DiskAction { Retry, Ignore, Stop, PassOn };

// Gives the path when an ordinary, visible file of that name exists and the
// empty text when none does; throws FileError with the error number when the
// look-up itself fails.
using FileLookUp = std::function<std::string(const std::string& path)>;

// The look-up on the real file system.
std::string LookUpFile(const std::string& path);

// True when no ordinary file is at path, or its folder isn't there: the
// look-up alone, with no box. A look-up that fails otherwise (a disk error)
// counts as not missing, so that CheckFile asks about it when the file is opened.
bool FileIsMissing(const std::string& path);

// A look-up error whose prompt is answered by passing it on is rethrown.
CheckResult CheckFile(const std::string& fileName, CheckMode mode, Person& person,
                      const FileLookUp& lookUp = LookUpFile);

// Shows the "Disk Error" box for the error number and turns the answer into a
// DiskAction; numbers it has no message for give DiskAction::PassOn without a box.
DiskAction DiskErrorAction(int errorNumber, Person& person);

// The text of the "File Message" box for a missing required file.
std::string MissingFileText(const std::string& givenName, const std::string& programFolder);

} // namespace tarnwick
