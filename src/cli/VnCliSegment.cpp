// vantria segment: a text split by the rules of a segmentation rules file, as
// the segmented page of the window splits the focused row's native text.

#include "cli/VnCliMain.h"
#include "cli/VnCliProject.h"

#include "tools/VnSegmentation.h"

#include "core/VnSafeFile.h"

#include <QJsonArray>
#include <QTextStream>

namespace {

const char *const kSegmentUsage = "segment --rules FILE.segrules (TEXT | --file F) [--json]";

// Imports a rules file into a configuration object built over a local XML document. Each rule is
// then copied into a plain list, which outlives holder and rules when the function returns.
QList<TVnSegmentRule> SegmentRulesOf(const QString &fileName) {
  pugi::xml_document holder;
  TVnConfigSegmentRules rules(holder);
  rules.ImportRules(fileName);
  QList<TVnSegmentRule> list;
  for (int i = 0; i < rules.RuleCount(); ++i)
    list.append(rules.GetRule(i));
  return list;
}

} // namespace

int VnCliSegment(const QStringList &args, QTextStream &out) {
  const TVnCliArgs parsed(args, {QStringLiteral("--json")}, {QStringLiteral("--rules"), QStringLiteral("--file")});
  // --rules is required in both forms, and its absence is reported together with the usage line.
  if (!parsed.HasValue(QStringLiteral("--rules")))
    throw EVnUsage(QStringLiteral("Give the rules: --rules FILE.segrules.\nUsage: vantria %1").arg(QLatin1String(kSegmentUsage)));
  const bool fromFile = parsed.HasValue(QStringLiteral("--file"));
  // With --file, no positional text is asked for; without it, the one positional is the text to
  // split.
  const QStringList &positional = parsed.Expect(fromFile ? 0 : 1, kSegmentUsage);
  // The file's bytes are decoded as UTF-8.
  const QString text = fromFile ? QString::fromUtf8(VnReadFile(parsed.Value(QStringLiteral("--file"))))
                                : positional.first();
  const TVnSegmentation segmented = VnParseSegments(text, QString(), SegmentRulesOf(parsed.Value(QStringLiteral("--rules"))));
  if (parsed.Has(QStringLiteral("--json"))) {
    QJsonArray segments;
    // Only each segment's native text is output, in the order the parser returned the segments.
    for (const TVnSegment &segment : segmented.Segments)
      segments.append(segment.Native);
    VnCliWriteJson(out, QJsonObject{{QStringLiteral("segments"), segments}});
  } else {
    for (const TVnSegment &segment : segmented.Segments)
      out << VnCliLineField(segment.Native) << "\n";
  }
  return ecSuccess;
}
