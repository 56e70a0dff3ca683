/*
 * Turns a desktop layout into an XML document and back. Make builds the document from copies of
 * the configuration's environment and grid sections plus splitters, filter_state and sort_grid
 * elements holding the state's values. Load reads a file, checks the root element's name and
 * parses those elements back into a state. ApplyTo copies the stored sections over the
 * configuration's own. The kPaneRows table drives both the writing and the reading of pane sizes,
 * and absent values stay absent both ways: an empty optional writes no attribute, and a missing
 * attribute reads back as nullopt.
 */
#include "ui/shell/VnDesktopFile.h"

#include "config/VnConfiguration.h"
#include "core/VnError.h"
#include "core/VnXml.h"
#include "core/VnXmlWriter.h"

#include <algorithm>
#include <array>

namespace {

constexpr const char *kDesktopRoot = "desktop_configuration";

/// One pane size: its element, attribute and place in TVnPaneSizes.
struct TVnPaneRow {
  const char *Element;
  const char *Attribute;
  // Pointer to member naming the optional this row fills or reads, used as state.Panes.*row.Size.
  std::optional<int> TVnPaneSizes::*Size;
};

constexpr std::array<TVnPaneRow, 5> kPaneRows{{
    {"pExt", "height", &TVnPaneSizes::Ext},
    {"Targets", "width", &TVnPaneSizes::Targets},
    {"pBottom", "height", &TVnPaneSizes::Bottom},
    {"pcExperts", "width", &TVnPaneSizes::Experts},
    {"TntPanel6", "height", &TVnPaneSizes::Panel6},
}};

// A missing element is a null node whose attribute is empty, so it gives nullopt just like a
// missing attribute; a present one is trimmed and parsed by VnXmlParseInt.
std::optional<int> DesktopInt(pugi::xml_node element, const char *attribute) {
  const pugi::xml_attribute stored = element.attribute(attribute);
  if (!stored)
    return std::nullopt;
  return VnXmlParseInt(VnXmlAttr(element, attribute).trimmed());
}

void SetDesktopInt(pugi::xml_node element, const char *attribute, std::optional<int> value) {
  if (value)
    VnXmlSetAttr(element, attribute, QString::number(*value));
}

/// Puts a copy of `section` (the configuration's element) into `parent`.
void CopySection(pugi::xml_node parent, pugi::xml_node section) {
  parent.append_copy(section);
}

/// Replaces the configuration's element named like `copy` by `copy`.
void ReplaceSection(pugi::xml_node root, pugi::xml_node copy) {
  // A desktop file without this section leaves the configuration's own section unchanged.
  if (!copy)
    return;
  const pugi::xml_node old = root.child(copy.name());
  if (old) {
    // Inserting the copy before removing the old element keeps the section at the same place among
    // its siblings.
    root.insert_copy_before(copy, old);
    root.remove_child(old);
  } else {
    root.append_copy(copy);
  }
}

TVnDesktopState ReadDesktopState(pugi::xml_node root) {
  TVnDesktopState state;
  const pugi::xml_node splitters = root.child("splitters");
  for (const TVnPaneRow &row : kPaneRows)
    state.Panes.*row.Size = DesktopInt(splitters.child(row.Element), row.Attribute);
  const pugi::xml_node filter = root.child("filter_state");
  state.FilterMode = DesktopInt(filter, "filter_mode");
  // Read only when the attribute exists, so a file without it leaves the filter text as it is.
  if (filter.attribute("filter_string"))
    state.FilterString = VnXmlAttr(filter, "filter_string");
  const pugi::xml_node sort = root.child("sort_grid");
  state.SortColumn = DesktopInt(sort, "sort_column");
  state.SortDirection = DesktopInt(sort, "sort_direction");
  return state;
}

} // namespace

TVnDesktopFile TVnDesktopFile::Make(TVnConfiguration &config, const TVnDesktopState &state) {
  TVnDesktopFile file;
  file.FState = state;
  pugi::xml_node root = file.FDoc.append_child(kDesktopRoot);
  CopySection(root, config.Environment().GetSectionNode());
  CopySection(root, config.Grid().GetSectionNode());
  pugi::xml_node splitters = root.append_child("splitters");
  for (const TVnPaneRow &row : kPaneRows)
    SetDesktopInt(splitters.append_child(row.Element), row.Attribute, state.Panes.*row.Size);
  pugi::xml_node filter = root.append_child("filter_state");
  SetDesktopInt(filter, "filter_mode", state.FilterMode);
  if (state.FilterString)
    VnXmlSetAttr(filter, "filter_string", *state.FilterString);
  pugi::xml_node sort = root.append_child("sort_grid");
  SetDesktopInt(sort, "sort_column", state.SortColumn);
  SetDesktopInt(sort, "sort_direction", state.SortDirection);
  return file;
}

TVnDesktopFile TVnDesktopFile::Load(const QString &path) {
  TVnDesktopFile file;
  VnXmlLoadFile(file.FDoc, path);
  const pugi::xml_node root = file.FDoc.document_element();
  // Any other root name, including an empty document, is rejected, so ApplyTo never copies
  // sections from a foreign file.
  if (std::string_view(root.name()) != kDesktopRoot)
    throw EVnError(QStringLiteral("The file %1 is not a desktop file.").arg(path));
  file.FState = ReadDesktopState(root);
  return file;
}

void TVnDesktopFile::Save(const QString &path) const {
  VnXmlSaveFile(FDoc, path);
}

void TVnDesktopFile::ApplyTo(TVnConfiguration &config) const {
  const pugi::xml_node root = FDoc.document_element();
  // The configuration's root is found as the environment section's parent; the grid section is
  // replaced under that same root.
  pugi::xml_node configRoot = config.Environment().GetSectionNode().parent();
  ReplaceSection(configRoot, root.child(config.Environment().ElementName()));
  ReplaceSection(configRoot, root.child(config.Grid().ElementName()));
}

// A missing or non-positive stored size keeps the current one; otherwise the size is clamped to
// 1..limit, a limit below 1 counting as 1. Stored 900 with limit 600 gives 600; stored 50 with
// limit 0 gives 1.
int VnFitPaneSize(std::optional<int> stored, int current, int limit) {
  if (!stored || *stored <= 0)
    return current;
  return std::clamp(*stored, 1, std::max(1, limit));
}
