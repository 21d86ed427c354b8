// CorpusLists: a corpus run's records handed to R as plain lists and read
// back from them: the run (its chart's checksums, the version, when) and a
// record per inventory, which calc_many() keeps so that summary() and
// write_sqlite() need nothing else, a result saved and read back included.
#pragma once

#include "corpus/CorpusRecords.h"

#include <cpp11/list.hpp>

#include <vector>

namespace tarnwick::r {

// list(chart, chart_file, chart_sha256, diacritics_file, diacritics_sha256,
// version, front_end, started)
SEXP RunList(const RunRecord& run);
RunRecord RunOf(const cpp11::list& run);

// Columns: inventory, file, phones, classes (NA when not computed), unusable,
// warnings, failure, message, and the catalogue's id, glottocode, iso639_3,
// language, source and catalogue_file (empty without an entry).
SEXP RecordsList(const std::vector<InventoryRecord>& records);
// Record `row` (from 0) of such columns.
InventoryRecord RecordOf(const cpp11::list& records, R_xlen_t row);

// The run table's columns, in order.
SEXP RunColumns();

} // namespace tarnwick::r
