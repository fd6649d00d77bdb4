/*
 * Exercises file access below a temporary data folder, on the real disk. Paths given to Files are
 * relative to that folder, while Disk and ReadRaw look at the same files without going through
 * Files, so a mistake in it cannot hide itself. The captured log is the second result of a call:
 * it tells a failure, which logs an error, from an absence that is accepted silently. Several
 * tests set up an obstacle on disk first and then check what the failed call left behind.
 */
#include "engine/platform/files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/platform/scoped_data_folder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
protected:
  // Turns a path as Files takes it into the real one, for std::filesystem calls that set up or
  // inspect the disk.
  fs::path Disk(const std::string& path) const { return fs::path(folder_.Path()) / path; }

  ScopedDataFolder folder_;
  ScopedLogCapture log_;
};

TEST_F(FilesTest, WriteAtomicCreatesAndReplacesWithoutLeavingTheTemporaryFile) {
  ASSERT_TRUE(Files::WriteAtomic("a.txt", "first"));
  ASSERT_TRUE(Files::WriteAtomic("a.txt", "second"));
  EXPECT_EQ(folder_.ReadRaw("a.txt"), "second");
  EXPECT_FALSE(fs::exists(Disk("a.txt.tmp")));
  EXPECT_EQ(Files::ReadAll("a.txt"), "second");
  EXPECT_EQ(log_->Count(LogLevel::Error), 0);
}

TEST_F(FilesTest, ReadAllKeepsEveryByte) {
  // The length is given because the text starts with a zero byte: without it the string would end
  // there and be empty. The eight bytes are zero, 0x01, 0xFF, four letters and a line feed.
  const std::string bytes("\0\x01\xFFtext\n", 8);
  ASSERT_TRUE(Files::WriteAtomic("bytes.bin", bytes));
  EXPECT_EQ(Files::ReadAll("bytes.bin"), bytes);
  ASSERT_TRUE(Files::WriteAtomic("empty.bin", ""));
  // An empty file gives an empty string, which differs from the nullopt of a missing one.
  EXPECT_EQ(Files::ReadAll("empty.bin"), "");
  // Around the size the first read takes in one go.
  for (std::size_t size : {16383u, 16384u, 16385u, 100000u}) {
    std::string big(size, '\0');
    // The division shifts the pattern slowly, so it does not simply repeat every 256 bytes: byte 0
    // is 0 but byte 256 is 1 (1792 + 1, cut to eight bits). A block that was lost, doubled or
    // swapped would therefore show.
    for (std::size_t i = 0; i < size; ++i) big[i] = static_cast<char>(i * 7 + i / 251);
    ASSERT_TRUE(Files::WriteAtomic("big.bin", big));
    EXPECT_EQ(Files::ReadAll("big.bin"), big) << size;
  }
}

TEST_F(FilesTest, MissingFileReadsAsNothingWithoutAnError) {
  EXPECT_EQ(Files::ReadAll("missing.txt"), std::nullopt);
  EXPECT_EQ(Files::ReadAll("no/such/folder.txt"), std::nullopt);
  EXPECT_FALSE(Files::Exists("missing.txt"));
  // Deleting what is not there succeeds, since the wanted state already holds.
  EXPECT_TRUE(Files::Delete("missing.txt"));
  EXPECT_EQ(log_->Count(LogLevel::Error), 0);
}

TEST_F(FilesTest, ReadingAFolderIsAnError) {
  ASSERT_TRUE(Files::CreateDirectory("folder"));
  EXPECT_EQ(Files::ReadAll("folder"), std::nullopt);
  // The nullopt alone would look like a missing file; the logged error is what tells the two
  // apart.
  EXPECT_EQ(log_->Count(LogLevel::Error), 1);
}

TEST_F(FilesTest, FailedRenameReportsFalseAndRemovesTheTemporaryFile) {
  ASSERT_TRUE(Files::CreateDirectory("target.txt"));  // a folder cannot be replaced by a file
  EXPECT_FALSE(Files::WriteAtomic("target.txt", "data"));
  EXPECT_FALSE(fs::exists(Disk("target.txt.tmp")));
  EXPECT_TRUE(fs::is_directory(Disk("target.txt")));
  // The message has to name the full path on disk, not just the relative one the caller passed.
  EXPECT_TRUE(log_->Contains(LogLevel::Error, Disk("target.txt").string()));
}

TEST_F(FilesTest, FailedWriteKeepsTheOldFileAndRemovesTheTemporaryFile) {
  ASSERT_TRUE(Files::WriteAtomic("full.txt", "old"));
  // Writing through this link fails with "no space left on the device".
  fs::create_symlink("/dev/full", Disk("full.txt.tmp"));
  // The link already sits under the temporary name, so the new data runs into the full device
  // before "full.txt" is touched.
  EXPECT_FALSE(Files::WriteAtomic("full.txt", "new"));
  EXPECT_EQ(folder_.ReadRaw("full.txt"), "old");
  // symlink_status asks about the link itself; a plain exists would follow it to the device.
  EXPECT_FALSE(fs::exists(fs::symlink_status(Disk("full.txt.tmp"))));
  EXPECT_EQ(log_->Count(LogLevel::Error), 1);
}

TEST_F(FilesTest, WriteIntoAMissingFolderFails) {
  EXPECT_FALSE(Files::WriteAtomic("missing/a.txt", "data"));
  EXPECT_EQ(log_->Count(LogLevel::Error), 1);
}

TEST_F(FilesTest, PathsThatLeaveTheDataFolderAreRefused) {
  fs::create_directories(Disk("inner"));
  // The last two paths would not climb above the data folder, yet they are refused too: a ".."
  // part is enough, wherever the path ends up.
  for (const char* path : {"", "/tmp/escape.txt", "..", "../escape.txt", "inner/../../escape.txt", "inner/..",
                           "a/../b.txt"}) {
    SCOPED_TRACE(path);
    // Cleared for each path, so that the count of five below means one error from each of the five
    // calls.
    log_->Clear();
    EXPECT_FALSE(Files::WriteAtomic(path, "data"));
    EXPECT_EQ(Files::ReadAll(path), std::nullopt);
    EXPECT_FALSE(Files::CreateDirectory(path));
    EXPECT_FALSE(Files::Delete(path));
    EXPECT_FALSE(Files::DeleteDirectory(path));
    EXPECT_EQ(log_->Count(LogLevel::Error), 5);
  }
  // Both "../escape.txt" and "inner/../../escape.txt" would have landed here, next to the data
  // folder.
  EXPECT_FALSE(fs::exists(fs::path(folder_.Path()).parent_path() / "escape.txt"));
}

TEST_F(FilesTest, NamesThatOnlyStartWithDotsStayInside) {
  EXPECT_TRUE(Files::IsSafeRelativePath("..a"));
  EXPECT_TRUE(Files::IsSafeRelativePath("a/...b"));
  EXPECT_TRUE(Files::IsSafeRelativePath("./a"));
  // The explicit length keeps the zero byte in the view. System calls end a path at such a byte,
  // so they would act on "a" instead of the name that was checked.
  EXPECT_FALSE(Files::IsSafeRelativePath(std::string_view("a\0b", 3)));
}

TEST_F(FilesTest, NothingIsTouchedWithoutADataPath) {
  Application::SetPersistentDataPath("");
  EXPECT_FALSE(Files::WriteAtomic("a.txt", "data"));
  EXPECT_EQ(log_->Count(LogLevel::Error), 1);
  // With an empty data path a relative name could fall back to the working directory, so that is
  // where these two checks look.
  EXPECT_FALSE(fs::exists("a.txt.tmp"));
  EXPECT_FALSE(fs::exists("a.txt"));
}

TEST_F(FilesTest, FoldersAreCreatedWithTheirParentsAndDeletedWithTheirContents) {
  ASSERT_TRUE(Files::CreateDirectory("a/b/c"));
  ASSERT_TRUE(Files::CreateDirectory("a/b/c"));  // already there
  ASSERT_TRUE(Files::WriteAtomic("a/b/c/file.txt", "x"));
  EXPECT_TRUE(Files::Exists("a/b/c"));
  ASSERT_TRUE(Files::DeleteDirectory("a"));
  EXPECT_FALSE(Files::Exists("a"));
  // A second deletion finds nothing and still succeeds without an error.
  EXPECT_TRUE(Files::DeleteDirectory("a"));
  EXPECT_EQ(log_->Count(LogLevel::Error), 0);
}

TEST_F(FilesTest, CreatingAFolderWhereAFileIsFails) {
  ASSERT_TRUE(Files::WriteAtomic("taken", "x"));
  EXPECT_FALSE(Files::CreateDirectory("taken"));
  EXPECT_EQ(log_->Count(LogLevel::Error), 1);
}

TEST_F(FilesTest, DeleteFilesInRemovesOnlyTheFilesDirectlyInside) {
  ASSERT_TRUE(Files::CreateDirectory("run/sub"));
  ASSERT_TRUE(Files::WriteAtomic("run/a.gd", "a"));
  ASSERT_TRUE(Files::WriteAtomic("run/b.gd.tmp", "b"));
  ASSERT_TRUE(Files::WriteAtomic("run/sub/c.gd", "c"));
  ASSERT_TRUE(Files::DeleteFilesIn("run"));
  EXPECT_FALSE(Files::Exists("run/a.gd"));
  EXPECT_FALSE(Files::Exists("run/b.gd.tmp"));
  EXPECT_TRUE(Files::Exists("run/sub/c.gd"));
  // A folder that does not exist counts as already emptied.
  EXPECT_TRUE(Files::DeleteFilesIn("never-made"));
  EXPECT_EQ(log_->Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace engine
