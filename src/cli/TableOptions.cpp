#include "TableOptions.h"

#include "tables/LoadDiacritics.h"
#include "tables/LoadFeatures.h"

namespace tarnwick::cli {

void AddTableOptions(CLI::App& command, TableOptions& options) {
    command
        .add_option("--features", options.features,
                    std::string("Feature chart (default: ") + kFeatureFileName + " beside the program)")
        ->type_name("FILE");
    command
        .add_option("--diacritics", options.diacritics,
                    std::string("Diacritic table (default: ") + kDiacriticFileName + " beside the program)")
        ->type_name("FILE");
}

} // namespace tarnwick::cli
