#pragma once

// Turning a report file into HTML with one of the report styles. The styles
// are XSLT 1.0 files the program ships; the processor they run in reads no
// file but the report and the style's own modules, loads nothing from the
// network, substitutes no external entity and writes nothing.

#include <QByteArray>
#include <QList>
#include <QString>

#include <utility>

/// The name of the style parameter that, set to "1", leaves a report's details
/// out of the rendering, so that the summary of a large report stays cheap.
inline constexpr char VnSummaryOnlyParameter[] = "summary-only";

/// Transforms the report XML file `reportFile` with the XSLT template `templateFile`
/// and returns the result as text (UTF-8 decoded). The template's html/head/base
/// "href", when it has one, has its first "%s" replaced by `mediaFolder`, percent-encoded
/// as an address's path (slashes kept): as text, never as a format string. `parameters` are passed to the style as string
/// parameters (names and values, taken literally).
///
/// Raises EVnError "Required report template not found: %1" (the full path) when
/// the template is missing, and "MS XML parser found error at position %1, %2: %3%4"
/// (line, position, reason, and the source text on a line of its own when known)
/// when the template or the report does not parse, the report's root element is
/// not "TVnReport", or the transform fails. The transform fails on every message
/// the processor reports, a refused read or write and an xsl:message included.
/// Neither file may hold a document type declaration, and a report of more than
/// 256 MB is refused unread. A failure to read either file raises the house file
/// error. Safe to call from several threads at once.
QString VnRenderReport(const QString &reportFile, const QString &templateFile, const QString &mediaFolder,
                       const QList<std::pair<QByteArray, QByteArray>> &parameters = {});

/// The template a report type renders with: "report2html.xsl", with the prefix
/// "stat_" for type 4 (statistics) and "validate_" for type 3 (validation), in
/// `reportsFolder`.
QString VnReportTemplate(const QString &reportsFolder, int type);
