/*
 * These tests drive the project-target commands through the main window's actions and through
 * TVnTargetCommands. They cover creating a project from a catalogue, adding, editing and removing
 * targets, how the scan and build commands are enabled, opening the native file and output folder,
 * showing hidden targets, and building a target from a template. Modal windows opened by a command
 * are answered by TModalUser, whose timer fires inside the nested event loops those windows run,
 * so it must be alive while trigger() runs. Projects are written as small XML files and opened
 * through the data module. File dialogs and message boxes are scripted through the fixture's
 * FDialogs and FMessages, and each command is looked up by its action name.
 */
#include "ui/shell/VnTargetCommands.h"

#include "ui/commands/VnCommandCatalogue.h"
#include "ui/languages/VnLanguagesForm.h"
#include "ui/scanners/VnScannerSelectForm.h"
#include "ui/scanning/VnPostBuildForm.h"
#include "ui/scanning/VnScannerControlForm.h"
#include "ui/shell/VnMainForm.h"

#include "core/VnError.h"
#include "core/VnLanguages.h"
#include "plugins/VnFileSniffer.h"
#include "plugins/VnScannerManager.h"
#include "project/VnV7LanguageSection.h"
#include "project/VnV7TargetSection.h"

#include "VnUiFixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <memory>

namespace {

// The fixture requires this class id to be installed, and the tests expect it as the scanner of
// every PO target.
const char *const kPoClass = "{935D248E-3601-4CF3-8CD9-6D5A92A46752}";

/// Plays the user of the modal windows a command opens, while it lives:
/// confirms the proposed scanner, adds German in the languages dialog, closes
/// the scan window once it finished and the window after a build. Records the
/// windows it met, in order.
class TModalUser {
public:
  TModalUser() {
    // Every 5 ms the current modal widget is answered; when none is active the null pointer
    // matches no cast and nothing happens.
    QObject::connect(&FPoll, &QTimer::timeout, [this] { Answer(QApplication::activeModalWidget()); });
    FPoll.start(5);
  }
  QStringList Seen;

private:
  // The same window is seen on many ticks, so only a change of title is recorded. Seen therefore
  // lists each appearance once, in order.
  void Note(const QString &what) {
    if (Seen.isEmpty() || Seen.last() != what)
      Seen << what;
  }
  void Answer(QWidget *modal) {
    if (auto *select = qobject_cast<TVnScannerSelectForm *>(modal)) {
      Note(select->windowTitle());
      // OK is clicked only when enabled; otherwise the form is rejected so the command never waits
      // forever.
      select->OkButton()->isEnabled() ? select->OkButton()->click() : select->reject();
    } else if (auto *languages = qobject_cast<TVnLanguagesForm *>(modal)) {
      Note(languages->windowTitle());
      // German is looked up by its display name at any depth of the tree. It is added only if
      // found, and OK is clicked either way.
      const auto found = languages->Tree()->findItems(DisplayNameOfCode(QStringLiteral("de")),
                                                      Qt::MatchExactly | Qt::MatchRecursive);
      if (!found.isEmpty()) {
        languages->Tree()->setCurrentItem(found.first());
        languages->AddSelected();
      }
      languages->OkButton()->click();
    } else if (auto *scan = qobject_cast<TVnScannerControlForm *>(modal)) {
      Note(scan->windowTitle());
      // The scan window is left alone until it reports Finished, then closed with its cancel
      // button.
      if (scan->Finished())
        scan->CancelButton()->click();
    } else if (auto *post = qobject_cast<TVnPostBuildForm *>(modal)) {
      Note(post->windowTitle());
      post->CloseButton()->click();
    }
  }
  // The timer is a member, so polling stops when the user object is destroyed.
  QTimer FPoll;
};

class VnTargetCommandsTest : public VnUiTest {
protected:
  void SetUp() override {
    // The language table is installed before Start.
    VnInstallLanguageTable();
    Start();
    // The shipped plug-ins register their classes on the first question.
    TVnFileSniffer sniffer(FData->ScannerManager());
    // A hidden action reads as disabled whatever its rule says: shown, the
    // actions tell what the rules made of them.
    for (QAction *action : FData->Commands().Actions())
      action->setVisible(true);
    // If the PO scanner is missing, the assertion names the folder that was searched.
    ASSERT_TRUE(sniffer.IsInstalled(QLatin1String(kPoClass)))
        << "the PO scanner is not in " << FData->ScannerManager().Folder().toStdString();
  }
  /// A copy of the test catalogue named `name` in the test's folder.
  QString CopyCatalog(const QString &name) {
    const QString path = Path(name);
    // Each copy starts from the same test template, so every added PO target holds the same
    // strings.
    EXPECT_TRUE(QFile::copy(VnTestData(QStringLiteral("po/template.pot")), path));
    return path;
  }
  QAction *Command(const char *name) { return FData->Commands().Action(QLatin1String(name)); }
  /// How many messages said `text`.
  int Told(const QString &text) const {
    // Only messages whose whole text equals the given text are counted.
    int count = 0;
    for (const TVnMessage &message : FMessages.Shown())
      count += message.Text == text;
    return count;
  }
};

TEST_F(VnTargetCommandsTest, NewOnACatalogScansTranslatesAndBuildsIt) {
  TMainForm window(*FData);
  window.show();
  const QString po = CopyCatalog(QStringLiteral("app.po"));
  // The file dialog answers with the catalogue, and the user object exists before the trigger so
  // the modal windows opened by New are answered.
  FDialogs.Answer({po});
  TModalUser user;
  Command("aFileNew")->trigger();

  // The dialog asked for every installed kind, all supported first.
  ASSERT_EQ(FDialogs.Asked().size(), 1);
  const TVnFileDialogRequest &asked = FDialogs.Asked().first();
  // The filter starts with the combined entry of all supported formats and includes the catch-all
  // "*.*" entry.
  EXPECT_TRUE(asked.Filter.startsWith(QStringLiteral("All supported formats("))) << asked.Filter.toStdString();
  EXPECT_TRUE(asked.Filter.contains(QStringLiteral("|All files (*.*)|*.*|"))) << asked.Filter.toStdString();
  EXPECT_TRUE(asked.Filter.contains(QStringLiteral("*.po"))) << asked.Filter.toStdString();
  // The scanner was chosen before the scan, the languages after it.
  const qsizetype select = user.Seen.indexOf(QStringLiteral("Select Scanner"));
  const qsizetype languages = user.Seen.indexOf(QStringLiteral("Project Languages"));
  EXPECT_EQ(select, 0) << user.Seen.join(QLatin1Char(',')).toStdString();
  // The languages dialog comes at least two entries after the scanner choice, so at least one
  // other window, the scan, came between them.
  EXPECT_GT(languages, select + 1) << user.Seen.join(QLatin1Char(',')).toStdString();

  TVnV7Project &project = FData->Project();
  ASSERT_EQ(project.Targets().Count(), 1);
  EXPECT_EQ(project.GetTargetInfo(0).Scanner, QLatin1String(kPoClass));
  EXPECT_EQ(project.FindTargetFile(po), 0);
  EXPECT_EQ(project.GetActiveLanguage(), QStringLiteral("de"));
  // The scanned rows are searched for the native text; row stays -1 if the scan produced none.
  int row = -1;
  for (int r = 0; r < project.RowCount() && row < 0; ++r)
    if (project.GetRowValue(r, rfNative) == QStringLiteral("Open %s"))
      row = r;
  ASSERT_GE(row, 0) << "the new target was scanned: " << project.RowCount() << " rows";
  project.SetRowValue(row, rfTranslation, QStringLiteral("\u00D6ffne %s"));

  // The command states are refreshed after the edit so that Build is read as enabled only when the
  // project allows it.
  FData->UpdateCommands();
  ASSERT_TRUE(Command("aProjectBuild")->isEnabled());
  Command("aProjectBuild")->trigger();
  QString built;
  // The built file is read back as UTF-8 and must contain the translation set above.
  ASSERT_TRUE(project.GetTranslatedFileName(1, built));
  QFile file(built);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << built.toStdString();
  EXPECT_TRUE(QString::fromUtf8(file.readAll()).contains(QStringLiteral("\u00D6ffne %s"))) << built.toStdString();
  // No message box may have appeared during the whole flow.
  for (const TVnMessage &message : FMessages.Shown())
    ADD_FAILURE() << "unexpected message: " << message.Text.toStdString();
}

/// A project file with one target, the file `target` scanned by `scanner`,
/// and the languages given.
QByteArray ProjectXml(const char *target, const char *scanner, const char *languages) {
  // The languages text is inserted as given, so an empty string leaves the languages element with
  // no language in it.
  return QByteArray("<xml><targets><target scanner=\"") + scanner + "\"><options><filename>" + target +
         "</filename></options><stringdata/></target></targets><languages active=\"0\">" + languages +
         "</languages></xml>";
}

class VnTargetCommandsOnProject : public VnTargetCommandsTest {
protected:
  /// Opens a project over `app.po` (made) with German.
  void OpenCatalogProject(const char *scanner = kPoClass, const char *languages = "<language>de</language>") {
    // The catalogue is copied only once, so repeated calls in a case table reuse it. The project
    // file is rewritten and reopened on every call.
    if (!QFile::exists(Path(QStringLiteral("app.po"))))
      CopyCatalog(QStringLiteral("app.po"));
    const QString path = Path(QStringLiteral("p.v7p"));
    ASSERT_TRUE(VnTestWriteBytes(path, ProjectXml("app.po", scanner, languages)));
    ASSERT_TRUE(FData->OpenProject(path));
  }
};

TEST_F(VnTargetCommandsOnProject, AFileAlreadyInTheProjectIsSkippedWhileTheOthersAreAdded) {
  const struct {
    const char *Name;
    QStringList Chosen; // relative to the test's folder
    QStringList Added;
    int Warnings;
  } cases[] = {
      {"the target spelt otherwise", {"./app.po", "other.po"}, {"other.po"}, 1},
      {"one file chosen twice", {"other.po", "other.po"}, {"other.po"}, 1},
      {"two new files", {"one.po", "two.po"}, {"one.po", "two.po"}, 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    OpenCatalogProject();
    ASSERT_TRUE(Command("aProjectTargetAdd")->isEnabled());
    QStringList chosen;
    for (const QString &name : c.Chosen) {
      if (!QFile::exists(Path(name)))
        CopyCatalog(name);
      // The chosen names are joined to the folder as given, so the "./" is kept in the path the
      // command receives.
      chosen << FDir.path() + QLatin1Char('/') + name;
    }
    FDialogs.Answer(chosen);
    const qsizetype before = FMessages.Shown().size();
    {
      TModalUser user;
      Command("aProjectTargetAdd")->trigger();
    }
    TVnV7Project &project = FData->Project();
    // Added targets follow the existing one, in the order they were chosen.
    ASSERT_EQ(project.Targets().Count(), 1 + c.Added.size());
    for (int i = 0; i < c.Added.size(); ++i) {
      EXPECT_EQ(project.FindTargetFile(Path(c.Added[i])), i + 1) << c.Added[i].toStdString();
      EXPECT_EQ(project.GetTargetInfo(i + 1).Scanner, QLatin1String(kPoClass));
    }
    // Only the messages shown by this case's command are checked.
    const QList<TVnMessage> shown = FMessages.Shown().mid(before);
    ASSERT_EQ(shown.size(), c.Warnings);
    for (const TVnMessage &message : shown) {
      EXPECT_EQ(message.Text, QStringLiteral("The file is already in the project"));
      EXPECT_EQ(message.Type, TVnMsgType::Warning);
      EXPECT_EQ(message.HelpContext, 2013);
    }
    // The modified flag is cleared before the next case reopens the project.
    FData->Project().SetModified(false);
  }
}

TEST_F(VnTargetCommandsOnProject, AddingATargetWithoutInstalledScannersIsRefusedNamingTheFolder) {
  OpenCatalogProject();
  const QString empty = Path(QStringLiteral("no-scanners"));
  ASSERT_TRUE(QDir().mkpath(empty));
  // Pointing the scanner manager at an empty folder makes the command stop before any file dialog.
  // It shows one message naming that folder and leaves the targets unchanged.
  FData->ScannerManager().SetFolder(empty);
  Command("aProjectTargetAdd")->trigger();
  EXPECT_TRUE(FDialogs.Asked().isEmpty());
  EXPECT_EQ(Told(QStringLiteral("Scanners not found in folder \"%1\". Cannot proceed").arg(FData->ScannerManager().Folder())), 1);
  EXPECT_EQ(FData->Project().Targets().Count(), 1);
}

TEST_F(VnTargetCommandsOnProject, BuildWaitsForAnActiveLanguageAndEditTargetForAnInstalledScanner) {
  const struct {
    const char *Name;
    const char *Scanner, *Languages;
    bool Scan, Build, EditError;
  } cases[] = {
      {"scanner and language", kPoClass, "<language>de</language>", true, true, false},
      {"no language", kPoClass, "", true, false, false},
      {"scanner not installed", "{00000000-0000-0000-0000-0000000000AB}", "<language>de</language>", false, false,
       true},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    OpenCatalogProject(c.Scanner, c.Languages);
    // Opening a project makes target 0 the current one, which the commands' enabled states depend
    // on.
    EXPECT_EQ(FData->Project().Targets().ItemIndex(), 0);
    EXPECT_EQ(Command("aProjectScan")->isEnabled(), c.Scan);
    EXPECT_EQ(Command("aProjectBuild")->isEnabled(), c.Build);
    EXPECT_EQ(Command("aProjectTargetFolder")->isEnabled(), c.Build);
    EXPECT_TRUE(Command("aProjectRunNative")->isEnabled());
    EXPECT_TRUE(Command("aProjectTargetRemove")->isEnabled());
    const qsizetype before = FMessages.Shown().size();
    if (c.EditError) {
      Command("aProjectTargetEdit")->trigger();
      ASSERT_EQ(FMessages.Shown().size(), before + 1);
      const TVnMessage &told = FMessages.Shown().last();
      EXPECT_EQ(told.Caption, QStringLiteral("Error"));
      EXPECT_TRUE(told.Text.startsWith(QStringLiteral("This target requires a scanner that is not installed on this "
                                                      "computer.\r\nYou can edit the translations")));
    }
  }
}

TEST_F(VnTargetCommandsOnProject, RunNativeAndOpenFolderReportWhatCouldNotBeOpened) {
  const struct {
    const char *Name;
    bool NativePresent, Opens;
    int Opened; // what the desktop was asked to open
    bool Told;
  } cases[] = {
      {"started", true, true, 1, false},
      {"the desktop refuses", true, false, 1, true},
      {"the native file is gone", false, true, 0, true},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    OpenCatalogProject();
    const QString native = Path(QStringLiteral("app.po"));
    if (!c.NativePresent) {
      ASSERT_TRUE(QFile::remove(native));
    }
    QStringList opened;
    // The desktop opener is replaced by one that records each path and answers as the case says.
    FData->TargetCommands().Open = [&](const QString &path) {
      opened << path;
      return c.Opens;
    };
    const qsizetype before = FMessages.Shown().size();
    // A missing native file is reported without asking the desktop. A file that is present is
    // opened, and the desktop's refusal is reported. Either message names the path with native
    // separators, and its type is Error.
    FData->TargetCommands().RunNative();
    EXPECT_EQ(opened.size(), c.Opened);
    if (c.Opened) {
      EXPECT_EQ(QFileInfo(opened.first()), QFileInfo(native));
    }
    ASSERT_EQ(FMessages.Shown().size(), before + (c.Told ? 1 : 0));
    if (c.Told) {
      EXPECT_TRUE(FMessages.Shown().last().Text.contains(QDir::toNativeSeparators(native)))
          << FMessages.Shown().last().Text.toStdString();
      EXPECT_EQ(FMessages.Shown().last().Type, TVnMsgType::Error);
    }
    // The folder of the localised file: opened, or reported naming it when
    // it is missing or the desktop cannot open it.
    opened.clear();
    QString localized;
    ASSERT_TRUE(FData->Project().GetTranslatedFileName(1, localized));
    // The output folder may not exist, because nothing has been built; the expectations follow
    // whichever is true.
    const QString folder = QFileInfo(localized).absolutePath();
    const bool folderThere = QFileInfo(folder).isDir();
    const qsizetype beforeFolder = FMessages.Shown().size();
    FData->TargetCommands().OpenTargetFolder();
    EXPECT_EQ(opened, folderThere ? QStringList{folder} : QStringList{});
    // A message is expected when the folder is missing, or when it exists but the desktop refuses
    // it.
    const bool folderTold = !folderThere || !c.Opens;
    ASSERT_EQ(FMessages.Shown().size(), beforeFolder + (folderTold ? 1 : 0));
    if (folderTold) {
      EXPECT_TRUE(FMessages.Shown().last().Text.contains(QDir::toNativeSeparators(folder)))
          << FMessages.Shown().last().Text.toStdString();
    }
    // The deleted catalogue is restored so the next case's project has its native file again.
    if (!c.NativePresent)
      CopyCatalog(QStringLiteral("app.po"));
  }
}

TEST_F(VnTargetCommandsOnProject, MakeAllTargetsVisibleThenRemoveTheCurrentTarget) {
  const QString path = Path(QStringLiteral("two.v7p"));
  // Both targets use a scanner that is not installed and start hidden.
  ASSERT_TRUE(VnTestWriteBytes(path, "<xml><targets>"
                                     "<target scanner=\"{00000000-0000-0000-0000-0000000000AB}\" visible=\"false\">"
                                     "<options><filename>a.rc</filename></options><stringdata/></target>"
                                     "<target scanner=\"{00000000-0000-0000-0000-0000000000AB}\" visible=\"false\">"
                                     "<options><filename>b.rc</filename></options><stringdata/></target>"
                                     "</targets></xml>"));
  ASSERT_TRUE(FData->OpenProject(path));
  TVnV7Project &project = FData->Project();
  ASSERT_FALSE(project.GetTargetInfo(1).Visible);
  // Show targets makes every target visible.
  Command("aProjectShowTargets")->trigger();
  EXPECT_TRUE(project.GetTargetInfo(0).Visible);
  EXPECT_TRUE(project.GetTargetInfo(1).Visible);

  project.Targets().SetItemIndex(0);
  FData->UpdateCommands();
  ASSERT_TRUE(Command("aProjectTargetRemove")->isEnabled());
  // Removing target 0 leaves "b.rc" as target 0 without any message.
  Command("aProjectTargetRemove")->trigger();
  ASSERT_EQ(project.Targets().Count(), 1);
  EXPECT_EQ(project.FindTargetFile(Path(QStringLiteral("b.rc"))), 0);
  EXPECT_TRUE(FMessages.Shown().isEmpty());
  project.SetModified(false);
}

TEST_F(VnTargetCommandsTest, ATemplateMakesTheFirstTargetOrNothingWithAnErrorNamingIt) {
  const struct {
    const char *Name;
    const char *Xml;
    const char *Error; // part of the error; none: the target is made
  } cases[] = {
      {"not XML", "<options scanner=\"PoScanner\"", "is not valid XML"},
      {"scanner not installed", "<options scanner=\"ResScanner\"/>", "\"ResScanner\", which is not installed"},
      {"no scanner named", "<options description=\"x\"/>", "which is not installed"},
      {"a PO template", "<options scanner=\"poscanner\" description=\"PO\"><filename>app.po</filename><encodings>"
                        "<output_language_list><language><code>fr</code></language><language><code>it</code>"
                        "</language></output_language_list></encodings></options>", nullptr},
  };
  CopyCatalog(QStringLiteral("app.po"));
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    // The project is cleared so each case starts with no targets or languages.
    FData->Project().Clear();
    const QString path = Path(QStringLiteral("t.scannersettings"));
    ASSERT_TRUE(VnTestWriteBytes(path, c.Xml));
    TVnV7Project &project = FData->Project();
    if (c.Error) {
      try {
        FData->TargetCommands().NewFromTemplateFile(path);
        // Reaching this line means no EVnError was thrown, which fails the case.
        ADD_FAILURE() << "no error";
      } catch (const EVnError &e) {
        EXPECT_TRUE(e.Message().contains(path)) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains(QLatin1String(c.Error))) << e.Message().toStdString();
      }
      EXPECT_EQ(project.Targets().Count(), 0);
      EXPECT_EQ(project.Languages().Count(), 0);
      continue;
    }
    FData->TargetCommands().NewFromTemplateFile(path);
    ASSERT_EQ(project.Targets().Count(), 1);
    EXPECT_EQ(project.GetTargetInfo(0).Scanner, QLatin1String(kPoClass));
    EXPECT_NE(project.GetScannerIntf(), nullptr);
    EXPECT_EQ(project.Languages().Count(), 2);
    EXPECT_EQ(project.GetActiveLanguage(), QStringLiteral("fr"));
    EXPECT_TRUE(project.GetScannerOptions().contains(QStringLiteral("description=\"PO\"")))
        << project.GetScannerOptions().toStdString();
  }
}

} // namespace
