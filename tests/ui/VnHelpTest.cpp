#include "ui/shell/VnHelp.h"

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
  EXPECT_EQ(VnHelpPageOf(-1), QStringLiteral("index.html"));
}

} // namespace
