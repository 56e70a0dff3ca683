/*
 * Reads and writes the grid's filter state as XML beside a project, with one child element per
 * property under a TVnFilterConfig element. Loading passes each element through a validating
 * reader that skips absent or out-of-range values. All the changes happen inside one update, so
 * the grid refreshes once. Saving merges into the existing document when it parses, so unrelated
 * content survives, and otherwise starts a new document with a root element.
 */
#include "ui/filter/VnFilterSettings.h"

#include "ui/grid/VnFilterConfig.h"

#include "core/VnXml.h"
#include "core/VnXmlWriter.h"

#include <QFileInfo>

#include <optional>

namespace {

const char *const kFilterSettingsRoot = "root";
const char *const kFilterConfigElement = "TVnFilterConfig";

// Masks with every status bit set, 15 for four row bits and 31 for five translation bits; they are
// the largest values FilterInt accepts.
constexpr int kRowStatusBits = (1 << 4) - 1;   // "new" .. "removed"
constexpr int kTransStatusBits = (1 << 5) - 1; // "fuzzy" .. "ready"
constexpr int kLastFilteringColumn = 2;        // 0 context, 1 native text, 2 translation

/// The element's text when the element exists.
std::optional<QString> FilterElementText(pugi::xml_node parent, const char *name) {
  // pugixml returns a null node for a missing child, and a null node tests false.
  const pugi::xml_node element = parent.child(name);
  if (!element)
    return std::nullopt;
  return VnXmlText(element);
}

/// "True" or "False" (in any case, blanks around allowed); nothing else: the
/// file is written by this program, so anything else is damage, not a choice.
std::optional<bool> FilterBool(pugi::xml_node parent, const char *name) {
  const std::optional<QString> text = FilterElementText(parent, name);
  if (!text)
    return std::nullopt;
  // Example: " true " trims to "true" and reads as true, while "1" or "yes" gives nothing and
  // leaves the property as it was.
  const QString value = text->trimmed();
  if (value.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
    return true;
  if (value.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
    return false;
  return std::nullopt;
}

/// A decimal integer within first..last.
std::optional<int> FilterInt(pugi::xml_node parent, const char *name, int first, int last) {
  const std::optional<QString> text = FilterElementText(parent, name);
  if (!text)
    return std::nullopt;
  const std::optional<int> value = VnXmlParseInt(*text);
  // Example for RowFilterInt: "16" is beyond 15 and rejected, and "-1" falls below 0.
  if (!value || *value < first || *value > last)
    return std::nullopt;
  return value;
}

void ReadFilterBool(pugi::xml_node parent, const char *name, TVnFilterConfig &config,
                    void (TVnFilterConfig::*setter)(bool)) {
  if (const std::optional<bool> value = FilterBool(parent, name))
    (config.*setter)(*value);
}

void ReadFilterInt(pugi::xml_node parent, const char *name, int first, int last, TVnFilterConfig &config,
                   void (TVnFilterConfig::*setter)(int)) {
  if (const std::optional<int> value = FilterInt(parent, name, first, last))
    (config.*setter)(*value);
}

void WriteFilterElement(pugi::xml_node parent, const char *name, const QString &text) {
  // Reuses an existing child before setting text, so saving over a file replaces values instead of
  // adding duplicate elements.
  VnXmlSetText(VnXmlEnsureChild(parent, name), text);
}

} // namespace

QString VnFilterSettingsPath(const QString &projectPath) {
  const QFileInfo info(projectPath);
  // Example: "/p/game.tr.xml" gives "/p/game.tr.v7d", since completeBaseName drops only the last
  // suffix; a path with no suffix gains ".v7d" whole.
  const QString base =
      info.suffix().isEmpty() ? projectPath : info.path() + QLatin1Char('/') + info.completeBaseName();
  return base + QStringLiteral(".v7d");
}

void LoadFilterSettings(TVnFilterConfig &config, const QString &path) {
  pugi::xml_document doc;
  VnXmlLoadFile(doc, path);
  // Any root name is accepted. A root without the TVnFilterConfig element leaves the state
  // unchanged, with no error.
  const pugi::xml_node settings = doc.document_element().child(kFilterConfigElement);
  if (!settings)
    return;
  // Created after the early return, so a file without settings causes no refresh.
  const TVnFilterConfigUpdate update(config);
  ReadFilterInt(settings, "RowFilterInt", 0, kRowStatusBits, config, &TVnFilterConfig::SetRowFilterInt);
  ReadFilterInt(settings, "TranslationFilterInt", 0, kTransStatusBits, config,
                &TVnFilterConfig::SetTranslationFilterInt);
  ReadFilterBool(settings, "ReadOnlyFilter", config, &TVnFilterConfig::SetReadOnlyFilter);
  ReadFilterBool(settings, "CommentedRowsFilter", config, &TVnFilterConfig::SetCommentedRowsFilter);
  ReadFilterBool(settings, "SameNativeFilter", config, &TVnFilterConfig::SetSameNativeFilter);
  ReadFilterBool(settings, "ValidationErrorsFilter", config, &TVnFilterConfig::SetValidationErrorsFilter);
  ReadFilterBool(settings, "ValidationWarnsFilter", config, &TVnFilterConfig::SetValidationWarnsFilter);
  if (const std::optional<QString> filter = FilterElementText(settings, "Filter"))
    config.SetFilter(*filter);
  ReadFilterInt(settings, "FilteringColumn", 0, kLastFilteringColumn, config,
                &TVnFilterConfig::SetFilteringColumn);
  ReadFilterBool(settings, "CapsFilter", config, &TVnFilterConfig::SetCapsFilter);
}

void SaveFilterSettings(const TVnFilterConfig &config, const QString &path) {
  pugi::xml_document doc;
  // A missing file skips loading, so the first save creates the file.
  if (QFileInfo::exists(path)) {
    try {
      VnXmlLoadFile(doc, path);
    } catch (const EVnXmlError &) {
      // Only XML errors are caught here; any other exception from loading still propagates and
      // nothing is written.
      doc.reset(); // damaged beyond reading: written anew below
    }
  }
  if (!doc.document_element())
    doc.append_child(kFilterSettingsRoot);
  const pugi::xml_node settings = VnXmlEnsureChild(doc.document_element(), kFilterConfigElement);
  WriteFilterElement(settings, "RowFilterInt", QString::number(config.RowFilterInt()));
  WriteFilterElement(settings, "TranslationFilterInt", QString::number(config.TranslationFilterInt()));
  WriteFilterElement(settings, "ReadOnlyFilter", VnXmlBoolText(config.ReadOnlyFilter()));
  WriteFilterElement(settings, "CommentedRowsFilter", VnXmlBoolText(config.CommentedRowsFilter()));
  WriteFilterElement(settings, "SameNativeFilter", VnXmlBoolText(config.SameNativeFilter()));
  WriteFilterElement(settings, "ValidationErrorsFilter", VnXmlBoolText(config.ValidationErrorsFilter()));
  WriteFilterElement(settings, "ValidationWarnsFilter", VnXmlBoolText(config.ValidationWarnsFilter()));
  WriteFilterElement(settings, "Filter", config.Filter());
  // Written in decimal, the form FilterInt parses back when the file is loaded.
  WriteFilterElement(settings, "FilteringColumn", QString::number(config.FilteringColumn()));
  WriteFilterElement(settings, "CapsFilter", VnXmlBoolText(config.CapsFilter()));
  VnXmlSaveFile(doc, path);
}
