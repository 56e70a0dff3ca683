#include "project/VnBuildValidation.h"

#include "project/VnProjectTypes.h"
#include "project/VnReportSink.h"
#include "project/VnRowElement.h"
#include "project/VnTargetValidationOptions.h"
#include "project/VnV7Project.h"
#include "project/VnV7ProjectTarget.h"

#include "config/VnConfigValidation.h"
#include "core/VnLanguages.h"
#include "core/VnXml.h"
#include "core/VnXmlWriter.h"
#include "validation/VnConfigTestValidations.h"
#include "validation/VnValidationRules.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

/// The check that judges a target's code pages; its issue names no language.
constexpr int kCodePageConversionCheck = 24;

bool IsTranslation(pugi::xml_node child) {
  return child.type() == pugi::node_element &&
         QLatin1String(child.name()).compare(QLatin1String("lang"), Qt::CaseInsensitive) == 0;
}

/// Finds the target's string row a row of its build document stands for.
/// The build document leaves out the rows that are removed or read-only, so
/// its n-th row is not the target's n-th: counting would ask the host about,
/// and exempt, the wrong rows. The rows keep their order, so each is looked
/// for by name after the one found before it. The rows a build keeps are
/// listed by name once, so that a build row the target lacks costs a lookup,
/// not a walk over the rest of the target.
class TBuildRowLocator {
public:
  TBuildRowLocator(TVnV7Project &project, int target) {
    if (target < 0 || target >= project.Targets().Count())
      return;
    TVnV7ProjectTarget &rows = project.Targets().GetTarget(target);
    const int count = rows.RowCount(true);
    FRows.reserve(std::size_t(count));
    for (int row = 0; row < count; ++row) {
      const pugi::xml_node element = rows.GetRowXml(row);
      FRows.push_back(element);
      if (!LeftOutOfBuilds(element))
        FByName[element.attribute("name").value()].push_back(row);
    }
  }

  /// The target's string row named as `buildRow`; -1 when none is left.
  int Locate(pugi::xml_node buildRow) {
    const auto named = FByName.find(buildRow.attribute("name").value());
    if (named == FByName.end())
      return -1; // not the target's: the next row is looked for where this one would have been
    const std::vector<int> &rows = named->second;
    const auto next = std::lower_bound(rows.begin(), rows.end(), FNext);
    if (next == rows.end())
      return -1;
    FNext = *next + 1;
    return *next;
  }

  pugi::xml_node Row(int located) const { return FRows[std::size_t(located)]; }

private:
  static bool LeftOutOfBuilds(pugi::xml_node row) {
    return VnIsRemovedRow(row) || std::strcmp(row.attribute("readonly").value(), kVnReadOnlyMark) == 0;
  }

  std::vector<pugi::xml_node> FRows;
  /// The rows a build keeps, in order, by their stored names (which the
  /// document keeps alive while the run lasts).
  std::unordered_map<std::string_view, std::vector<int>> FByName;
  int FNext = 0;
};

/// One run over a build document.
class TBuildValidation {
public:
  TBuildValidation(TVnV7Project &project, int target, pugi::xml_node options,
                   const TVnValidationSettings &settings)
      : FProject(project), FTarget(target), FContext(settings),
        FOptions(TVnTargetValidationOptions::Read(options)) {
    FContext.SetFatalOnly(true);
    FTargetName = VnXmlText(project.Targets().Item(target).child("options").child("filename"));
    FLog.append_child("validation_log");
  }

  /// Validates the rows in order until a failure stops the run.
  void Run(pugi::xml_node stringdata) {
    TBuildRowLocator locator(FProject, FTarget);
    for (pugi::xml_node row = stringdata.first_child(); row && !FStopped; row = row.next_sibling()) {
      if (row.type() != pugi::node_element)
        continue;
      const int located = locator.Locate(row);
      const int viewRow = FProject.Targets().CurrentViewRow(FTarget, located);
      // Excludes hold whether or not the current view shows the row; only a
      // shown row can be pointed out to the host.
      const bool validated = viewRow >= 0    ? FProject.IsRowValidated(viewRow)
                             : located >= 0 ? FProject.IsRowElementValidated(locator.Row(located))
                                            : true;
      if (validated)
        ValidateRow(row, viewRow);
    }
  }

  TVnBuildValidationResult Result() const {
    return {!FStopped, FAsked ? std::optional(FNativeIfFatal) : std::nullopt};
  }
  const pugi::xml_document &Log() const { return FLog; }

private:
  void ValidateRow(pugi::xml_node row, int viewRow) {
    FContext.SetNative(VnReadQuoted(row.child("native")));
    const pugi::xml_node first = row.first_child();
    // The next sibling is taken before a failing translation is removed, so
    // that removing one never skips the one after it.
    for (pugi::xml_node child = first, next; child && !FStopped; child = next) {
      next = child.next_sibling();
      if (child == first || !IsTranslation(child))
        continue;
      const int check = ValidateTranslation(child);
      if (check >= 0 && Resolve(check, viewRow)) {
        LogFailure(row, child, check);
        row.remove_child(child);
      }
    }
  }

  /// The fatal check the translation fails; -1 when it passes.
  int ValidateTranslation(pugi::xml_node lang) {
    FOptions.Apply(FContext, VnXmlAttr(lang, "id"));
    FContext.SetTranslation(VnReadQuoted(lang));
    FContext.Validate();
    return FContext.FailedCheck();
  }

  /// Asks the host at the first failure; true when the failing translation
  /// is to give way to the native text, false when the run stops here.
  bool Resolve(int check, int viewRow) {
    if (!FAsked) {
      FAsked = true;
      if (FProject.OnValidationQuery)
        FProject.OnValidationQuery(FProject, check, FNativeIfFatal, viewRow);
    }
    FStopped = !FNativeIfFatal;
    return FNativeIfFatal;
  }

  void LogFailure(pugi::xml_node row, pugi::xml_node lang, int check) {
    const QString code = VnXmlAttr(lang, "id");
    const QString issue = FContext.FormatIssue(check, VnXmlAttr(row, "name"), false);
    const QString description =
        check == kCodePageConversionCheck
            ? SeverityString(vsFatal) + QLatin1Char(' ') + issue
            : QStringLiteral("Language \"%1\". Issue \"%2\"").arg(DisplayNameOfCode(code), issue);
    pugi::xml_node event = FLog.document_element().append_child("event");
    const std::pair<const char *, QString> children[] = {
        {"target", FTargetName},
        {"type", SeverityString(vsFatal)},
        {"time", QString::number(FContext.Settings().TimeFix[check])},
        {"language", code},
        {"general_description", description},
    };
    for (const auto &[name, value] : children)
      VnXmlSetText(event.append_child(name), value);
  }

  TVnV7Project &FProject;
  int FTarget;
  TVnConfigTestValidations FContext;
  TVnTargetValidationOptions FOptions;
  QString FTargetName;
  pugi::xml_document FLog;
  bool FAsked = false;
  bool FNativeIfFatal = false;
  bool FStopped = false;
};

} // namespace

TVnBuildValidationResult ValidateBuildData(TVnV7Project &project, int target, pugi::xml_document &buildData,
                                           const TVnValidationSettings &settings) {
  const pugi::xml_node root = buildData.document_element();
  TBuildValidation run(project, target, root.child("options"), settings);
  run.Run(root.child("stringdata"));
  if (TVnReportSink *sink = project.ReportSink())
    sink->AddEvents(run.Log().document_element(), TVnReportType::Validation);
  return run.Result();
}

void VnStoreNativeIfFatal(TVnConfigValidation &config, const TVnBuildValidationResult &result) {
  if (result.NativeIfFatal)
    config.SetBool(TVnConfigBoolKey::NativeIfFatal, *result.NativeIfFatal);
}
