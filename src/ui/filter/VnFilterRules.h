#pragma once

// What the filter toolbar and the filter menu do to the grid's filter state,
// without widgets: the three filtering modes, the menu's check items with the
// state each stands for, and how typed filter text becomes the filter.

#include <QString>

#include <array>
#include <functional>
#include <span>
#include <vector>

class TVnFilterConfig;

/// The filtering modes in FilteringColumn order (0 context, 1 native text,
/// 2 translation): their commands.
inline constexpr std::array<const char *, 3> kVnFilterModeCommands = {
    "aViewFilterContext", "aViewFilterNative", "aViewFilterTranslation"};

/// The mode a click on the mode button moves to from `current`: the next in
/// the order context, native text, translation, context, skipping modes whose
/// command is not visible; `current` when no other is visible.
int VnNextFilterMode(int current, const std::array<bool, 3> &visible);

/// `caption` followed by blanks, added one at a time until its width is at
/// least the width of the widest of `captions`, so that a button keeps its
/// width whichever caption it shows.
QString VnPaddedFilterCaption(const QString &caption, std::span<const QString> captions,
                              const std::function<int(const QString &)> &width);

/// The filter typed into the filter box as the grid compares it. The grid
/// holds the rows' raw texts and only its painter shows whitespace as visible
/// symbols (ShowWhitespace). So when those symbols are shown (`symbolsShown`)
/// and the text filters a text column (native text or translation), symbols
/// the user typed or pasted from a cell are turned back into the whitespace
/// they stand for; the filter then matches the cell the user sees. Otherwise
/// the text is taken as typed.
QString VnFilterFromTypedText(const QString &typed, int filteringColumn, bool symbolsShown);

/// Which submenu of the filter menu an item sits in.
enum class TVnFilterItemPlace { Menu, RowStatuses, TranslationStatuses };

/// One check item of the filter menu: the check mark the state calls for, and
/// what checking or unchecking it does to the state.
struct TVnFilterCheckItem {
  const char *Caption;
  TVnFilterItemPlace Place;
  std::function<bool(const TVnFilterConfig &)> Checked;
  std::function<void(TVnFilterConfig &, bool checked)> Apply;
};

/// The check items in menu order: the row statuses, the translation statuses,
/// then the items of the menu itself.
const std::vector<TVnFilterCheckItem> &VnFilterCheckItems();
