// The scanner selection: what it proposes and asks before opening, which rows
// can be chosen, and the thin window over it.

#include "ui/scanners/VnScannerSelectForm.h"
#include "ui/scanners/VnScannerSelection.h"

#include "core/VnPeImage.h"
#include "core/VnPeTestImage.h"
#include "core/VnScriptedMessageBoxes.h"

#include "VnTestScannerKinds.h"
#include "VnTestSupport.h"

#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {

const QString kMuiText = QStringLiteral(
    "This application uses MUI architecture for localization, which is currently not supported by Vantria.\r\n"
    "Please check Vantria online help topics for more information.");

// Each test gets a fresh temporary folder, three installed kinds, a sniffer over them and a
// message-box recorder. FSniffer's initialiser reads FKinds.Scanners, so FKinds must stay declared
// above it.
class VnScannerSelection : public testing::Test {
protected:
  // Install runs in the constructor body, so it runs after every member, FSniffer included, has
  // been built.
  VnScannerSelection() { FKinds.Install({"XML", "PE", "Text"}); }

  // A failed write is only a non-fatal expectation, so the case goes on and fails on its own
  // checks instead.
  QString Write(const QString &name, const QByteArray &bytes) {
    const QString path = FDir.filePath(name);
    EXPECT_TRUE(VnTestWriteBytes(path, bytes));
    return path;
  }
  // The icon folder path ends in a slash because callers append a class id and ".ico" by plain
  // concatenation. Only the first test creates the folder; the others pass a folder that does not
  // exist.
  QString Icons() const { return FDir.filePath(QStringLiteral("icons/")); }

  QTemporaryDir FDir;
  TVnTestScannerKinds FKinds;
  TVnFileSniffer FSniffer{FKinds.Scanners};
  TVnScriptedMessageBoxes FMessages;
};

// Only the XML kind gets an icon file, so every other row must have an empty IconFile. Whatever is
// installed, all thirty kinds are listed.
TEST_F(VnScannerSelection, ListsEveryKindWithItsIconWhereTheFolderHasOne) {
  QDir().mkpath(Icons());
  const QString xmlId = TVnFileSniffer::FindKind(QStringLiteral("XML")).ClassId;
  ASSERT_TRUE(VnTestWriteBytes(Icons() + xmlId + QStringLiteral(".ico"), "icon"));
  const TVnScannerSelection selection(FSniffer, Icons());
  ASSERT_EQ(selection.Choices().size(), 30);
  int installed = 0;
  for (const TVnScannerChoice &choice : selection.Choices()) {
    // Installed is added as 0 or 1, so the sum counts installed rows: 3, matching the three kinds
    // the fixture installs.
    installed += choice.Installed;
    EXPECT_EQ(choice.IconFile.isEmpty(), choice.ClassId != xmlId) << choice.Name.toStdString();
  }
  EXPECT_EQ(installed, 3);
  // Row 27 is XML in the list order the selection builds. Its caption has two leading spaces and
  // its formats are joined with "; ".
  const TVnScannerChoice &xml = selection.Choices()[27];
  EXPECT_EQ(xml.Caption, QStringLiteral("  XML Scanner"));
  EXPECT_EQ(xml.Formats, QStringLiteral(".xml; .xsd"));
  EXPECT_TRUE(selection.CanAccept(27));
  EXPECT_FALSE(selection.CanAccept(9)); // MSXML, not installed
  // Index 30 is one past the last row, so it is refused like a row that is not installed.
  EXPECT_FALSE(selection.CanAccept(30));
}

TEST_F(VnScannerSelection, OpensOnAProposalOrExplainsWhyNot) {
  // 256 * 64 = 16384 bytes, with each byte value appearing exactly 64 times. The packed cases
  // below expect this even content to be reported as packed.
  QByteArray uniform;
  for (int i = 0; i < 256 * 64; ++i)
    uniform.append(char(i));
  // A PE image holding a resource named "MUI" next to an RCDATA one. The case below expects it to
  // be refused with kMuiText.
  TVnTestPeContent mui;
  mui.Resources = {{std::nullopt, QStringLiteral("MUI"), 1, {}},
                   {TVnPeImage::RcDataType, {}, std::nullopt, QStringLiteral("DVCLAL")}};
  // Never written, so Open must report it as missing.
  const QString missing = FDir.filePath(QStringLiteral("gone.exe"));
  struct Case {
    QString File;
    QList<TVnMsgButton> Answers;
    bool Opens;
    QString Message;  // the proposal, when it opens
    QString Proposed; // the selected row's kind
    QString Shown;    // the start of the one message box shown, if any
  };
  // The first three files are never written: "a.XML" matches its extension regardless of case, an
  // unknown ".abc" falls back to Text, and a name without extension asks the user while proposing
  // the Db row. For the packed files, the scripted No stops the open and Yes lets it proceed with
  // the PE proposal.
  const Case cases[] = {
      {"a.XML", {}, true, "Vantria suggests using the XML scanner for this file.", "XML", {}},
      {"notes.abc", {}, true, "Vantria suggests using the Text scanner for this file.", "Text", {}},
      {"readme", {}, true, "Please select a scanner.", "Db", {}},
      {Write("packed.exe", uniform), {TVnMsgButton::No}, false, {}, {}, "Seems this file is packed."},
      {Write("packed.dll", uniform), {TVnMsgButton::Yes}, true, "Vantria suggests using the PE scanner for this file.",
       "PE", "Seems this file is packed."},
      {Write("mui.exe", VnTestPeProbeImage(true, mui).Bytes), {}, false, {}, {}, kMuiText},
      {missing, {}, false, {}, {}, "File \"" + missing + "\" does not exist."},
  };
  for (const Case &c : cases) {
    // Queued answers are consumed in order by the boxes that Open shows while this recorder lives.
    TVnScriptedMessageBoxes messages; // installed for this case only
    for (TVnMsgButton answer : c.Answers)
      messages.Answer(answer);
    TVnScannerSelection selection(FSniffer, Icons());
    ASSERT_EQ(selection.Open(c.File), c.Opens) << c.File.toStdString();
    // No case shows more than one box, so a second box or an unexpected one fails here.
    ASSERT_EQ(messages.Shown().size(), c.Shown.isEmpty() ? 0 : 1) << c.File.toStdString();
    if (!c.Shown.isEmpty()) {
      EXPECT_TRUE(messages.Shown()[0].Text.startsWith(c.Shown)) << messages.Shown()[0].Text.toStdString();
      // The refusal and the missing file are errors; the packed question is a confirmation.
      EXPECT_EQ(messages.Shown()[0].Type, c.Shown == kMuiText || c.File == missing ? TVnMsgType::Error
                                                                                   : TVnMsgType::Confirmation);
    }
    if (c.Opens) {
      EXPECT_EQ(selection.Message(), c.Message);
      // Proposed() is a row index into Choices(), not a class id.
      EXPECT_EQ(selection.Choices()[selection.Proposed()].Name, c.Proposed);
    }
  }
}

TEST_F(VnScannerSelection, FeedbackIsAMailWithItsSubject) {
  // FeedbackMail is static; the test needs no selection to build it.
  const QUrl mail = TVnScannerSelection::FeedbackMail();
  EXPECT_EQ(mail.scheme(), QStringLiteral("mailto"));
  EXPECT_TRUE(mail.path().contains(QLatin1Char('@')));
  EXPECT_EQ(QUrlQuery(mail).queryItemValue(QStringLiteral("subject")), QStringLiteral("Vn Scanners"));
}

TEST_F(VnScannerSelection, TheWindowAcceptsOnlyInstalledScanners) {
  // The nested folders are never created; only the ".xml" name matters for the proposal.
  const QString file = FDir.filePath(QStringLiteral("a/very/long/folder/name/of/the/file/to/localise/data.xml"));
  TVnScannerSelectForm form(FSniffer, file, nullptr, Icons());
  // The file is opened on the form's own selection before ShowSelection, so the list is filled
  // with the XML row already proposed.
  ASSERT_TRUE(form.Selection().Open(file));
  form.ShowSelection();
  form.show();
  QTreeWidget *list = form.List();
  ASSERT_EQ(list->topLevelItemCount(), 30);
  // The proposed row becomes the current item.
  EXPECT_EQ(list->indexOfTopLevelItem(list->currentItem()), 27); // XML, installed
  EXPECT_TRUE(form.OkButton()->isEnabled());
  EXPECT_EQ(form.ClassId(), TVnFileSniffer::FindKind(QStringLiteral("XML")).ClassId);
  // Rows that are not installed are drawn with a different foreground from installed ones.
  EXPECT_NE(list->topLevelItem(9)->foreground(0), list->topLevelItem(27)->foreground(0)); // grey MSXML

  // The screenshot is taken only when the environment variable is set; otherwise this step is
  // skipped.
  if (const QByteArray dir = qgetenv("VN_TEST_SCREENSHOT_DIR"); !dir.isEmpty())
    form.grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/scanner-select.png"));

  // Moving to a row that is not installed both disables OK and empties ClassId.
  list->setCurrentItem(list->topLevelItem(9));
  EXPECT_FALSE(form.OkButton()->isEnabled());
  EXPECT_TRUE(form.ClassId().isEmpty()); // not the XML row's, chosen before
  // A double click on a grey row neither accepts nor closes the form.
  emit list->itemDoubleClicked(list->topLevelItem(9), 0);
  EXPECT_TRUE(form.isVisible()); // a grey row cannot be chosen
  list->setCurrentItem(list->topLevelItem(15)); // PE
  // A double click on an installed row accepts and sets ClassId to that row's kind.
  emit list->itemDoubleClicked(list->topLevelItem(15), 0);
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_EQ(form.ClassId(), TVnFileSniffer::FindKind(QStringLiteral("PE")).ClassId);

  QUrl opened;
  // The opener returns false to report a failed send, which must show the manual-send message. The
  // message is recorded by the fixture's FMessages, since no other recorder is alive here.
  form.SetMailOpener([&opened](const QUrl &url) {
    opened = url;
    return false;
  });
  form.FeedbackButton()->click();
  EXPECT_EQ(opened, TVnScannerSelection::FeedbackMail());
  ASSERT_EQ(FMessages.Shown().size(), 1);
  EXPECT_EQ(FMessages.Shown()[0].Text, QStringLiteral("Failed to send email. Try to send manually"));
}

} // namespace
