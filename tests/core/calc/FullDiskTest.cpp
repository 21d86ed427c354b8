// Runs against real small file systems: a read-only one and one that fills
// up during the write. Needs the right to mount a tmpfs; skips without it.
#include "base/FileError.h"
#include "calc/RunCalculation.h"
#include "support/ExpectFileError.h"
#include "support/ScriptedPerson.h"
#include "support/Tables.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/mount.h>

namespace tarnwick {
namespace {

// A tmpfs of the given size over a fresh folder, unmounted at the end.
class SmallFileSystem {
public:
    SmallFileSystem(const std::string& options) {
        mounted_ = ::mount("tmpfs", folder_.Path().c_str(), "tmpfs", 0, options.c_str()) == 0;
    }
    ~SmallFileSystem() {
        if (mounted_)
            ::umount(folder_.Path().c_str());
    }
    bool Mounted() const { return mounted_; }
    test::TempFolder& Folder() { return folder_; }

private:
    test::TempFolder folder_;
    bool mounted_ = false;
};

// Enough phones for a table of a few hundred kilobytes.
Tables ManyPhones() {
    std::string chart = "a,b,c,d,e,f,NoMoreFeatures\r\n";
    std::vector<std::string> symbols;
    for (int s = 0; s < 64; ++s) {
        chart += "s" + std::to_string(s) + ",,";
        for (int f = 0; f < 6; ++f)
            chart += (s >> f) & 1 ? "+," : "-,";
        chart += "\r\n";
        symbols.push_back("s" + std::to_string(s));
    }
    Tables tables = test::TablesFrom(chart + "NoMoreSegments\r\n");
    const std::vector<std::string> once = symbols;
    for (int copy = 0; copy < 3; ++copy)
        symbols.insert(symbols.end(), once.begin(), once.end());
    test::SetInventory(tables, symbols);
    tables.InventoryFile = "many.inv";
    return tables;
}

// Runs the calculation with its outputs in the folder.
void RunWithOutputsIn(const std::string& folder) {
    Tables tables = ManyPhones();
    tables.InventoryDir = folder;
    Calc calc;
    test::ScriptedPerson person;
    RunCalculation(tables, calc, person);
}

TEST(FullDisk, DiskFillingDuringTheWriteKeepsTheEarlierFiles) {
    SmallFileSystem disk("size=64k");
    if (!disk.Mounted())
        GTEST_SKIP() << "cannot mount a tmpfs here";
    disk.Folder().Write("many.stb", "earlier table\r\n");
    // The report is the larger file: the disk fills while it is written.
    EXPECT_FILE_ERROR(RunWithOutputsIn(disk.Folder().Path()), ErrorKind::DiskFull,
                      disk.Folder().File("many.sbs") + ": can't write the file: No space left on device");
    EXPECT_EQ(disk.Folder().Read("many.stb"), "earlier table\r\n");
    EXPECT_EQ(disk.Folder().Entries(), (std::vector<std::string>{"many.stb"}));
}

TEST(FullDisk, ReadOnlyFolderIsAClearError) {
    SmallFileSystem disk("size=64k,ro");
    if (!disk.Mounted())
        GTEST_SKIP() << "cannot mount a tmpfs here";
    EXPECT_FILE_ERROR(RunWithOutputsIn(disk.Folder().Path()), ErrorKind::PermissionDenied,
                      disk.Folder().File("many.sbs") + ": can't create the file: Read-only file system");
    EXPECT_TRUE(disk.Folder().Entries().empty());
}

} // namespace
} // namespace tarnwick
