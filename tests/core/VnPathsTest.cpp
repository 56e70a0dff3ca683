#include "core/VnPaths.h"

#include <gtest/gtest.h>

namespace {

TEST(VnPaths, StoredPathsResolveAgainstTheProjectFolder) {
  const QString base = QStringLiteral("/home/u/proj");
  const struct {
    const char *Stored;
    bool Absolute;
    const char *Resolved;
  } cases[] = {
      {"a.rc", false, "/home/u/proj/a.rc"},
      {"sub/a.rc", false, "/home/u/proj/sub/a.rc"},
      // Relative paths of Windows-made projects use "\".
      {"sub\\a.rc", false, "/home/u/proj/sub/a.rc"},
      {"..\\bin\\a.exe", false, "/home/u/bin/a.exe"},
      {".\\sub\\.\\x\\..\\a.rc", false, "/home/u/proj/sub/a.rc"},
      {"sub\\\\a.rc", false, "/home/u/proj/sub/a.rc"},
      // Absolute paths come back as stored, Windows ones with their "\".
      {"/abs/three.txt", true, "/abs/three.txt"},
      {"C:\\work\\one.rc", true, "C:\\work\\one.rc"},
      {"c:/work/one.rc", true, "c:/work/one.rc"},
      {"\\\\server\\share\\a.rc", true, "\\\\server\\share\\a.rc"},
      {"", false, ""},
  };
  for (const auto &c : cases) {
    const QString stored = QString::fromUtf8(c.Stored);
    EXPECT_EQ(VnIsStoredPathAbsolute(stored), c.Absolute) << c.Stored;
    EXPECT_EQ(VnResolveStoredPath(stored, base), QString::fromUtf8(c.Resolved)) << c.Stored;
  }
  // Nothing to resolve against: a relative path stays relative.
  EXPECT_EQ(VnResolveStoredPath(QStringLiteral("sub\\a.rc"), QString()), QStringLiteral("sub/a.rc"));
  // A colon elsewhere is an ordinary character of a Linux name.
  EXPECT_FALSE(VnIsStoredPathAbsolute(QStringLiteral("1:a.rc")));
  // Of the absolute paths only the Windows ones are beyond reach here.
  EXPECT_TRUE(VnIsWindowsPath(QStringLiteral("c:/work/one.rc")));
  EXPECT_TRUE(VnIsWindowsPath(QStringLiteral("\\\\server\\share")));
  EXPECT_FALSE(VnIsWindowsPath(QStringLiteral("/abs/three.txt")));
}

TEST(VnPaths, PathsCompareCleanedWithOneSeparatorAndCase) {
  const struct {
    const char *A, *B;
    bool Same;
  } cases[] = {
      {"/p/sub/a.rc", "/p/sub/a.rc", true},
      {"/p/sub/a.rc", "/p/sub/./x/../a.rc", true},
      {"/p/sub/a.rc", "/p//sub/a.rc", true},
      {"/p/sub/", "/p/sub", true},
      {"sub\\a.rc", "sub/a.rc", true},
      {"C:\\work\\a.rc", "C:/work/a.rc", true},
      {"/p/sub/a.rc", "/p/sub/A.rc", false},
      {"/p/sub/a.rc", "/p/a.rc", false},
      {"sub/a.rc", "/p/sub/a.rc", false}, // not made absolute
  };
  for (const auto &c : cases)
    EXPECT_EQ(VnSamePath(QString::fromUtf8(c.A), QString::fromUtf8(c.B)), c.Same) << c.A << " vs " << c.B;
  EXPECT_EQ(VnCanonicalPath(QStringLiteral("..\\bin\\.\\a.exe")), QStringLiteral("../bin/a.exe"));
}

TEST(VnPaths, FileNamePartFollowsEitherSeparator) {
  const struct {
    const char *Stored, *Folder, *FileName;
  } cases[] = {
      {"a.rc", "", "a.rc"},
      {"sub/a.rc", "sub/", "a.rc"},
      {"sub\\a.rc", "sub\\", "a.rc"},
      {"C:\\work\\App.RC", "C:\\work\\", "App.RC"}, // case kept: callers compare as they need
      {"\\\\server\\share\\a.rc", "\\\\server\\share\\", "a.rc"},
      {"sub/x\\a.rc", "sub/x\\", "a.rc"}, // separators mixed: the last one counts
      {"C:a.rc", "C:", "a.rc"},
      {"/a.rc", "/", "a.rc"},
      {"1:a.rc", "", "1:a.rc"}, // no drive: an ordinary character of a Linux name
      {"sub\\", "sub\\", ""},
      {"", "", ""},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(VnStoredFolder(QString::fromUtf8(c.Stored)), QString::fromUtf8(c.Folder)) << c.Stored;
    EXPECT_EQ(VnStoredFileName(QString::fromUtf8(c.Stored)), QString::fromUtf8(c.FileName)) << c.Stored;
  }
}

} // namespace
