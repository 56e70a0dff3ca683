/*
 * Exercises the safe file layer: whole-file reads, replacing writes, backups, copies that take a
 * file's mode, and the errors each of these raises. Each test works in its own QTemporaryDir,
 * which removes its contents when it goes out of scope. A write must replace the old file only
 * after the new bytes are complete, so a failed write has to leave both the old content and the
 * folder listing as they were. Inodes and modes are read through POSIX stat and umask, so these
 * tests rely on a POSIX file system.
 */
#include "core/VnSafeFile.h"

#include "core/VnError.h"

#include "VnTestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Returns the file's inode number, or 0 when stat fails, so a rewritten file can be told apart
// from the original by comparing numbers.
ino_t Inode(const QString &fileName) {
  struct stat info {};
  return ::stat(QFile::encodeName(fileName).constData(), &info) == 0 ? info.st_ino : 0;
}

TEST(VnSafeFile, WriteReplacesAndReadReturnsTheBytes) {
  QTemporaryDir dir;
  const QString name = dir.filePath(QStringLiteral("a.txt"));
  VnWriteFile(name, "first, longer content");
  // The shorter second write must not leave the tail of the first: 'second' has 6 bytes against
  // 21.
  VnWriteFile(name, "second");
  EXPECT_EQ(VnReadFile(name), QByteArray("second"));
}

TEST(VnSafeFile, FailuresNameTheFile) {
  QTemporaryDir dir;
  const QString missing = dir.filePath(QStringLiteral("missing.txt"));
  const QString folder = dir.filePath(QStringLiteral("folder"));
  QDir().mkpath(folder);
  // Action 0 reads a file that does not exist; action 1 writes where a folder stands. Both must
  // throw an EVnError whose message holds the path.
  for (auto [name, action] : {std::pair{missing, 0}, std::pair{folder, 1}}) {
    try {
      if (action == 0)
        VnReadFile(name);
      else
        VnWriteFile(name, "x"); // a folder cannot be replaced by a file
      // Reached only when the call did not throw.
      ADD_FAILURE() << name.toStdString();
    } catch (const EVnError &e) {
      EXPECT_TRUE(e.Message().contains(name)) << e.what();
    }
  }
  // The failed write must not have removed or replaced the folder.
  EXPECT_TRUE(QFileInfo(folder).isDir());
}

TEST(VnSafeFile, AFullDiskNeverReplacesTheOldFile) {
  QTemporaryDir dir;
  const QString name = dir.filePath(QStringLiteral("p.v7p"));
  VnWriteFile(name, "old content");
  {
    // The limit of 64 lies below the 5000 bytes written, so the write must throw; the block ends
    // the limit before the old content is read back.
    TVnFileSizeLimit full(64);
    EXPECT_THROW(VnWriteFile(name, QByteArray(5000, 'x')), EVnError);
  }
  EXPECT_EQ(VnReadFile(name), QByteArray("old content"));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("p.v7p")}); // no temporary left
}

TEST(VnSafeFile, BackupOverwritesAnOlderBackupAndSkipsItself) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("p.v7p"));
  const QString backup = dir.filePath(QStringLiteral("p.~v7p"));
  ASSERT_TRUE(VnTestWriteBytes(file, "new"));
  ASSERT_TRUE(VnTestWriteBytes(backup, "old backup"));
  // The older backup 'old backup' is overwritten with the file's current bytes.
  VnBackupFile(file, backup);
  EXPECT_EQ(VnTestReadBytes(backup), QByteArray("new"));

  // The same file under other names: left untouched (a rewrite would give it a new inode).
  const QString link = dir.filePath(QStringLiteral("link.v7p"));
  ASSERT_TRUE(QFile::link(file, link));
  // Taken before the loop: a backup written onto the file itself would rewrite it and change this
  // number.
  const auto inode = Inode(file);
  // One path reaches the file through a redundant '.' step, the other through a symbolic link;
  // both must count as the same file.
  for (const QString &same : {dir.path() + QStringLiteral("/./p.v7p"), link}) {
    EXPECT_TRUE(VnSameFile(file, same)) << same.toStdString();
    VnBackupFile(file, same);
  }
  EXPECT_EQ(Inode(file), inode);
  // The path passes through a folder 'sub' that was never created, and must still match.
  EXPECT_TRUE(VnSameFile(file, dir.path() + QStringLiteral("/sub/../p.v7p")));
  EXPECT_FALSE(VnSameFile(file, backup));
}

TEST(VnSafeFile, AFolderThatIsNotWritableIsNamedAsTheReason) {
  // The file may be written, but a safe write needs a new file beside it.
  QTemporaryDir dir;
  const QString name = dir.filePath(QStringLiteral("p.v7p"));
  // Mode 0666 makes the file itself writable, so the folder is the only obstacle left.
  ASSERT_TRUE(VnTestWriteBytes(name, "old content") && VnTestSetFileMode(name, 0666));
  TVnUnwritableFolder locked(dir.path());
  // When the guard reports that it could not lock the folder, there is nothing to test and the
  // test is skipped.
  if (!locked.Active())
    GTEST_SKIP() << "the folder cannot be made unwritable for this process";
  try {
    VnWriteFile(name, "new content");
    ADD_FAILURE() << "written without a temporary file";
  } catch (const EVnError &e) {
    // The exact message names both the file and the folder.
    EXPECT_EQ(e.Message(), QStringLiteral("Cannot write file \"%1\": the folder \"%2\" is not writable, and a file "
                                          "is saved through a new file written beside it first.")
                               .arg(name, dir.path()));
  }
  EXPECT_EQ(VnTestReadBytes(name), QByteArray("old content"));
}

TEST(VnSafeFile, CopiesTakeTheOriginalsModeAndSavedFilesKeepTheirOwn) {
  // umask 022 strips group and other write bits; the last check expects a newly created file to
  // end up 0644 under this mask.
  const mode_t oldMask = ::umask(022); // new files: 0644
  // Two restrictive modes, so taking the original's mode cannot be confused with the 0644 default.
  for (const mode_t mode : {mode_t(0600), mode_t(0640)}) {
    SCOPED_TRACE(mode);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("p.v7p"));
    ASSERT_TRUE(VnTestWriteBytes(file, "content") && VnTestSetFileMode(file, mode));

    // A backup made anew, and one written over an older, more open backup.
    const QString fresh = dir.filePath(QStringLiteral("fresh.~v7p"));
    VnBackupFile(file, fresh);
    EXPECT_EQ(VnTestFileMode(fresh), mode);
    const QString older = dir.filePath(QStringLiteral("p.~v7p"));
    ASSERT_TRUE(VnTestWriteBytes(older, "old") && VnTestSetFileMode(older, 0644));
    // The older backup is 0644; after the backup it must carry the original's 0600 or 0640 instead
    // of keeping its own.
    VnBackupFile(file, older);
    EXPECT_EQ(VnTestFileMode(older), mode);
    EXPECT_EQ(VnTestReadBytes(older), QByteArray("content"));
    const QString copy = dir.filePath(QStringLiteral("p.vno.bak"));
    // The third argument is the file whose mode the copy takes.
    VnWriteCopy(copy, "content", file);
    EXPECT_EQ(VnTestFileMode(copy), mode);

    // Saving over a file keeps that file's mode; a new file gets the default.
    VnWriteFile(file, "saved");
    EXPECT_EQ(VnTestFileMode(file), mode);
    const QString created = dir.filePath(QStringLiteral("new.v7p"));
    VnWriteFile(created, "new");
    // A file that did not exist before gets the umask default rather than any other file's mode.
    EXPECT_EQ(VnTestFileMode(created), mode_t(0644));
  }
  ::umask(oldMask);
}

} // namespace
