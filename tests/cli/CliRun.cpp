#include "CliRun.h"

#include "RunCli.h"

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace tarnwick::test {
namespace {

std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

CliResult RunTarnwick(const std::vector<std::string>& args) {
    std::vector<const char*> argv{"tarnwick"};
    for (const std::string& arg : args)
        argv.push_back(arg.c_str());
    std::ostringstream out;
    std::ostringstream err;
    const int code = cli::RunCli(static_cast<int>(argv.size()), argv.data(), out, err);
    return {code, out.str(), err.str()};
}

RunningProgram::RunningProgram(const std::vector<std::string>& args, const std::vector<std::string>& environment) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, capture_.File("out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, capture_.File("err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);

    std::vector<std::string> argv{TARNWICK_PROGRAM};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<std::string> env = environment; // first, so that they win over inherited ones
    for (char** entry = environ; *entry != nullptr; ++entry)
        env.emplace_back(*entry);
    std::vector<char*> argp = Pointers(argv);
    std::vector<char*> envp = Pointers(env);

    const int failed = posix_spawn(&child_, argv[0].c_str(), &actions, nullptr, argp.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0)
        throw std::runtime_error("can't start " + argv[0]);
}

RunningProgram::~RunningProgram() {
    if (!ended_) {
        ::kill(child_, SIGKILL);
        waitpid(child_, nullptr, 0);
    }
}

std::optional<CliResult> RunningProgram::Wait(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (waitpid(child_, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return Collect(status);
}

CliResult RunningProgram::Wait() {
    int status = 0;
    waitpid(child_, &status, 0);
    return Collect(status);
}

CliResult RunningProgram::Collect(int status) {
    ended_ = true;
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFileBytes(capture_.File("out")),
            ReadFileBytes(capture_.File("err")), WIFSIGNALED(status) ? WTERMSIG(status) : 0};
}

CliResult RunProgram(const std::vector<std::string>& args, const std::vector<std::string>& environment) {
    return RunningProgram(args, environment).Wait();
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

} // namespace tarnwick::test
