// tarnwick: the command line.
#include "CalcCommand.h"
#include "RunCli.h"

#include <clocale>
#include <csignal>
#include <iostream>
#include <unistd.h>

int main(int argc, char** argv) {
    // The similarity table writes its ratios with the person's decimal separator.
    std::setlocale(LC_NUMERIC, "");
    const int code = tarnwick::cli::RunCli(argc, argv, std::cout, std::cerr, ::isatty(STDERR_FILENO) != 0);
    // Once the outputs are cleaned up, end by the signal itself, so that a
    // shell loop over many inventories stops too rather than going on.
    if (const int signal = tarnwick::cli::InterruptingSignal(); signal != 0) {
        std::cout.flush();
        std::signal(signal, SIG_DFL);
        std::raise(signal);
    }
    return code;
}
