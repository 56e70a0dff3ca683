/*
 * Builds the translation editor's "Links" submenu from the markers of the focused row's native
 * text. VnLinkItems numbers every marker that ListMarkers yields and turns only link and read-only
 * placeholders into captioned items. VnAddLinksMenu turns those items into actions that insert
 * their placeholder at the editor's caret. VnConnectLinksMenu puts this into the editor's
 * ExtendContextMenu callback, so the submenu is built again each time that callback runs.
 */
#include "ui/grid/VnLinksMenu.h"

#include "ui/editor/VnRichEdit.h"
#include "ui/grid/VnGridModel.h"
#include "ui/grid/VnGridVST.h"

#include "core/VnMarkers.h"
#include "core/VnTextHelpers.h"
#include "project/VnV7Project.h"

#include <QAction>
#include <QMenu>
#include <QTextCursor>
#include <QTextEdit>

namespace {

const QLatin1String kLinkPlaceholder("{[vnz.link]:");
const QLatin1String kReadOnlyPlaceholder("{[vnz.readonly]");
// The linked texts are cut short so that the menu stays narrow.
constexpr int kLinkedTextLength = 20;
// A read-only fragment is shown whole within reason, on one line (a tab
// would start the menu's key column).
constexpr int kFragmentLength = 60;

// The caption names the row that the link's context finds in the project. A negative row gives
// "(invalid)", for example "Insert Link 2 (invalid)". Otherwise both texts are cut to
// kLinkedTextLength.
QString LinkCaption(TVnV7Project &project, int number, const QString &marker) {
  const int row = project.FindRow(MarkerContent(marker), false);
  if (row < 0)
    return QStringLiteral("Insert Link %1 (invalid)").arg(number);
  return QStringLiteral("Insert Link %1: \"%2\"/\"%3\"")
      .arg(number)
      .arg(ShortenText(project.GetRowValue(row, rfNative), kLinkedTextLength, false),
           ShortenText(project.GetRowValue(row, rfTranslation), kLinkedTextLength, false));
}

} // namespace

QList<TVnLinkItem> VnLinkItems(TVnV7Project &project, const QString &native) {
  QList<TVnLinkItem> items;
  int number = 0;
  // The number counts every listed marker, including those that get no item, so it matches the
  // marker's position. For example, markers link, other, read-only give "Insert Link 1" and
  // "Insert Read-only 3".
  for (const TVnMarker &marker : ListMarkers(native, true)) {
    ++number;
    if (marker.Text.startsWith(kLinkPlaceholder, Qt::CaseInsensitive))
      items.append({LinkCaption(project, number, marker.Text), marker.Text});
    else if (marker.Text.startsWith(kReadOnlyPlaceholder))
      items.append({QStringLiteral("Insert Read-only %1: \"%2\"")
                        .arg(number)
                        .arg(ShortenText(QString::fromUtf8(HexToBytes(MarkerContent(marker.Text))),
                                         kFragmentLength, false)),
                    marker.Text});
  }
  return items;
}

void VnAddLinksMenu(QMenu &menu, TVnGridVST &grid, QTextEdit &editor) {
  QMenu *links = menu.addMenu(QStringLiteral("Links"));
  links->setObjectName(QStringLiteral("mLinks"));
  const int row = grid.FocusedRow();
  TVnV7Project &project = grid.Model().Project();
  // With no focused row (a negative row) there are no items, so the submenu stays empty and is
  // disabled below.
  const QList<TVnLinkItem> items =
      row >= 0 ? VnLinkItems(project, project.GetRowValue(row, rfNative)) : QList<TVnLinkItem>();
  for (const TVnLinkItem &item : items) {
    // A "&" of a row's text is shown, not taken as the item's key.
    QString caption = item.Caption;
    QAction *action = links->addAction(caption.replace(QLatin1Char('&'), QLatin1String("&&")));
    // The editor is the connection's context object, so Qt drops the connection when the editor is
    // destroyed. The placeholder is captured by value because `items` is gone once the menu is
    // built.
    QObject::connect(action, &QAction::triggered, &editor, [&editor, placeholder = item.Placeholder] {
      QTextCursor cursor = editor.textCursor();
      cursor.insertText(placeholder); // replaces the selection; the caret ends after it
      // textCursor() returns a copy, so the moved caret only shows once it is set back. Focus
      // returns to the editor after the menu closes.
      editor.setTextCursor(cursor);
      editor.setFocus();
    });
  }
  // The submenu is always added but is disabled when there is nothing to insert or the editor
  // cannot be edited.
  links->menuAction()->setEnabled(!items.isEmpty() && editor.isEnabled() && !editor.isReadOnly());
}

void VnConnectLinksMenu(TVnGridVST &grid, TVnRichEdit &translation) {
  // The callback keeps references to `grid` and `translation`, so both must outlive any use of
  // ExtendContextMenu.
  translation.ExtendContextMenu = [&grid, &translation](QMenu &menu) {
    VnAddLinksMenu(menu, grid, translation);
  };
}
