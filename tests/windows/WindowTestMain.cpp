/*
 * Keeps a name-to-factory map filled by TARNWICK_WINDOW_TEST's static initializers. main looks up
 * the class named in argv[1], creates it and runs it with QTest::qExec.
 */
#include "WindowTest.h"

#include <QApplication>
#include <QTest>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tarnwick::gui::test {
namespace {

// A function-local static is built on first use, so registrations from other files' static
// initializers find it ready whatever their order.
std::map<std::string, WindowTestFactory>& Registry() {
    static std::map<std::string, WindowTestFactory> registry;
    return registry;
}

} // namespace

int RegisterWindowTest(const char* name, WindowTestFactory factory) {
    // emplace leaves an existing entry alone, so the first factory registered under a name wins.
    Registry().emplace(name, factory);
    return 0;
}

} // namespace tarnwick::gui::test

int main(int argc, char* argv[]) {
    using tarnwick::gui::test::Registry;
    const auto test = argc > 1 ? Registry().find(argv[1]) : Registry().end();
    if (test == Registry().end()) {
        std::fputs("usage: windows_tests CLASS [QtTest options]; the classes:\n", stderr);
        for (const auto& [name, factory] : Registry())
            std::fprintf(stderr, "  %s\n", name.c_str());
        return 2;
    }
    QApplication app(argc, argv);
    // As QTEST_MAIN sets it, so that sizes in pixels are alike on every screen.
    QApplication::setAttribute(Qt::AA_Use96Dpi, true);
    // Drops the class name for QtTest: "windows_tests MainWindowTest -v2" becomes "windows_tests
    // -v2".
    std::vector<char*> arguments{argv[0]};
    arguments.insert(arguments.end(), argv + 2, argv + argc);
    const std::unique_ptr<QObject> object(test->second());
    return QTest::qExec(object.get(), static_cast<int>(arguments.size()), arguments.data());
}
