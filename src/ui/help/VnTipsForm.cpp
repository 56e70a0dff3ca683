/*
 * Shows one tip at a time from a fixed list in a modal dialog, with Previous and Next going round
 * the list. The constructor builds the labels and buttons, then calls ShowTip once with either the
 * asked index or the day of the year. Next and Previous call ShowTip with FCurrent plus or minus
 * one. ShowTip is the one place that wraps the index, stores it in FCurrent and rewrites both the
 * tip text and the counter, so the shown tip, the counter and Current() always agree.
 */
#include "ui/help/VnTipsForm.h"

#include <QDate>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

const QStringList &VnTips() {
  // Built once, on the first call, and shared by every dialog through the returned reference;
  // ShowTip takes the index modulo its size, so the list must keep at least one entry.
  static const QStringList tips = {
      QStringLiteral("Press F7 to scan the current target again after its file changed. Your translations stay; "
                     "rows whose native text is new or changed are marked so that you find them."),
      QStringLiteral("Alt+Shift+digit puts a bookmark on the focused row, and Alt+digit takes you back to it. "
                     "Save Bookmark, under Bookmarks in the grid's row menu, keeps one in a file you can send to a colleague."),
      QStringLiteral("Ctrl+T asks the translation memory, and then the machine translation, for the focused row "
                     "and puts the best answer into the translation editor."),
      QStringLiteral("Type into the box of the Filtering Toolbar to see only the rows whose text contains it. "
                     "Click the button beside it to choose whether the native text or the translation is "
                     "searched."),
      QStringLiteral("Alt+Left and Alt+Right go back and forward through the rows you visited, as a web browser "
                     "does through pages."),
      QStringLiteral("Ctrl+1 to Ctrl+5 take the first to fifth suggestion of the Language Expert into the "
                     "translation editor."),
      QStringLiteral("Project > Integrity Check finds and repairs known defects of a project file and tells you "
                     "what it changed."),
      QStringLiteral("View > Save Desktop keeps the window's panes, the grid's columns, the filter and the sort "
                     "order in a file; Load Desktop brings them back."),
      QStringLiteral("Copy Link To Row, in the grid's row menu, puts a link to the focused row on the clipboard. Pasted into a comment, it "
                     "takes whoever clicks it to that row."),
  };
  return tips;
}

TVnTipsForm::TVnTipsForm(QWidget *parent, int first) : QDialog(parent) {
  setObjectName(QStringLiteral("TipsForm"));
  setWindowTitle(QStringLiteral("Tip of the Day"));

  auto *icon = new QLabel;
  // The icon takes the size the style gives message-box icons, so it matches the platform's own
  // message boxes.
  const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
  // Where the icon theme has no such icon, the style's standard information icon is used instead.
  icon->setPixmap(QIcon::fromTheme(QStringLiteral("help-hint"), style()->standardIcon(QStyle::SP_MessageBoxInformation))
                      .pixmap(size, size));
  icon->setAlignment(Qt::AlignTop);
  auto *heading = new QLabel(QStringLiteral("<b>Did you know...</b>"));
  FText = new QLabel;
  FText->setObjectName(QStringLiteral("TipText"));
  FText->setWordWrap(true);
  FText->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  // About 52 average characters wide and five lines high, so a tip of several sentences wraps
  // within the label without the dialog growing.
  FText->setMinimumSize(fontMetrics().averageCharWidth() * 52, fontMetrics().lineSpacing() * 5);
  FCounter = new QLabel;
  FCounter->setObjectName(QStringLiteral("TipCounter"));

  auto *textColumn = new QVBoxLayout;
  textColumn->addWidget(heading);
  textColumn->addWidget(FText, 1);
  textColumn->addWidget(FCounter);
  auto *body = new QHBoxLayout;
  body->addWidget(icon);
  body->addLayout(textColumn, 1);

  auto *buttons = new QDialogButtonBox;
  QPushButton *previous = buttons->addButton(QStringLiteral("&Previous"), QDialogButtonBox::ActionRole);
  QPushButton *next = buttons->addButton(QStringLiteral("&Next"), QDialogButtonBox::ActionRole);
  // Close has the reject role; Escape also rejects a QDialog, so both end the dialog the same way.
  QPushButton *close = buttons->addButton(QStringLiteral("&Close"), QDialogButtonBox::RejectRole);
  previous->setObjectName(QStringLiteral("PreviousTip"));
  next->setObjectName(QStringLiteral("NextTip"));
  connect(previous, &QPushButton::clicked, this, &TVnTipsForm::Previous);
  connect(next, &QPushButton::clicked, this, &TVnTipsForm::Next);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  next->setDefault(true);
  next->setFocus(); // Enter and Space both read on

  auto *layout = new QVBoxLayout(this);
  layout->addLayout(body, 1);
  layout->addWidget(buttons);
  // FText and FCounter must exist before this call, since ShowTip writes both. Any negative first
  // falls back to the day of the year (1 to 366): on day 40 with 9 tips, 40 % 9 = 4, so the fifth
  // tip shows.
  ShowTip(first >= 0 ? first : QDate::currentDate().dayOfYear());
}

void TVnTipsForm::ShowTip(int index) {
  const int count = int(VnTips().size());
  // C++ % keeps the sign of the left side, so a plain index % count could go negative; adding
  // count and taking the modulo again wraps both ways. Previous from 0: (-1 % 9) = -1, then (-1 +
  // 9) % 9 = 8, the last tip; Next from 8 gives 9 % 9 = 0.
  FCurrent = ((index % count) + count) % count;
  FText->setText(VnTips()[FCurrent]);
  // The counter is one-based, while FCurrent counts from zero.
  FCounter->setText(QStringLiteral("Tip %1 of %2").arg(FCurrent + 1).arg(count));
}

#include "moc_VnTipsForm.cpp"
