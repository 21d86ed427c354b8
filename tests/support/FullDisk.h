// FullDisk: while it lives, every block an OutputFile writes fails as on a
// full disk; the disk is back however the test leaves the scope.
#pragma once

#include "tables/OutputFile.h"

#include <cerrno>

namespace tarnwick::test {

class FullDisk {
public:
    FullDisk() {
        SetWriteFailureHook([](std::size_t) { return ENOSPC; });
    }
    ~FullDisk() { SetWriteFailureHook(nullptr); }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
};

} // namespace tarnwick::test
