// WindowTest: the QtTest classes of the windows, built into one executable
// that runs the class named first on its command line, in a process of its
// own as every class had before:
//   windows_tests MainWindowTest [QtTest's options]
#pragma once

#include <QObject>

namespace tarnwick::gui::test {

using WindowTestFactory = QObject* (*)();

// Makes the class known to the executable's main; returns a value to keep.
int RegisterWindowTest(const char* name, WindowTestFactory factory);

} // namespace tarnwick::gui::test

// In place of QTEST_MAIN: registers the class under its own name.
#define TARNWICK_WINDOW_TEST(Class)                                                                                    \
    static const int registered##Class =                                                                               \
        tarnwick::gui::test::RegisterWindowTest(#Class, []() -> QObject* { return new Class; });
