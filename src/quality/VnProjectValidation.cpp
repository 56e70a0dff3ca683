#include "quality/VnProjectValidation.h"

#include "quality/VnReportManager.h"

#include "validation/VnValidationRules.h"

#include "core/VnError.h"
#include "core/VnEvents.h"
#include "core/VnXml.h"
#include "project/VnProjectTypes.h"
#include "project/VnReportSink.h"
#include "project/VnRowElement.h"
#include "project/VnTargetValidationOptions.h"
#include "project/VnV7Project.h"

#include <algorithm>
#include <iterator>
#include <unordered_set>
#include <utility>

namespace {

// The rules the run judges itself: they look at targets and at the project,
// which the row engine never sees.
constexpr int kTargetNoNative = 19;
constexpr int kMissHotKeyInSource = 21;
constexpr int kTargetCodePageConversionNeed = 24;
constexpr int kCodePageNativeAllSame = 27;
constexpr int kTranslationsConsistence = 28;
constexpr int kNativeLanguageAllSame = 29;

/// The rules whose issues depend on the language they were found in.
bool NamesLanguage(int check) { return CheckGroup(check) == TVnCheckGroup::Row || check == kMissHotKeyInSource; }

/// The stored word of a status index; nothing for -1 or an index the table lacks.
std::optional<QString> StatusWord(int index) {
  if (index < 0 || index >= int(std::size(kVnTransStatuses)))
    return std::nullopt;
  return QString::fromLatin1(kVnTransStatuses[index]);
}

void AppendChild(pugi::xml_node event, const char *name, const QString &text) {
  VnXmlSetText(event.append_child(name), VnXmlCharsOnly(text));
}

// An issue as the validation report reads it: the severity in the detailed
// description, the time to fix as the event's type and the rule's number as
// its time.
void AppendIssueEvent(pugi::xml_node node, const TVnValidationIssue &issue, int timeToFix) {
  pugi::xml_node event = node.append_child("event");
  AppendChild(event, "target", issue.TargetName);
  AppendChild(event, "general_description", issue.Message);
  AppendChild(event, "detailed_description", SeverityString(issue.Severity));
  if (issue.Row >= 0)
    AppendChild(event, "Msg3", issue.RowName);
  if (!issue.Language.isEmpty())
    AppendChild(event, "language", issue.Language);
  AppendChild(event, "type", QString::number(issue.Fixed ? 0 : timeToFix));
  AppendChild(event, "time", QString::number(issue.Check));
}

void RemoveChildren(pugi::xml_node node) {
  while (pugi::xml_node child = node.first_child())
    node.remove_child(child);
}

// Makes an item current unless it is: making a target current binds its
// scanner, and a language current reads it anew.
void Select(TVnV7ProjectSection &section, int index) {
  if (section.ItemIndex() != index)
    section.SetItemIndex(index);
}

} // namespace

/// The target a run is in, and the language it validates.
struct TVnProjectValidation::TTargetRun {
  int Index = -1;
  TVnTargetInfo Info;
  /// The hotkey and the encodings, read as the build and the grid read them.
  TVnTargetValidationOptions Options;
  int Language = -1;
  QString LanguageCode;
  std::string LanguageId; // as "lang" elements store it
  /// Issues of native texts recorded in an earlier language: row * rules + check.
  std::unordered_set<qint64> NativeIssues;
};

TVnProjectValidation::TVnProjectValidation(TVnV7Project &project, TVnValidationSettings settings,
                                           TVnProjectValidationOptions options)
    : FProject(project), FEngine(std::move(settings)), FOptions(std::move(options)),
      FErrorStatus(StatusWord(FOptions.ErrorStatus)), FNoErrorStatus(StatusWord(FOptions.NoErrorStatus)) {}

bool TVnProjectValidation::ValidateProject(bool fix, pugi::xml_node reportNode) {
  StartRun(reportNode);
  TVnV7TargetSection &targets = FProject.Targets();
  TVnV7LanguageSection &languages = FProject.Languages();
  const int target = targets.ItemIndex();
  const int language = languages.ItemIndex();
  // The run makes each target and language current to write through the
  // project; the views hear nothing of that, only of the result at the end.
  TVnUpdateScope update(FProject);
  const auto restore = [&] {
    FFirstTranslations.clear(); // the texts of every row, of no use after the run
    FReportNode = {};
    Select(languages, language);
    Select(targets, target);
    update.End(true);
  };
  bool finished = false;
  try {
    finished = Run(fix);
  } catch (...) {
    restore();
    throw;
  }
  restore();
  return finished;
}

void TVnProjectValidation::StartRun(pugi::xml_node reportNode) {
  FCancel = false;
  FReportNode = reportNode;
  FIssues.clear();
  FCounts.fill(0);
  FRowsChecked = 0;
  FFixed = 0;
  FPosition = 0;
  const int count = FProject.Languages().Count();
  FLanguages.assign(std::size_t(count), false);
  for (int l = 0; l < count; ++l)
    FLanguages[std::size_t(l)] = FOptions.Language.isEmpty() || FProject.GetLanguage(l) == FOptions.Language;
  FFirstTranslations.assign(std::size_t(count), {});
}

bool TVnProjectValidation::Run(bool fix) {
  TVnReportSink *sink = FProject.ReportSink();
  const int languages = FProject.Languages().Count();
  if (FReportNode && sink)
    for (int l = 0; l < languages; ++l)
      if (FLanguages[std::size_t(l)])
        sink->AddLanguage(FProject.GetLanguage(l));
  FMaximum = RowsToCheck(languages);
  if (Runs(kTranslationsConsistence) && !fix) {
    // Sized once for every row of a language rather than grown step by step.
    const qint64 covered = std::count(FLanguages.begin(), FLanguages.end(), true);
    for (int l = 0; l < languages; ++l)
      if (FLanguages[std::size_t(l)])
        FFirstTranslations[std::size_t(l)].Reserve(FMaximum / std::max<qint64>(covered, 1));
  }
  TVnV7TargetSection &targets = FProject.Targets();
  if (targets.Count() == 0)
    return true;
  // The first target's native encoding and language are the project's.
  const TVnTargetInfo first = FProject.GetTargetInfo(0);
  FProjectEncoding = first.NativeEncoding;
  FProjectLanguage = first.NativeLanguage;

  for (int t = 0; t < targets.Count(); ++t) {
    TTargetRun target;
    target.Index = t;
    target.Info = FProject.GetTargetInfo(t);
    if ((FOptions.Target >= 0 && t != FOptions.Target) || (!target.Info.Visible && !target.Info.Enabled))
      continue;
    Select(targets, t);
    target.Options = TVnTargetValidationOptions::Read(targets.Item(t).child("options"));
    FEngine.SetHotkeyChar(target.Options.Hotkey);
    FEngine.SetNativeEncoding(target.Info.NativeEncoding);
    if (sink)
      sink->AddTargetEvent(QStringLiteral("Validating %1..."), target.Info.FileName, int(TVnEventType::Info));
    CheckTarget(target, fix);
    for (int l = 0; l < languages; ++l) {
      if (!FLanguages[std::size_t(l)])
        continue;
      if (!ValidateLanguage(target, l, fix)) {
        if (sink)
          sink->Cancelled();
        return false;
      }
      HandOver();
    }
  }
  return true;
}

qint64 TVnProjectValidation::RowsToCheck(int languages) {
  const qint64 covered = std::count(FLanguages.begin(), FLanguages.end(), true);
  qint64 rows = 0;
  TVnV7TargetSection &targets = FProject.Targets();
  for (int t = 0; t < targets.Count() && languages > 0; ++t)
    if (FOptions.Target < 0 || t == FOptions.Target)
      rows += targets.GetTarget(t).RowCount(true); // a disabled target has none
  return rows * covered;
}

void TVnProjectValidation::CheckTarget(TTargetRun &target, bool fix) {
  TVnTargetInfo &info = target.Info;
  if (!fix && Runs(kCodePageNativeAllSame) &&
      info.NativeEncoding.compare(FProjectEncoding, Qt::CaseInsensitive) != 0)
    Record(target, kCodePageNativeAllSame, {}, -1, false);
  if (!fix && Runs(kNativeLanguageAllSame) &&
      info.NativeLanguage.compare(FProjectLanguage, Qt::CaseInsensitive) != 0)
    Record(target, kNativeLanguageAllSame, {}, -1, false);
  if (!Runs(kTargetNoNative) || !info.NativeLanguage.isEmpty())
    return;
  // A target without a native language takes the project's, when there is one to take.
  const bool fixed = fix && !FProjectLanguage.isEmpty();
  if (fixed) {
    info.NativeLanguage = FProjectLanguage;
    FProject.SetTargetInfo(target.Index, info);
    ++FFixed;
  }
  Record(target, kTargetNoNative, {}, -1, fixed);
}

bool TVnProjectValidation::ValidateLanguage(TTargetRun &target, int language, bool fix) {
  Select(FProject.Languages(), language);
  target.Language = language;
  target.LanguageCode = FProject.GetActiveLanguage();
  target.LanguageId = FProject.ActiveLanguageId();
  const QString encoding = target.Options.OutputEncoding(target.LanguageCode);
  FEngine.SetTargetEncoding(encoding);
  FEngine.SetLanguage(target.LanguageCode);
  FMessages.fill(QString()); // the code-page check names the target encoding
  if (!fix && Settings().Severity[kTargetCodePageConversionNeed] == vsFatal &&
      NeedsCodePageConversion(FProjectEncoding, encoding))
    Record(target, kTargetCodePageConversionNeed, {}, -1, false);

  TVnV7ProjectTarget &view = FProject.Targets().GetTarget(target.Index);
  const int rows = view.RowCount(true);
  for (int row = 0; row < rows; ++row) {
    if (OnProgress)
      OnProgress(++FPosition, FMaximum);
    else
      ++FPosition;
    if (FCancel)
      return false;
    const pugi::xml_node element = view.GetRowXml(row);
    if (VnIsRemovedRow(element) || !FProject.IsRowValidated(row))
      continue;
    ValidateRow(target, element, row, fix);
  }
  return true;
}

void TVnProjectValidation::ValidateRow(TTargetRun &target, pugi::xml_node element, int row, bool fix) {
  const QString native = VnReadQuoted(element.child("native"));
  const pugi::xml_node lang = VnFindTranslation(element, target.LanguageId);
  const QString translation = lang ? VnReadQuoted(lang) : QString();
  ++FRowsChecked;
  bool failed = false;
  if (!fix && Runs(kTranslationsConsistence) && !translation.isEmpty() &&
      !Consistent(target.Language, native, translation)) {
    Record(target, kTranslationsConsistence, element, row, false);
    failed = true;
  }

  FEngine.SetNative(native);
  FEngine.SetTranslation(translation);
  bool fixed = false;
  if (fix)
    fixed = FEngine.Fix(-1); // true only when the translation changed
  else
    FEngine.Validate();
  if (const int check = FEngine.FailedCheck(); check >= 0) {
    failed = true;
    if (fixed) {
      WriteTranslation(lang, FEngine.FixedTranslation());
      ++FFixed;
    }
    // A fault of the native text alone is one issue, however many languages
    // meet it: recorded again it would count, and cost its time, once a language.
    if (NamesLanguage(check) || target.NativeIssues.insert(qint64(row) * VnValidationRuleCount + check).second)
      Record(target, check, element, row, fixed);
  }
  if (fix || translation.isEmpty())
    return;
  if (const std::optional<QString> &status = failed ? FErrorStatus : FNoErrorStatus)
    SetStatus(row, lang, *status);
}

bool TVnProjectValidation::Consistent(int language, const QString &native, const QString &translation) {
  if (native.isEmpty())
    return true; // nothing to be consistent with
  return FFirstTranslations[std::size_t(language)].Consistent(native, translation);
}

void TVnProjectValidation::WriteTranslation(pugi::xml_node lang, const QString &text) {
  // The repaired text replaces the stored one and nothing else: unlike a
  // translation typed in, a repair leaves the translation's status as it was.
  VnAssert(bool(lang), "A repaired translation has no element to be written to.");
  VnXmlSetText(lang, QLatin1Char('"') + text + QLatin1Char('"'));
  FProject.SetModified(true);
}

void TVnProjectValidation::SetStatus(int row, pugi::xml_node lang, const QString &status) {
  // A status that is already right is not written: the project stays unmodified.
  if (VnXmlAttr(lang, "status") != status)
    FProject.SetRowValue(row, rfTransStatus, status);
}

void TVnProjectValidation::Record(const TTargetRun &target, int check, pugi::xml_node element, int row,
                                  bool fixed) {
  TVnValidationIssue issue;
  issue.Check = check;
  issue.Severity = Settings().Severity[std::size_t(check)];
  issue.Target = target.Index;
  issue.TargetName = target.Info.FileName;
  issue.Row = row;
  if (row >= 0)
    issue.RowName = VnXmlAttr(element, "name");
  if (check == kTargetCodePageConversionNeed || NamesLanguage(check))
    issue.Language = target.LanguageCode;
  issue.Message = MessageOf(check, fixed);
  issue.Fixed = fixed;
  ++FCounts[std::size_t(check)];
  if (FReportNode)
    AppendIssueEvent(FReportNode, issue, Settings().TimeFix[std::size_t(check)]);
  FIssues.push_back(std::move(issue));
}

const QString &TVnProjectValidation::MessageOf(int check, bool fixed) {
  QString &message = FMessages[std::size_t(2 * check + (fixed ? 1 : 0))];
  if (message.isEmpty())
    message = fixed ? QStringLiteral("Fixed. ") + CheckMessage(check) : FEngine.FormatIssue(check, QString(), false);
  return message;
}

void TVnProjectValidation::HandOver() {
  TVnReportSink *sink = FProject.ReportSink();
  if (!FReportNode || !sink)
    return;
  sink->AddEvents(FReportNode, TVnReportType::Validation);
  RemoveChildren(FReportNode);
  // The node goes on as the report's own: whoever reads it later sees an
  // empty validation report, not the caller's name for a list of events.
  if (FReportNode.type() == pugi::node_element)
    FReportNode.set_name("validate_report");
}

void TVnProjectValidation::BuildValidationReport(TVnReportManager &reports, pugi::xml_node reportNode) const {
  const TVnValidationSettings &settings = Settings();
  for (int check = 0; check < VnValidationRuleCount; ++check)
    reports.AddValidation(CheckName(check), check, NamesLanguage(check) || check == kTargetCodePageConversionNeed,
                          SeverityString(settings.Severity[std::size_t(check)]),
                          settings.TimeFix[std::size_t(check)]);
  if (reportNode) {
    reports.AddEvents(reportNode, TVnReportType::Validation);
    RemoveChildren(reportNode);
  }
  reports.Produce(TVnReportType::Validation, true);
}
