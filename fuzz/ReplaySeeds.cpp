// A main for a fuzz target without libFuzzer: runs every seed in the folders
// given through the target once, so a seed that makes a target abort or crash
// fails an ordinary test. Names each seed before it runs, so a failure names it.
#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size);

namespace {

std::string Contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The seeds of a folder in name order, so runs repeat.
std::vector<std::filesystem::path> Seeds(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> seeds;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file())
            seeds.push_back(entry.path());
    std::sort(seeds.begin(), seeds.end());
    return seeds;
}

} // namespace

int main(int argc, char** argv) {
    std::size_t replayed = 0;
    for (int i = 1; i < argc; ++i) {
        std::error_code error;
        if (!std::filesystem::is_directory(argv[i], error)) {
            std::fprintf(stderr, "%s: no folder of seeds\n", argv[i]);
            return 1;
        }
        for (const std::filesystem::path& seed : Seeds(argv[i])) {
            std::fprintf(stderr, "%s\n", seed.c_str());
            const std::string bytes = Contents(seed);
            LLVMFuzzerTestOneInput(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
            ++replayed;
        }
    }
    // A folder emptied by mistake would pass with nothing run.
    if (replayed == 0) {
        std::fprintf(stderr, "no seed replayed\n");
        return 1;
    }
    std::printf("%zu seeds replayed\n", replayed);
    return 0;
}
