// CliPerson: the person-facing interface of the command line. No one is there
// to answer, so every box is answered as every unattended front end answers
// it, and printed on stderr with its answer.
#pragma once

#include "Console.h"
#include "api/UnattendedPerson.h"

#include <string>

namespace tarnwick::cli {

class CliPerson : public UnattendedPerson {
public:
    explicit CliPerson(Console& console);

protected:
    // Prints "tarnwick: TITLE (answered X): TEXT".
    void Answered(const std::string& text, const std::string& title, Answer answer) override;

private:
    Console& console_;
};

// The folder of the running executable ("." when the system won't tell).
std::string ExecutableFolder();

} // namespace tarnwick::cli
