/*
 * Checks that each help context number and help keyword resolves to an HTML page shipped under
 * help/ in the shared application folder, and pins a few of those mappings, including the
 * fall-back to index.html for anything unknown.
 */
#include "ui/help/VnHelp.h"

#include "core/VnFolders.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

TEST(VnHelp, EveryHelpContextHasItsBundledPage) {
  QList<int> contexts = VnHelpContexts();
  contexts.append(0); // the contents
  for (const int context : contexts)
    EXPECT_TRUE(QFileInfo::exists(SharedApplicationFolder() + QStringLiteral("help/") + VnHelpPageOf(context)))
        << context;
  EXPECT_EQ(VnHelpPageOf(hcGridColours), QStringLiteral("colours.html"));
  // A context with no page of its own, such as -1, lands on the index page.
  EXPECT_EQ(VnHelpPageOf(-1), QStringLiteral("index.html"));
}

TEST(VnHelp, EveryHelpKeywordHasItsBundledPage) {
  for (const QString &keyword : VnHelpKeywords())
    EXPECT_TRUE(QFileInfo::exists(SharedApplicationFolder() + QStringLiteral("help/") + VnHelpPageOfKeyword(keyword)))
        << keyword.toStdString();
  EXPECT_EQ(VnHelpPageOfKeyword(QStringLiteral("VnFilterConfigForm.htm")), QStringLiteral("filters.html"));
  EXPECT_EQ(VnHelpPageOfKeyword(QStringLiteral("VnFindTextForm.htm")), QStringLiteral("find-replace.html"));
  EXPECT_EQ(VnHelpPageOf(2028), QStringLiteral("find-replace.html")); // "String not found!"
  // An unknown keyword falls back to the index page the same way an unknown context does.
  EXPECT_EQ(VnHelpPageOfKeyword(QStringLiteral("nothing.htm")), QStringLiteral("index.html"));
}

} // namespace
