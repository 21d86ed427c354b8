/*
 * Builds the records a corpus run keeps and writes them as the run table. RecordRun checksums the
 * chosen feature and diacritic tables as they stand now, then stamps the program's version and the
 * UTC start time. RecordInventory reduces one inventory's result to counts and a failure name, and
 * adds the catalogue's entry when a catalogue knows the file. WriteRunTable writes one row per
 * record and repeats the run's chart fields on every row. Checksums come from OpenSSL's SHA-256
 * and are turned into lower-case hex by HexOf.
 */
#include "corpus/CorpusRecords.h"

#include "base/FileError.h"
#include "exports/QuotedFields.h"

#include <openssl/evp.h>

#include <array>
#include <cerrno>
#include <ctime>
#include <fstream>
#include <memory>

#ifndef TARNWICK_VERSION
#error "the build gives the program's version as TARNWICK_VERSION"
#endif

namespace tarnwick {
namespace {

// Each byte becomes two digits, high nibble first: 0xA5 gives "a5", so a 32-byte SHA-256 digest
// gives 64 characters.
std::string HexOf(const unsigned char* bytes, unsigned int count) {
    constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(count * 2u);
    for (unsigned int i = 0; i < count; ++i) {
        hex += kDigits[bytes[i] >> 4];
        hex += kDigits[bytes[i] & 0x0F];
    }
    return hex;
}

// The table's bytes, hashed as they stand: a file in blocks, a text whole.
std::string ChecksumOf(const InputSource& source) {
    // A text source is hashed in one call. A file is opened again, so its checksum is of the bytes
    // on disk now. When it can no longer be opened, the FileError names it by its given name, or
    // by its path when that name is empty.
    if (!source.IsFile())
        return Sha256Hex(*source.text);
    std::ifstream in(source.path, std::ios::binary);
    if (!in)
        throw FileError(ErrorFromErrno(errno), source.name.empty() ? source.path : source.name, 0,
                        "can't be read again to record its checksum");
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr);
    std::array<char, 1 << 16> block{};
    // The loop also hashes the last, short block. read fails on it, but gcount still holds the
    // bytes read; the next pass reads none and ends the loop. An empty file hashes no bytes.
    while (in.read(block.data(), block.size()) || in.gcount() > 0)
        EVP_DigestUpdate(context.get(), block.data(), static_cast<std::size_t>(in.gcount()));
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    EVP_DigestFinal_ex(context.get(), digest.data(), &length);
    return HexOf(digest.data(), length);
}

std::string NameOf(const InputSource& source) {
    return source.IsFile() ? source.path : source.name;
}

std::string UtcNow() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    // gmtime_r fills utc in place rather than a shared static buffer. strftime returns the
    // characters written without the terminator, and the twenty-character timestamp fits the
    // 32-byte buffer.
    gmtime_r(&now, &utc);
    std::array<char, 32> text{};
    const std::size_t length = std::strftime(text.data(), text.size(), "%Y-%m-%dT%H:%M:%SZ", &utc);
    return std::string(text.data(), length);
}

} // namespace

const char* ProgramVersion() {
    return TARNWICK_VERSION;
}

std::string Sha256Hex(std::string_view bytes) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha256(), nullptr);
    return HexOf(digest.data(), length);
}

RunRecord RecordRun(const Chart& chart, std::string frontEnd) {
    const ChosenTables& chosen = chart.Chosen();
    RunRecord run;
    // The chart's name is kept when either table is bundled; when both were given by the caller it
    // is "".
    run.chart = chosen.features.Bundled() || chosen.diacritics.Bundled() ? chosen.chart : "";
    run.chartFile = NameOf(chosen.features.source);
    // ChecksumOf can throw, so RecordRun either returns a complete record or none.
    run.chartSha256 = ChecksumOf(chosen.features.source);
    run.diacriticsFile = NameOf(chosen.diacritics.source);
    run.diacriticsSha256 = ChecksumOf(chosen.diacritics.source);
    run.version = ProgramVersion();
    run.frontEnd = std::move(frontEnd);
    run.started = UtcNow();
    return run;
}

InventoryRecord RecordInventory(const Result& result, Failure failure, std::string message, std::string inventory,
                                std::string file, const InventoryCatalogue* catalogue) {
    InventoryRecord record;
    record.inventory = std::move(inventory);
    record.phones = result.NumPhones();
    // classes stays empty unless the result was computed and no failure was recorded, so a failed
    // inventory gets an empty classes field even when its result counts as computed.
    if (result.Computed() && failure == Failure::None)
        record.classes = result.NumClasses();
    record.unusable = static_cast<int>(result.unusable.size());
    record.warnings = static_cast<int>(result.warnings.size());
    record.failure = FailureName(failure);
    record.message = std::move(message);
    // The catalogue is searched only when one is given and the file is not empty. The search goes
    // by file name alone, and it must run before file is moved into the record below.
    if (const CatalogueEntry* entry = catalogue && !file.empty() ? catalogue->ForFile(file) : nullptr)
        record.entry = *entry;
    record.file = std::move(file);
    return record;
}

InventoryRecord RecordInventory(const InventoryOutcome& outcome, std::string inventory, std::string file,
                                const InventoryCatalogue* catalogue) {
    return RecordInventory(outcome.result, outcome.failure, outcome.message, std::move(inventory), std::move(file),
                           catalogue);
}

void WriteRunTable(const RunRecord& run, const std::vector<InventoryRecord>& records, TextSink& out) {
    // The header is kRunColumns with commas turned into tabs, so its order always matches the
    // fields written below.
    std::string header(kRunColumns);
    for (char& c : header)
        if (c == ',')
            c = '\t';
    out.WriteText(header + "\n");
    // The run's fields are built once and appended to every row; this suffix starts with a tab and
    // ends the line. The hex checksums need no quoting, and frontEnd and started are not in this
    // table.
    const std::string runFields = "\t" + TsvField(run.chart) + "\t" + run.chartSha256 + "\t" + run.diacriticsSha256 +
                                  "\t" + TsvField(run.version) + "\n";
    for (const InventoryRecord& record : records)
        out.WriteText(TsvField(record.inventory) + "\t" + TsvField(record.file) + "\t" + std::to_string(record.phones) +
                      "\t" + (record.classes ? std::to_string(*record.classes) : std::string()) + "\t" +
                      std::to_string(record.unusable) + "\t" + std::to_string(record.warnings) + "\t" + record.failure +
                      runFields);
}

} // namespace tarnwick
