// tarnwick: the command line.
#include "RunCli.h"

#include <clocale>
#include <iostream>
#include <unistd.h>

int main(int argc, char** argv) {
    // The similarity table writes its ratios with the person's decimal separator.
    std::setlocale(LC_NUMERIC, "");
    return tarnwick::cli::RunCli(argc, argv, std::cout, std::cerr, ::isatty(STDERR_FILENO) != 0);
}
