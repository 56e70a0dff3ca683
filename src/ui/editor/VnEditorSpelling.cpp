#include "ui/editor/VnEditorSpelling.h"

#include "ui/grid/VnProtectedText.h"

#include "tools/VnDictionaryFiles.h"
#include "tools/VnHunspell.h"
#include "tools/VnPersonalWords.h"
#include "tools/VnSpellCheckThread.h"
#include "tools/VnSpellLanguage.h"

#include "core/VnError.h"
#include "core/VnMessages.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMenu>
#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <utility>

namespace {

/// How many proposals the context menu offers at most.
constexpr qsizetype kMenuSuggestions = 8;
/// Each mark is a cursor the document moves along with every edit: a huge
/// paste full of unknown words would slow typing down for nothing, since
/// nobody reads that many.
constexpr std::size_t kMostMarks = 5000;

/// The ranges of `document` that show program text (links, protected
/// fragments), in order: their words are no translator's to spell.
std::vector<std::pair<int, int>> FragmentRanges(const QTextDocument &document) {
  std::vector<std::pair<int, int>> ranges;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (VnIsFragmentFormat(fragment.charFormat()))
        ranges.emplace_back(fragment.position(), fragment.position() + fragment.length());
    }
  return ranges;
}

bool Overlaps(const std::vector<std::pair<int, int>> &ranges, qsizetype start, qsizetype end) {
  for (const auto &range : ranges)
    if (start < range.second && range.first < end)
      return true;
  return false;
}

} // namespace

/// Draws the marks as formats of the text's layout, which never reach the
/// document: unlike selections drawn over the text, which the painter clips
/// against each other, they cost no more to draw when there are hundreds.
class TVnEditorSpelling::TMarkPainter : public QSyntaxHighlighter {
public:
  TMarkPainter(QTextDocument *document, const std::vector<TVnSpellWord> &marks)
      : QSyntaxHighlighter(document), FMarks(marks) {
    FWavy.setUnderlineStyle(QTextCharFormat::WaveUnderline);
    FWavy.setUnderlineColor(Qt::red);
  }

protected:
  void highlightBlock(const QString &text) override {
    const qsizetype start = currentBlock().position();
    const qsizetype end = start + text.size();
    // Marks are in text order: find the first that may reach into the block.
    auto mark = std::lower_bound(FMarks.begin(), FMarks.end(), start, [](const TVnSpellWord &word, qsizetype at) {
      return word.Start + word.Word.size() <= at;
    });
    for (; mark != FMarks.end() && mark->Start < end; ++mark) {
      const qsizetype from = std::max(mark->Start, start);
      const qsizetype to = std::min(mark->Start + mark->Word.size(), end);
      setFormat(int(from - start), int(to - from), FWavy);
    }
  }

private:
  const std::vector<TVnSpellWord> &FMarks; // the spelling's own
  QTextCharFormat FWavy;
};

TSpellCheckThread &VnSpellChecker() {
  static QPointer<TSpellCheckThread> checker;
  if (!checker)
    checker = new TSpellCheckThread(VnDictionaryFolders(), VnReadPersonalWords(VnPersonalWordsFile()),
                                    QCoreApplication::instance());
  return *checker;
}

TVnEditorSpelling::TVnEditorSpelling(QTextEdit &editor, TSpellCheckThread &checker, const QStringList &folders,
                                     const QString &ownWordsFile)
    : QObject(&editor), FEditor(editor), FChecker(&checker),
      FFolders(folders.isEmpty() ? VnDictionaryFolders() : folders),
      FOwnWordsFile(ownWordsFile.isEmpty() ? VnPersonalWordsFile() : ownWordsFile) {
  FId = checker.AddEditor([this](const TVnSpellResult &result) { Show(result); });
  // Marks move with the text, and go where it changed, before they are drawn
  // again: connected before the painter is.
  connect(editor.document(), &QTextDocument::contentsChange, this, &TVnEditorSpelling::MoveMarks);
  FPainter = std::make_unique<TMarkPainter>(editor.document(), FMarks);
}

TVnEditorSpelling::~TVnEditorSpelling() {
  FPainter.reset(); // leaves the document's layout without marks
  // A check under way for this editor is abandoned and never delivered.
  if (FChecker)
    FChecker->RemoveEditor(FId);
}

const QStringList &TVnEditorSpelling::DictionaryNames() const {
  if (!FNames) {
    FNames.emplace();
    for (const QString &base : VnListDictionaries(FFolders))
      FNames->append(QFileInfo(base).fileName());
  }
  return *FNames;
}

bool TVnEditorSpelling::HasDictionaries() const { return !DictionaryNames().isEmpty(); }

void TVnEditorSpelling::SetLanguage(const QString &code) {
  QString chosen;
  for (const QString &candidate : VnSpellCodeCandidates(code))
    if (DictionaryNames().contains(candidate, Qt::CaseInsensitive)) {
      chosen = candidate;
      break;
    }
  if (chosen == FLanguage)
    return;
  FLanguage = chosen;
  TextChanged(FEditor.document()->toRawText());
}

void TVnEditorSpelling::SetOn(bool on) {
  if (on == FOn)
    return;
  FOn = on;
  TextChanged(FEditor.document()->toRawText());
}

void TVnEditorSpelling::TextChanged(const QString &text) {
  FText = text;
  if (!FOn || FLanguage.isEmpty() || !FChecker) {
    FPending = false;
    if (!FMarks.empty()) {
      FMarks.clear();
      ShowMarks();
    }
    return;
  }
  FPending = true;
  FChecker->Check(FId, FLanguage, text);
}

void TVnEditorSpelling::Show(const TVnSpellResult &result) {
  // The result is for the text shown: the thread delivers only the newest.
  const auto fragments = FragmentRanges(*FEditor.document());
  FMarks.clear();
  for (const TVnSpellWord &word : result.Misspelled)
    if (FMarks.size() < kMostMarks && !Overlaps(fragments, word.Start, word.Start + word.Word.size()))
      FMarks.push_back(word);
  FPending = false;
  ShowMarks();
  emit Finished();
}

void TVnEditorSpelling::ShowMarks() { FPainter->rehighlight(); }

void TVnEditorSpelling::MoveMarks(int position, int removed, int added) {
  // Formats changed, or the painter drew: the text is what was checked.
  if (removed == added && FEditor.document()->toRawText() == FText)
    return;
  std::vector<TVnSpellWord> kept;
  kept.reserve(FMarks.size());
  for (TVnSpellWord mark : FMarks) {
    if (mark.Start >= position + removed)
      mark.Start += added - removed;
    else if (mark.Start + mark.Word.size() > position)
      continue; // the word itself changed: the next check tells
    kept.push_back(std::move(mark));
  }
  FMarks.swap(kept);
}

std::optional<TVnSpellWord> TVnEditorSpelling::MarkAt(int position) const {
  for (const TVnSpellWord &mark : FMarks)
    if (position >= mark.Start && position <= mark.Start + mark.Word.size())
      return mark;
  return std::nullopt;
}

QStringList TVnEditorSpelling::Suggestions(const QString &word) {
  if (FLanguage.isEmpty())
    return {};
  if (!FSuggester || FSuggesterLanguage != FLanguage) {
    FSuggester = std::make_unique<THunspell>(FFolders);
    FSuggester->AddWords(VnReadPersonalWords(FOwnWordsFile));
    FSuggester->SelectLanguage(FLanguage);
    FSuggesterLanguage = FLanguage;
  }
  return FSuggester->Suggest(word);
}

void TVnEditorSpelling::AddToDictionary(const QString &word) {
  VnAddPersonalWord(FOwnWordsFile, word);
  if (FChecker)
    FChecker->AddWord(word);
  if (FSuggester)
    FSuggester->AddWords({word});
  // The word is good now wherever it stands; the others keep their marks
  // until the text is checked again.
  std::erase_if(FMarks, [&word](const TVnSpellWord &mark) { return mark.Word == word; });
  ShowMarks();
  TextChanged(FEditor.document()->toRawText());
}

void TVnEditorSpelling::Replace(const TVnSpellWord &word, const QString &with) {
  QTextCursor cursor(FEditor.document());
  cursor.setPosition(int(word.Start));
  cursor.setPosition(int(word.Start + word.Word.size()), QTextCursor::KeepAnchor);
  if (cursor.selectedText() != word.Word)
    return; // the text moved on since the menu opened
  cursor.insertText(with);
  FEditor.setTextCursor(cursor);
}

void TVnEditorSpelling::AddMenuActions(QMenu &menu, int position) {
  const std::optional<TVnSpellWord> word = FOn ? MarkAt(position) : std::nullopt;
  if (!word)
    return;
  QAction *first = menu.actions().value(0);
  const QStringList proposals = Suggestions(word->Word).mid(0, kMenuSuggestions);
  const bool editable = !FEditor.isReadOnly();
  for (const QString &proposal : proposals) {
    auto *action = new QAction(proposal, &menu);
    action->setEnabled(editable);
    connect(action, &QAction::triggered, this, [this, word = *word, proposal] { Replace(word, proposal); });
    menu.insertAction(first, action);
  }
  if (proposals.isEmpty()) {
    auto *none = new QAction(QStringLiteral("(No suggestions)"), &menu);
    none->setEnabled(false);
    menu.insertAction(first, none);
  }
  auto *add = new QAction(QStringLiteral("Add to dictionary"), &menu);
  add->setObjectName(QStringLiteral("spell-add"));
  connect(add, &QAction::triggered, this, [this, text = word->Word] {
    try {
      AddToDictionary(text);
    } catch (const EVnError &e) {
      VnMessageDlg(e.Message(), TVnMsgType::Error);
    }
  });
  menu.insertAction(first, add);
  menu.insertSeparator(first);
}
