#include "ui/grid/VnGridValidation.h"

#include "project/VnRowElement.h"
#include "project/VnTargetValidationOptions.h"
#include "project/VnV7Project.h"
#include "project/VnV7ProjectTarget.h"
#include "validation/VnConfigTestValidations.h"
#include "validation/VnValidationRules.h"

#include <QByteArrayView>
#include <QHash>

#include <pugixml.hpp>

#include <algorithm>

namespace {

constexpr int kNotJudged = -2;

} // namespace

void TVnValidationContext::Apply(TVnConfigTestValidations &engine) const {
  // Each setter keeps what it already holds (the open converter, the
  // language's scripts): applying an unchanged context costs comparisons only.
  engine.SetHotkeyChar(Hotkey);
  engine.SetNativeEncoding(NativeEncoding);
  engine.SetTargetEncoding(TargetEncoding);
  engine.SetLanguage(Language);
}

TVnValidationContext VnValidationContextOf(TVnV7Project &project, int index) {
  // Read as the build's validation reads them, and without adding the
  // options skeleton that GetTargetInfo would write into the target.
  const auto options = TVnTargetValidationOptions::Read(project.Targets().Item(index).child("options"));
  TVnValidationContext context;
  context.Hotkey = options.Hotkey;
  context.NativeEncoding = options.NativeEncoding;
  context.Language = project.GetActiveLanguage();
  context.TargetEncoding = options.OutputEncoding(context.Language);
  return context;
}

std::optional<QColor> VnValidationColour(int severity) {
  switch (severity) {
  case vsNormal:
    return QColor(255, 255, 128);
  case vsFatal:
    return QColor(255, 128, 128);
  default:
    return std::nullopt;
  }
}

QString VnValidationMeaning(int severity, const QString &issue) {
  return QStringLiteral("%1 validation issue: %2")
      .arg(severity == vsFatal ? QStringLiteral("Fatal") : QStringLiteral("Normal"), issue);
}

TVnGridValidation::TVnGridValidation(TVnV7Project &project, TVnConfigTestValidations &engine)
    : FProject(project), FEngine(engine) {
  FProject.AddListener(this);
}

TVnGridValidation::~TVnGridValidation() { FProject.RemoveListener(this); }

void TVnGridValidation::ProjectUpdated(TVnUpdateKind) {
  // Any news may have changed a target's options or the active language;
  // they are read again when a row is next judged. Rows whose texts changed
  // are found by their texts, whoever wrote them.
  FContextsStale = true;
}

void TVnGridValidation::SettingsChanged() {
  FResults.clear();
  if (OnSettingsChanged)
    OnSettingsChanged();
}

void TVnGridValidation::ApplyCurrentContext() {
  if (FProject.IsEmpty() || FProject.Targets().GetCurrentTarget().IsAllTargets())
    return;
  Revalidate();
  const int current = FProject.Targets().ItemIndex();
  if (current < int(FContexts.size()))
    ContextOf(current).Apply(FEngine);
}

void TVnGridValidation::Revalidate() {
  TVnV7ProjectTarget &view = FProject.Targets().GetCurrentTarget();
  // A context holds the language and its encoding: another language needs
  // them read anew even when no update said so (updates wait while a long
  // operation lets the grid paint).
  if (FProject.ActiveLanguageId() != FLanguage)
    FContextsStale = true;
  if (FContextsStale) {
    // The contexts read so far are read again (others when first needed):
    // results stand while none of them changed.
    FContextsStale = false;
    std::vector<std::optional<TVnValidationContext>> contexts(std::size_t(FProject.Targets().Count()));
    bool changed = contexts.size() != FContexts.size();
    for (std::size_t index = 0; index < contexts.size() && index < FContexts.size(); ++index) {
      if (!FContexts[index])
        continue;
      contexts[index] = VnValidationContextOf(FProject, int(index));
      changed = changed || contexts[index] != FContexts[index];
    }
    if (changed)
      FResults.clear();
    FContexts = std::move(contexts);
  }
  // Row numbers stand for other rows in another view, language or structure.
  if (&view != FView || FProject.ActiveLanguageId() != FLanguage || FProject.StructureCounter() != FStructure) {
    FView = &view;
    FLanguage = FProject.ActiveLanguageId();
    FStructure = FProject.StructureCounter();
    FResults.clear();
  }
}

const TVnValidationContext &TVnGridValidation::ContextOf(int target) {
  std::optional<TVnValidationContext> &context = FContexts[std::size_t(target)];
  if (!context)
    context = VnValidationContextOf(FProject, target);
  return *context;
}

void TVnGridValidation::ApplyContextOfRow(TVnV7ProjectTarget &view, int row) {
  const int target = view.IsAllTargets() ? view.TargetOfRow(row, nullptr) : FProject.Targets().ItemIndex();
  if (target >= 0 && target < int(FContexts.size()))
    ContextOf(target).Apply(FEngine);
}

int TVnGridValidation::FailedCheck(int row) {
  Revalidate();
  TVnV7ProjectTarget &view = *FView;
  if (row < 0 || row >= view.RowCount(false))
    return -1;
  // The texts as stored tell whether a row changed, without decoding them.
  const pugi::xml_node element = view.GetRowXml(row);
  const pugi::xml_node translation = VnFindTranslation(element, view.LanguageId());
  const size_t texts =
      qHashMulti(0, QByteArrayView(element.child_value("native")), QByteArrayView(translation.child_value()),
                 QByteArrayView(translation.attribute("test").value()));
  if (std::size_t(row) >= FResults.size())
    FResults.resize(std::max(std::size_t(view.RowCount(false)), std::size_t(row) + 1));
  TRowResult &result = FResults[std::size_t(row)];
  if (result.Check != kNotJudged && result.Texts == texts)
    return result.Check;
  // The engine is shared: a build or another caller may have left another
  // context in it, so each run sets its own.
  ApplyContextOfRow(view, row);
  FEngine.ValidateCell(view.GetRowValue(row, rfNative), view.GetRowValue(row, rfTranslation));
  ++FRuns;
  result = {texts, FEngine.FailedCheck()};
  return result.Check;
}

int TVnGridValidation::SeverityOf(int check) const {
  return check < 0 ? vsNone : FEngine.Settings().Severity[std::size_t(check)] == vsFatal ? vsFatal : vsNormal;
}

int TVnGridValidation::ValidateRow(int row) {
  return SeverityOf(FailedCheck(row));
}

std::optional<TVnCellColouring> TVnGridValidation::CellColour(int row, int column, bool meaning) {
  if (column != rfTranslation || !FProject.IsRowValidated(row))
    return std::nullopt;
  const int severity = ValidateRow(row);
  const std::optional<QColor> colour = VnValidationColour(severity);
  if (!colour || !meaning)
    return colour ? std::optional(TVnCellColouring{*colour, QString()}) : std::nullopt;
  // The issue text reads the context: the code-page check names the target encoding.
  const int check = FResults[std::size_t(row)].Check;
  ApplyContextOfRow(*FView, row);
  return TVnCellColouring{*colour, VnValidationMeaning(severity, FEngine.FormatIssue(check, QString(), false))};
}
