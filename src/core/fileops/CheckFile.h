// CheckFile: looks a file up before it is opened, asks the person what to do
// about disk errors, and tells them when a file the program needs is missing.
#pragma once

#include "Interaction.h"

#include <functional>
#include <string>

namespace tarnwick {

// Modes of CheckFile.
enum CheckMode : int {
    CheckForOutput = 1, // a file about to be written: its absence is no problem
    CheckRequired = 3,  // an input file the program needs: its absence is reported
};

// Actions of DiskErrorAction.
enum DiskAction : int {
    ActionRetry = 0,
    ActionIgnore = 1,
    ActionStop = 2,
    ActionPassOn = 3,
};

// Gives the path when an ordinary, visible file of that name exists and the
// empty text when none does; throws FileError with the error number when the
// look-up itself fails.
using FileLookUp = std::function<std::string(const std::string& path)>;

// The look-up on the real file system.
std::string LookUpFile(const std::string& path);

// 1: go on and open the file; 0: don't. A look-up error whose prompt is
// answered by passing it on is rethrown.
int CheckFile(const std::string& fileName, int mode, Interaction& person, const FileLookUp& lookUp = LookUpFile);

// Shows the "Disk Error" box for the error number and turns the answer into a
// DiskAction; numbers it has no message for give ActionPassOn without a box.
int DiskErrorAction(int errorNumber, Interaction& person);

// The text of the "File Message" box for a missing required file.
std::string MissingFileText(const std::string& givenName, const std::string& programFolder);

} // namespace tarnwick
