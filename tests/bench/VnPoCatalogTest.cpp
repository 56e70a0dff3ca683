// The generator's gettext catalogs: the project's strings, in files that
// gettext itself accepts, so that PO checkers can be run on them.

#include "VnPoCatalog.h"

#include "project/VnV7Project.h"

#include "VnProjectFixture.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Quoting wraps the text in double quotes, escapes quote and backslash, writes CR, LF and tab as
// letter escapes and other control characters as three octal digits (0x07 becomes \007, 0x1b
// becomes \033), and leaves non-ASCII text as UTF-8.
TEST(VnPoCatalog, QuotesTextsAsPoStrings) {
  const struct {
    const char *Text, *Quoted;
  } cases[] = {
      {"", R"("")"},
      {"plain", R"("plain")"},
      {R"(say "hi")", R"("say \"hi\"")"},
      {R"(C:\dir\n)", R"("C:\\dir\\n")"},
      {"a\r\nb\tc", R"("a\r\nb\tc")"},
      {"bell\x07 esc\x1b", R"("bell\007 esc\033")"},
      {"Größe ファイル", R"("Größe ファイル")"},
  };
  // The input text is printed when a case fails.
  for (const auto &c : cases)
    EXPECT_EQ(VnPoQuoted(c.Text), c.Quoted) << c.Text;
}

// One entry of a catalog read back, written as VnGenerateCatalogs does: one
// line per keyword (the header's value continues on lines of its own).
struct TPoEntry {
  // Comments holds the "#. " lines in order; Fuzzy comes from "#, fuzzy" and Obsolete from a "#~ "
  // keyword line.
  QString Context, Id, Str;
  QStringList Comments;
  bool Fuzzy = false;
  bool Obsolete = false;
};

// Undoes the quoting for one quoted string: the first and last characters (the quotes) are
// skipped, and each backslash escape is turned back into its character.
QString Unquote(QStringView quoted) {
  QString text;
  for (qsizetype i = 1; i + 1 < quoted.size(); ++i) {
    if (quoted[i] != QLatin1Char('\\')) {
      text += quoted[i];
      continue;
    }
    // The pre-increment moves past the backslash to the escape letter or first digit.
    const QChar next = quoted[++i];
    if (next.isDigit()) { // three octal digits
      // Three octal digits give the code: "\033" reads "033" in base 8, which is 27.
      text += QChar(quoted.mid(i, 3).toString().toInt(nullptr, 8));
      // Together with the loop's own increment this steps over all three digits.
      i += 2;
      continue;
    }
    // Pairs of characters: an escape letter, then what it stands for; the loop walks two at a
    // time, and an escape not in the table adds nothing.
    const char *escapes = "n\nr\rt\t\\\\\"\"";
    for (const char *e = escapes; *e; e += 2)
      if (next == QLatin1Char(e[0]))
        text += QLatin1Char(e[1]);
  }
  return text;
}

// Starts with one entry, which becomes the header; a blank line opens the next entry only after a
// keyword line has been read (last is set), so repeated blank lines add no empty entries; a line
// starting with a quote continues the last keyword's value, which is how the header's multi-line
// msgstr is joined; "# " comments are skipped.
std::vector<TPoEntry> ReadCatalog(const QByteArray &bytes) {
  std::vector<TPoEntry> entries(1);
  QString *last = nullptr;
  // Taken by value because an obsolete line's "#~ " prefix is removed from it below.
  for (QString line : QString::fromUtf8(bytes).split(QLatin1Char('\n'))) {
    // Taken afresh for each line, since emplace_back may move the entries.
    TPoEntry &entry = entries.back();
    if (line.isEmpty()) {
      if (last)
        entries.emplace_back();
      last = nullptr;
    } else if (line.startsWith(QLatin1String("#. "))) {
      entry.Comments.append(line.mid(3));
    } else if (line == QLatin1String("#, fuzzy")) {
      entry.Fuzzy = true;
    } else if (line.startsWith(QLatin1Char('"')) && last) {
      *last += Unquote(line);
    } else if (!line.startsWith(QLatin1String("# "))) {
      entry.Obsolete = line.startsWith(QLatin1String("#~ "));
      line.remove(0, entry.Obsolete ? 3 : 0);
      // The keyword is the text before the first space; the quoted value follows it.
      const qsizetype space = line.indexOf(QLatin1Char(' '));
      const QString keyword = line.left(space);
      // Any keyword other than msgctxt and msgid is taken as msgstr.
      last = keyword == QLatin1String("msgctxt") ? &entry.Context
             : keyword == QLatin1String("msgid") ? &entry.Id
                                                 : &entry.Str;
      *last = Unquote(QStringView(line).mid(space + 1));
    }
  }
  // A catalog ending in a newline leaves an empty string after the last entry's blank line, which
  // opened an empty entry; it is dropped, but never the header when it is the only entry.
  if (entries.back().Id.isEmpty() && entries.size() > 1)
    entries.pop_back(); // the end of the last entry
  return entries;
}

// The catalog entry a row of the current view should have.
TPoEntry ExpectedEntry(TVnV7Project &project, int row) {
  // Built from the project's current target and language view, in the form ReadCatalog returns, so
  // whole entries can be compared field by field.
  TPoEntry entry;
  entry.Context = project.GetRowValue(row, rfName);
  entry.Id = project.GetRowValue(row, rfNative);
  // A test text stands in for a missing translation: the row is untranslated.
  const bool testText = !project.GetRowValue(row, rfTestTranslation).isEmpty();
  // A row with a test translation is expected with an empty msgstr.
  entry.Str = testText ? QString() : project.GetRowValue(row, rfTranslation);
  QString comment = project.GetRowValue(row, rfRowComment);
  if (!comment.isEmpty())
    entry.Comments = comment.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(QLatin1Char('\n'));
  // Read-only rows carry one more "#. read-only" line after their own comments.
  if (project.IsReadOnly(row))
    entry.Comments.append(QStringLiteral("read-only"));
  entry.Fuzzy = project.TransStatus(row) == TVnTransStatus::Fuzzy;
  // Removed rows are expected as obsolete "#~" entries.
  entry.Obsolete = project.RowStatus(row) == TVnRowStatus::Removed;
  return entry;
}

// Two targets of 40 rows in the first three generated languages; one catalog per language is
// expected.
TEST(VnPoCatalog, CatalogsHoldTheProjectsStringsForEachLanguage) {
  const TVnGeneratedProjectShape shape{2, 40, VnGeneratedLanguageCodes(3), true};
  TVnV7Project project;
  VnLoadProjectText(project, VnGenerateProject(shape));
  // No single target is chosen (index -1), and the view's rows are compared in order with the
  // catalog entries that follow the header.
  project.Targets().SetItemIndex(-1);
  const std::vector<QByteArray> catalogs = VnGenerateCatalogs(shape);
  ASSERT_EQ(catalogs.size(), std::size_t(3));
  int untranslated = 0, fuzzy = 0, obsolete = 0, readOnly = 0, multiLine = 0;
  for (int language = 0; language < 3; ++language) {
    project.Languages().SetItemIndex(language);
    const std::vector<TPoEntry> entries = ReadCatalog(catalogs[std::size_t(language)]);
    // One entry per row plus the header.
    ASSERT_EQ(entries.size(), std::size_t(project.RowCount() + 1));
    const TPoEntry &header = entries[0];
    EXPECT_TRUE(header.Id.isEmpty());
    // The header has an empty msgid, and its msgstr names the language and UTF-8 but has no
    // Plural-Forms line.
    EXPECT_TRUE(header.Str.contains(QStringLiteral("Language: %1\n").arg(shape.Languages[language])));
    EXPECT_TRUE(header.Str.contains(QStringLiteral("Content-Type: text/plain; charset=UTF-8\n")));
    EXPECT_FALSE(header.Str.contains(QStringLiteral("Plural-Forms")));
    for (int row = 0; row < project.RowCount(); ++row) {
      const TPoEntry &entry = entries[std::size_t(row + 1)];
      const TPoEntry expected = ExpectedEntry(project, row);
      SCOPED_TRACE(QStringLiteral("%1 %2").arg(shape.Languages[language], expected.Context).toStdString());
      EXPECT_EQ(entry.Context, expected.Context);
      EXPECT_EQ(entry.Id, expected.Id);
      EXPECT_EQ(entry.Str, expected.Str);
      EXPECT_EQ(entry.Comments, expected.Comments);
      EXPECT_EQ(entry.Fuzzy, expected.Fuzzy);
      EXPECT_EQ(entry.Obsolete, expected.Obsolete);
      // Counted over every language, so the checks at the end prove the generated shape produces
      // each kind of entry at least once.
      untranslated += entry.Str.isEmpty();
      fuzzy += entry.Fuzzy;
      obsolete += entry.Obsolete;
      readOnly += expected.Comments.contains(QStringLiteral("read-only"));
      multiLine += entry.Id.contains(QLatin1Char('\n')) || entry.Str.contains(QLatin1Char('\n'));
    }
  }
  // The shape is small, yet shows every kind of entry.
  EXPECT_GT(untranslated, 0);
  EXPECT_GT(fuzzy, 0);
  EXPECT_GT(obsolete, 0);
  EXPECT_GT(readOnly, 0);
  EXPECT_GT(multiLine, 0);
}

// Runs a program to its end; its exit code, -1 when it did not run.
int RunProgram(const QString &program, const QStringList &args, QString *errors = nullptr) {
  // Waits up to 60 seconds; a timeout, failed start or crash gives -1, which matches no expected
  // exit code, and stderr is read only after a normal exit.
  QProcess process;
  process.start(program, args);
  if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
    return -1;
  if (errors)
    *errors = QString::fromUtf8(process.readAllStandardError());
  return process.exitCode();
}

TEST(VnPoCatalog, GenerateProjectWritesCatalogsThatGettextAccepts) {
  // msgfmt is looked up on PATH; without it the test fails with the install hint rather than
  // passing silently.
  const QString msgfmt = QStandardPaths::findExecutable(QStringLiteral("msgfmt"));
  ASSERT_FALSE(msgfmt.isEmpty())
      << "msgfmt is not installed (package gettext; scripts/install-deps installs it)";
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const int languages = int(VnGeneratedLanguages().size());
  QString errors;
  // Runs the built generator with every language and a po folder; on failure its stderr is shown.
  ASSERT_EQ(RunProgram(QStringLiteral(VN_GENERATE_PROJECT),
                       {"2", "60", dir.filePath("p.v7p"), "--dotted", "--languages",
                        QString::number(languages), "--po", dir.filePath("po")},
                       &errors),
            0)
      << errors.toStdString();
  EXPECT_TRUE(QFileInfo::exists(dir.filePath("p.v7p")));
  // Exactly one .po file per language is expected, named by language code.
  const QStringList written = QDir(dir.filePath("po")).entryList({"*.po"}, QDir::Files, QDir::Name);
  EXPECT_EQ(written.size(), languages);
  for (const QString &code : VnGeneratedLanguageCodes(languages)) {
    const QString file = dir.filePath(QStringLiteral("po/%1.po").arg(code));
    // msgfmt with --check-format must accept each catalog; the compiled output goes to /dev/null,
    // and only the exit code and stderr matter.
    EXPECT_EQ(RunProgram(msgfmt, {"--check-format", "-o", "/dev/null", file}, &errors), 0)
        << file.toStdString() << "\n"
        << errors.toStdString();
  }
}

// A missing --po value must end with exit code 2, the reason and the usage text on stderr, and no
// project file written, so arguments are checked before anything is written.
TEST(VnPoCatalog, GenerateProjectShowsItsUsageOnBadArguments) {
  QTemporaryDir dir;
  QString errors;
  EXPECT_EQ(
      RunProgram(QStringLiteral(VN_GENERATE_PROJECT), {"2", "60", dir.filePath("p.v7p"), "--po"}, &errors),
      2);
  EXPECT_TRUE(errors.contains(QStringLiteral("--po needs a value"))) << errors.toStdString();
  EXPECT_TRUE(errors.contains(QStringLiteral("Usage: generate_project"))) << errors.toStdString();
  EXPECT_FALSE(QFileInfo::exists(dir.filePath("p.v7p")));
}

} // namespace
