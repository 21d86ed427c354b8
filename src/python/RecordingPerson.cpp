/*
 * Answers each message box without asking anyone, preferring Cancel, then No, then Ok.
 */
#include "RecordingPerson.h"

namespace tarnwick::python {

Answer RecordingPerson::ShowMessage(const std::string&, const std::string&, MessageStyle style) {
    if (Offers(style.buttons, Answer::Cancel))
        return Answer::Cancel;
    // With neither Cancel nor No offered, Ok is returned whatever the buttons are.
    return Offers(style.buttons, Answer::No) ? Answer::No : Answer::Ok;
}

} // namespace tarnwick::python
