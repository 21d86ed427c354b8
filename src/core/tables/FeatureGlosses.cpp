/*
 * Holds one fixed list of glosses for the feature names the bundled charts use and finds a name's
 * gloss by a linear scan. The list is built on the first call and shared by every later one. Names
 * spelled differently in different charts, such as delrel and delayedRelease or spreadgl and
 * spreadGlottis, each get their own entry even when the meaning is the same.
 */
#include "tables/FeatureGlosses.h"

namespace tarnwick {

// The function-local static is built once, on first use, and C++ makes that safe across threads;
// the views point into string literals that last the whole program, so neither the reference nor
// the views it holds can dangle.
const std::vector<FeatureGloss>& FeatureGlosses() {
    // The default chart's names first, then those only the PHOIBLE chart uses.
    static const std::vector<FeatureGloss> glosses = {
        {"syllabic", "the peak of a syllable"},
        {"long", "held longer than usual"},
        {"consonantal", "a narrow constriction in the mouth"},
        {"sonorant", "air flows freely enough for voicing to go on by itself"},
        {"continuant", "air keeps flowing through the mouth"},
        {"delrel", "delayed release"},
        {"approximant", "the articulators come close without friction"},
        {"tap", "one quick touch of the tongue"},
        {"trill", "an articulator vibrating in the airflow"},
        {"nasal", "the velum lowered, air flowing through the nose"},
        {"voice", "the vocal folds vibrating"},
        {"spreadgl", "spread glottis (aspiration, breathy voice)"},
        {"constrgl", "constricted glottis (glottal stop, ejectives, creaky voice)"},
        {"click", "a click, made with air drawn in by the tongue"},
        {"labial", "made with the lips"},
        {"round", "the lips rounded"},
        {"labiodental", "the lower lip against the upper teeth"},
        {"coronal", "made with the tip or blade of the tongue"},
        {"anterior", "a coronal at or in front of the alveolar ridge"},
        {"distributed", "a coronal made with the blade, over a long stretch"},
        {"strident", "noisy friction against the teeth"},
        {"lateral", "air flowing past the sides of the tongue"},
        {"dorsal", "made with the back of the tongue"},
        {"high", "the tongue body raised"},
        {"low", "the tongue body lowered"},
        {"front", "the tongue body pushed forward"},
        {"back", "the tongue body pulled back"},
        {"tense", "tense rather than lax (a vowel held further from the centre)"},
        {"tone", "carries a tone"},
        {"stress", "carries stress"},
        {"short", "shorter than usual"},
        {"delayedRelease", "delayed release"},
        {"retractedTongueRoot", "the tongue root drawn back"},
        {"advancedTongueRoot", "the tongue root pushed forward"},
        {"periodicGlottalSource", "a periodic source at the glottis (voicing)"},
        {"epilaryngealSource", "a source above the larynx (epiglottal trills and fricatives)"},
        {"spreadGlottis", "spread glottis (aspiration, breathy voice)"},
        {"constrictedGlottis", "constricted glottis (glottal stop, ejectives, creaky voice)"},
        {"fortis", "articulated with more force (fortis, not lenis)"},
        {"raisedLarynxEjective", "the larynx raised (an ejective)"},
        {"loweredLarynxImplosive", "the larynx lowered (an implosive)"},
    };
    // Callers get the shared list itself by const reference, never a copy.
    return glosses;
}

// Names are compared exactly and are case-sensitive, so "Voice" does not find "voice"; the first
// matching entry in list order wins.
std::string_view GlossOf(std::string_view feature) {
    for (const FeatureGloss& gloss : FeatureGlosses())
        if (gloss.name == feature)
            return gloss.gloss;
    // A default string_view is empty, which is also what a caller sees for any name missing from
    // the list.
    return {};
}

} // namespace tarnwick
