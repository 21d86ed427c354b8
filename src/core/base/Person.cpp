/*
 * Decides whether a box with the given buttons can return an answer. Abort, Retry and Ignore
 * belong to none of the four button sets, so they always give false.
 */
#include "base/Person.h"

namespace tarnwick {

bool Offers(Buttons buttons, Answer answer) {
    switch (buttons) {
    case Buttons::Ok:
        return answer == Answer::Ok;
    case Buttons::OkCancel:
        return answer == Answer::Ok || answer == Answer::Cancel;
    case Buttons::YesNoCancel:
        return answer == Answer::Yes || answer == Answer::No || answer == Answer::Cancel;
    case Buttons::YesNo:
        return answer == Answer::Yes || answer == Answer::No;
    }
    return false;
}

} // namespace tarnwick
