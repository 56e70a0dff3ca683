/*
 * Tests VnLinkItems, which turns the placeholders of a native text into captioned menu items, and
 * the mLinks submenu that the translation editor's context menu gains from them. Captions number
 * each item by its position among all placeholders of the text, counting kinds that get no item of
 * their own. A link names its row's native and translation texts, a read-only placeholder names
 * its fragment, and a link to no exact row name is marked invalid. Triggering an item replaces the
 * editor's selection with the placeholder, and the change reaches the project row.
 */
#include "ui/grid/VnLinksMenu.h"

#include "VnGridProjectFixture.h"
#include "VnUiFixture.h"

#include "ui/editor/VnRichEdit.h"
#include "ui/grid/VnGridModel.h"
#include "ui/grid/VnGridVST.h"
#include "ui/shell/VnMainForm.h"

#include <QAction>
#include <QMenu>
#include <QTextCursor>

namespace {

// The Long row's texts are long enough to be cut in captions, and Untranslated has no translation.
// The UTF-8 bytes end one literal and "bersetzung" starts the next because a \x escape would
// otherwise also swallow the following hex digits b and e.
const QByteArray kRows = VnTestTargetXml("a.rc", {{"L1", "Linked one", "Verbunden"},
                                                  {"Long", "A very long native text\there",
                                                   "Eine lange \xc3\x9c"
                                                   "bersetzung hier"},
                                                  {"Untranslated", "no translation"},
                                                  {"Row", "text"}});

TEST(VnLinksMenu, CaptionsNameTheLinkedRowOrTheReadOnlyFragment) {
  TVnV7Project project;
  VnLoadTestProject(project, kRows);
  const struct {
    const char *Native;
    QStringList Captions;
  } cases[] = {
      {"{[vnz.link]:L1}", {"Insert Link 1: \"Linked one\"/\"Verbunden\""}},
      {"see {[vnz.LINK]:L1}", {"Insert Link 1: \"Linked one\"/\"Verbunden\""}}, // any case
      {"{[vnz.link]:Lon}", {"Insert Link 1 (invalid)"}},                        // exact names only
      {"{[vnz.link]:Long}", {"Insert Link 1: \"A very long nativ\"/\"Eine lange \u00dcberse\""}},
      {"{[vnz.link]:Untranslated}", {"Insert Link 1: \"no translation\"/\"\""}},
      {"{[vnz.readonly]:C3A4E282AC}",
       {"Insert Read-only 1: \"\u00e4\u20ac\""}}, // UTF-8, as the grid shows it
      {"a {[vnz.link]:L1} b {[vnz.readonly]:41} c {[vnz.link]:none}",
       {"Insert Link 1: \"Linked one\"/\"Verbunden\"", "Insert Read-only 2: \"A\"",
        "Insert Link 3 (invalid)"}},
      {"{[vnz.other]:1}{[vnz.link]:L1}", {"Insert Link 2: \"Linked one\"/\"Verbunden\""}},
      {"no placeholders {[vnz.link]:L1", {}},
  };
  // In the Long case both texts are cut after 17 characters: "A very long nativ" is 17, and so is
  // "Eine lange " with the six letters after it.
  for (const auto &c : cases) {
    QStringList captions;
    for (const TVnLinkItem &item : VnLinkItems(project, QString::fromUtf8(c.Native)))
      captions.append(item.Caption);
    EXPECT_EQ(captions, c.Captions) << c.Native;
  }
  // An item's second field holds the placeholder exactly as written, without the text around it;
  // that is the text an item inserts.
  EXPECT_EQ(VnLinkItems(project, QStringLiteral("x{[vnz.readonly]:41}y")),
            (QList<TVnLinkItem>{
                {QStringLiteral("Insert Read-only 1: \"A\""), QStringLiteral("{[vnz.readonly]:41}")}}));
}

class VnLinksMenuWindow : public VnUiTest {};

TEST_F(VnLinksMenuWindow, AnItemPutsItsPlaceholderAtTheCaretOfTheTranslation) {
  const QString path = Path(QStringLiteral("p.v7p"));
  ASSERT_TRUE(VnTestWriteBytes(
      path, "<xml><targets>" +
                VnTestTargetXml("a.rc", {{"L1", "Linked &amp; one", "V"},
                                         {"Row", "x {[vnz.link]:L1} y {[vnz.readonly]:41}", "ab"}}) +
                "</targets><languages active=\"0\"><language>de</language></languages></xml>"));
  TVnDataModule &data = Start();
  TMainForm window(data);
  window.show();
  ASSERT_TRUE(data.OpenProject(path));
  window.Grid()->FocusRow(1);
  auto *translation = window.findChild<TVnRichEdit *>(QStringLiteral("TranslationEdit"));
  ASSERT_NE(translation, nullptr);
  ASSERT_EQ(translation->toPlainText(), QStringLiteral("ab"));
  // Only the translation editor's menu has the submenu.
  EXPECT_TRUE(translation->ExtendContextMenu);
  EXPECT_FALSE(window.findChild<TVnRichEdit *>(QStringLiteral("NativeEdit"))->ExtendContextMenu);

  QMenu menu;
  translation->ExtendContextMenu(menu);
  auto *links = menu.findChild<QMenu *>(QStringLiteral("mLinks"));
  ASSERT_NE(links, nullptr);
  ASSERT_EQ(links->actions().size(), 2);
  EXPECT_EQ(links->actions()[0]->text(),
            QStringLiteral("Insert Link 1: \"Linked && one\"/\"V\"")); // "&" shown, no key
  QTextCursor cursor = translation->textCursor();
  cursor.setPosition(1);
  cursor.setPosition(2, QTextCursor::KeepAnchor); // "b" selected
  translation->setTextCursor(cursor);
  // Triggering replaces the selected b: "a" plus the 15-character placeholder makes 16 characters,
  // the caret ends after the insert at 16 with no selection, and the project row stores the same
  // text.
  links->actions()[0]->trigger();
  EXPECT_EQ(translation->toPlainText(), QStringLiteral("a{[vnz.link]:L1}"));
  EXPECT_EQ(translation->textCursor().position(), 16);
  EXPECT_FALSE(translation->textCursor().hasSelection());
  EXPECT_EQ(data.Project().GetRowValue(1, rfTranslation), QStringLiteral("a{[vnz.link]:L1}"));

  // Without a focused row there is nothing to offer.
  window.Grid()->setCurrentIndex({});
  QMenu empty;
  translation->ExtendContextMenu(empty);
  // With no current row the submenu is still added, but its menu action is disabled.
  EXPECT_FALSE(empty.findChild<QMenu *>(QStringLiteral("mLinks"))->menuAction()->isEnabled());
}

} // namespace
