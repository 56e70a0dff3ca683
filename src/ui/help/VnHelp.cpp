/*
 * Maps numeric help contexts and form keywords to pages in the help folder and shows a page in a
 * modal dialog. Both lookups scan their table in order, return the first match and fall back to
 * "index.html". VnHelpContexts and VnHelpKeywords list the table keys.
 */
#include "ui/help/VnHelp.h"

#include "core/VnFolders.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Several contexts may share one page. A context listed twice would only ever reach its first
// page.
const struct {
  int Context;
  const char *Page;
} kPages[] = {
    {1100, "options.html"},
    {1200, "templates.html"},
    {1300, "assisted-translation.html"},
    {2001, "project-missing.html"},
    {2009, "assisted-translation.html"},
    {2010, "assisted-translation.html"},
    {2014, "old-projects.html"},
    {2020, "removed-rows.html"},
    {2023, "cannot-open.html"},
    {2024, "excludes.html"},
    {2026, "fatal-issues.html"},
    {2027, "fatal-issues.html"},
    {2028, "find-replace.html"},
    {hcGridColours, "colours.html"},
};

const struct {
  const char *Keyword;
  const char *Page;
} kKeywordPages[] = {
    {"VnExcludeManagerForm.htm", "excludes.html"},
    {"VnFilterConfigForm.htm", "filters.html"},
    {"VnFindTextForm.htm", "find-replace.html"},
    {"VnInputWorkLogForm.htm", "project-history.html"},
    {"VnProjectInfoForm.htm", "project-history.html"},
    {"VnPseudoLangForm.htm", "pseudo-translation.html"},
    {"VnSegmentationRulesForm.htm", "segmentation.html"},
    {"VnStatisticExpertForm.htm", "statistics.html"},
};

// exec() blocks until the dialog closes. The dialog lives on the stack, and the browser, buttons
// and layout are its children, so all are freed on return.
void ShowHelpPage(const QString &page, QWidget *parent) {
  QDialog viewer(parent);
  viewer.setWindowTitle(QStringLiteral("vantriadesk Help"));
  viewer.resize(720, 560);
  auto *browser = new QTextBrowser(&viewer);
  browser->setOpenExternalLinks(true);
  // The search path lets the bare page name given to setSource resolve inside the help folder.
  // External links open outside the dialog.
  browser->setSearchPaths({SharedApplicationFolder() + QStringLiteral("help")});
  browser->setSource(QUrl(page));
  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, &viewer);
  // The Close button emits rejected, which closes the dialog through reject().
  QObject::connect(buttons, &QDialogButtonBox::rejected, &viewer, &QDialog::reject);
  auto *layout = new QVBoxLayout(&viewer);
  layout->addWidget(browser);
  layout->addWidget(buttons);
  viewer.exec();
}

} // namespace

QList<int> VnHelpContexts() {
  QList<int> contexts;
  for (const auto &page : kPages)
    contexts.append(page.Context);
  return contexts;
}

QString VnHelpPageOf(int context) {
  for (const auto &page : kPages)
    if (page.Context == context)
      return QLatin1String(page.Page);
  return QStringLiteral("index.html");
}

void VnShowHelp(int context, QWidget *parent) { ShowHelpPage(VnHelpPageOf(context), parent); }

QStringList VnHelpKeywords() {
  QStringList keywords;
  for (const auto &page : kKeywordPages)
    keywords.append(QLatin1String(page.Keyword));
  return keywords;
}

// Keywords match regardless of case, so "vnfindtextform.htm" also finds "find-replace.html".
QString VnHelpPageOfKeyword(const QString &keyword) {
  for (const auto &page : kKeywordPages)
    if (keyword.compare(QLatin1String(page.Keyword), Qt::CaseInsensitive) == 0)
      return QLatin1String(page.Page);
  return QStringLiteral("index.html");
}

void VnShowHelpKeyword(const QString &keyword, QWidget *parent) { ShowHelpPage(VnHelpPageOfKeyword(keyword), parent); }
