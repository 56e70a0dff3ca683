/*
 * Holds the widget-free rules behind the filter toolbar and menu: stepping between modes, padding
 * captions, converting typed text, and the table of check items. The table is built once, on first
 * use, as a static vector. Its order (four row statuses, five translation statuses, then the
 * menu's own items) must match the menu's actions, which MatchChecks pairs with it by index.
 */
#include "ui/filter/VnFilterRules.h"

#include "ui/grid/VnFilterConfig.h"

#include "core/VnTextHelpers.h"

#include <algorithm>

namespace {

// The text columns in which VnFilterFromTypedText converts symbols; context (0) lies outside this
// range.
constexpr int kFilterTextColumnFirst = 1; // native text
constexpr int kFilterTextColumnLast = 2;  // translation

const char *const kRowStatusCaptions[] = {"New", "Active", "Changed", "Unused"};
const char *const kTransStatusCaptions[] = {"Fuzzy", "Auto", "Translated", "QAed", "Ready"};

/// A status item is checked while its status is shown, that is while its flag is clear.
TVnFilterCheckItem RowStatusItem(int bit) {
  return {kRowStatusCaptions[bit], TVnFilterItemPlace::RowStatuses,
          [bit](const TVnFilterConfig &c) { return !c.RowStatusHidden(bit); },
          [bit](TVnFilterConfig &c, bool checked) {
            // Checking clears the bit so the status shows, and unchecking sets it. Example:
            // unchecking bit 2 with RowFilterInt 0 gives 4, and checking it again gives 0.
            c.SetRowFilterInt(checked ? c.RowFilterInt() & ~(1 << bit) : c.RowFilterInt() | (1 << bit));
          }};
}

TVnFilterCheckItem TransStatusItem(int bit) {
  return {kTransStatusCaptions[bit], TVnFilterItemPlace::TranslationStatuses,
          [bit](const TVnFilterConfig &c) { return !c.TransStatusHidden(bit); },
          [bit](TVnFilterConfig &c, bool checked) {
            c.SetTranslationFilterInt(checked ? c.TranslationFilterInt() & ~(1 << bit)
                                              : c.TranslationFilterInt() | (1 << bit));
          }};
}

/// A "Show Only" item: checked while its flag is set.
TVnFilterCheckItem ShowOnlyItem(const char *caption, bool (TVnFilterConfig::*getter)() const,
                                void (TVnFilterConfig::*setter)(bool)) {
  // Binds the member-function pointers, so one helper serves every flag whose check mark equals
  // its value.
  return {caption, TVnFilterItemPlace::Menu, [getter](const TVnFilterConfig &c) { return (c.*getter)(); },
          [setter](TVnFilterConfig &c, bool checked) { (c.*setter)(checked); }};
}

std::vector<TVnFilterCheckItem> MakeFilterCheckItems() {
  std::vector<TVnFilterCheckItem> items;
  for (int bit = 0; bit < int(std::size(kRowStatusCaptions)); ++bit)
    items.push_back(RowStatusItem(bit));
  for (int bit = 0; bit < int(std::size(kTransStatusCaptions)); ++bit)
    items.push_back(TransStatusItem(bit));
  using C = TVnFilterConfig;
  items.push_back(ShowOnlyItem("Show Only Rows with Capitals Letters, Whitespace and Punctuation",
                               &C::CapsFilter, &C::SetCapsFilter));
  // The one item that shows rows: checked while read-only rows are not hidden.
  items.push_back({"Show Rows with Read-only State", TVnFilterItemPlace::Menu,
                   [](const C &c) { return !c.ReadOnlyFilter(); },
                   [](C &c, bool checked) { c.SetReadOnlyFilter(!checked); }});
  items.push_back(
      ShowOnlyItem("Show Only Rows with Comment", &C::CommentedRowsFilter, &C::SetCommentedRowsFilter));
  items.push_back(ShowOnlyItem("Show Only Rows with the Same Native Text and Different Translations",
                               &C::SameNativeFilter, &C::SetSameNativeFilter));
  items.push_back(ShowOnlyItem("Show Only Rows with Fatal Validation Errors", &C::ValidationErrorsFilter,
                               &C::SetValidationErrorsFilter));
  items.push_back(ShowOnlyItem("Show Only Rows with Normal Validation Errors", &C::ValidationWarnsFilter,
                               &C::SetValidationWarnsFilter));
  return items;
}

} // namespace

int VnNextFilterMode(int current, const std::array<bool, 3> &visible) {
  const int count = int(visible.size());
  for (int step = 1; step < count; ++step) {
    // Example with count 3: current 2 tries 0, then 1. Adding count before the second modulo keeps
    // a negative current from giving a negative index.
    const int mode = ((current + step) % count + count) % count;
    if (visible[std::size_t(mode)])
      return mode;
  }
  // Only modes other than current are tried, so current comes back even when it is itself hidden.
  return current;
}

QString VnPaddedFilterCaption(const QString &caption, std::span<const QString> captions,
                              const std::function<int(const QString &)> &width) {
  int widest = 0;
  for (const QString &other : captions)
    widest = std::max(widest, width(other));
  QString padded = caption;
  // A blank of no width (a font without one) would never get there.
  for (int previous = -1; width(padded) < widest && width(padded) > previous;) {
    previous = width(padded);
    padded += QLatin1Char(' ');
  }
  return padded;
}

QString VnFilterFromTypedText(const QString &typed, int filteringColumn, bool symbolsShown) {
  const bool textColumn =
      filteringColumn >= kFilterTextColumnFirst && filteringColumn <= kFilterTextColumnLast;
  return textColumn && symbolsShown ? ShowWhitespace(typed, false) : typed;
}

const std::vector<TVnFilterCheckItem> &VnFilterCheckItems() {
  // Built on the first call only. Later calls return the same vector, so the references the menu's
  // handlers capture to its elements stay valid.
  static const std::vector<TVnFilterCheckItem> items = MakeFilterCheckItems();
  return items;
}
