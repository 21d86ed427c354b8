/*
 * Tests OutputFile, which writes text with CRLF line ends and replaces the target file only on
 * Commit. An uncommitted or failed write leaves the earlier file in place and no other entry in
 * the folder. A replaced file keeps its permission bits and stays a symbolic link if it was one,
 * and a target without write bits is refused when the OutputFile is constructed.
 */
#include "tables/OutputFile.h"
#include "base/FileError.h"
#include "support/ExpectFileError.h"
#include "support/FullDisk.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace tarnwick {
namespace {

TEST(OutputFile, WritesLinesEndedByCrLf) {
    test::TempFolder folder;
    OutputFile out(folder.File("a.sbs"));
    out.WriteText("p b ");
    // WriteText adds no line end, so this line continues the text; WriteLine ends it with CRLF.
    out.WriteLine("2/4 = 0.5");
    // An empty WriteLine writes a blank line.
    out.WriteLine("");
    out.Commit();
    EXPECT_EQ(folder.Read("a.sbs"), "p b 2/4 = 0.5\r\n\r\n");
    // After Commit the target is the only entry in the folder.
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"a.sbs"}));
}

TEST(OutputFile, ReplacesAnExistingFileWhole) {
    test::TempFolder folder;
    folder.Write("a.stb", "an older and much longer file\r\n");
    OutputFile out(folder.File("a.stb"));
    out.WriteLine("x");
    out.Commit();
    // The new file is shorter, and none of the old text is left after it.
    EXPECT_EQ(folder.Read("a.stb"), "x\r\n");
}

TEST(OutputFile, WithoutCommitTheEarlierFileStaysAndNoTemporaryIsLeft) {
    test::TempFolder folder;
    folder.Write("a.stb", "earlier\r\n");
    {
        OutputFile out(folder.File("a.stb"));
        out.WriteLine(std::string(200000, 'x')); // past one block: some of it reached the disk
    }
    // Leaving the scope without Commit drops everything written, including what had already
    // reached the disk.
    EXPECT_EQ(folder.Read("a.stb"), "earlier\r\n");
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"a.stb"}));
}

TEST(OutputFile, GetsTheUsualPermissions) {
    test::TempFolder folder;
    // With umask 022 a new file's expected mode is 0644. The old mask is restored before the
    // check.
    const mode_t old = ::umask(022);
    OutputFile out(folder.File("a.sbs"));
    out.Commit();
    ::umask(old);
    struct stat info {};
    ASSERT_EQ(::stat(folder.File("a.sbs").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);
}

TEST(OutputFile, ReplacedFileKeepsItsPermissions) {
    test::TempFolder folder;
    const mode_t old = ::umask(022);
    // 0600 is narrower and 0664 wider than the umask allows, and both are kept as they were.
    for (const mode_t mode : {0600u, 0640u, 0664u}) {
        folder.Write("a.stb", "earlier\r\n");
        ASSERT_EQ(::chmod(folder.File("a.stb").c_str(), mode), 0);
        OutputFile out(folder.File("a.stb"));
        out.WriteLine("x");
        out.Commit();
        struct stat info {};
        ASSERT_EQ(::stat(folder.File("a.stb").c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, mode);
        EXPECT_EQ(folder.Read("a.stb"), "x\r\n");
    }
    ::umask(old);
}

// Runs as root too: the write bits decide, not only what access() says.
TEST(OutputFile, AReadOnlyFileIsRefusedAndKept) {
    test::TempFolder folder;
    for (const mode_t mode : {0444u, 0400u, 0000u}) {
        folder.Write("a.stb", "protected\r\n");
        ASSERT_EQ(::chmod(folder.File("a.stb").c_str(), mode), 0);
        // Error 70 comes from the constructor, before anything is written, with the system's text
        // for permission denied after the path.
        EXPECT_FILE_ERROR(OutputFile out(folder.File("a.stb")), 70,
                          folder.File("a.stb") + ": can't replace the file: Permission denied");
        EXPECT_EQ(folder.Read("a.stb"), "protected\r\n") << std::oct << mode;
        EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"a.stb"}));
        ::chmod(folder.File("a.stb").c_str(), 0644);
    }
}

// The link stays a link: its target takes the new text.
TEST(OutputFile, WritesThroughASymbolicLink) {
    test::TempFolder folder;
    test::TempFolder results;
    results.Write("a.stb", "earlier\r\n");
    // The link is in one folder and its target in another. After Commit neither folder holds a
    // leftover entry.
    std::filesystem::create_symlink(results.File("a.stb"), folder.File("a.stb"));
    OutputFile out(folder.File("a.stb"));
    out.WriteLine("x");
    out.Commit();
    EXPECT_TRUE(std::filesystem::is_symlink(folder.File("a.stb")));
    EXPECT_EQ(results.Read("a.stb"), "x\r\n");
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"a.stb"}));
    EXPECT_EQ(results.Entries(), (std::vector<std::string>{"a.stb"}));
}

TEST(OutputFile, FullDiskFailsWithError61AndKeepsTheEarlierFile) {
    test::TempFolder folder;
    folder.Write("a.stb", "earlier\r\n");
    try {
        // FullDisk holds for the try block only. The error may come from any of the three calls
        // and must carry the number 61.
        const test::FullDisk full;
        OutputFile out(folder.File("a.stb"));
        out.WriteLine("new");
        out.Commit();
        ADD_FAILURE() << "no error";
    } catch (const FileError& error) {
        EXPECT_EQ(error.Number(), 61);
    }
    EXPECT_EQ(folder.Read("a.stb"), "earlier\r\n");
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"a.stb"}));
}

TEST(OutputFile, MissingFolderOrAFolderInTheWayIsAnError) {
    test::TempFolder folder;
    // A missing parent folder fails at construction.
    EXPECT_THROW(OutputFile(folder.File("none/a.sbs")), FileError);
    ::mkdir(folder.File("a.sbs").c_str(), 0755);
    OutputFile out(folder.File("a.sbs"));
    // A folder standing at the target path fails only at Commit and is left in place.
    EXPECT_THROW(out.Commit(), FileError);
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"a.sbs"}));
}

} // namespace
} // namespace tarnwick
