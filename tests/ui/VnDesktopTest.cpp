/*
 * Tests desktop files and VnFitPaneSize. A desktop file is a desktop_configuration XML document
 * holding pane sizes, shown columns, the filter, the sort, the window geometry and the log's
 * visibility, and TVnDesktopCommands saves and loads it. The VnDesktopWindow fixture shows a
 * TMainForm over a three-row project and finds its splitters by orientation and first widget. The
 * main splitter holds the tree and the grid splitter, and the log splitter puts the main splitter
 * above the log. A file that is not a desktop must change nothing and report an error naming the
 * file. A stored size that cannot be used keeps the current pane size, and one that is too large
 * is cut to fit the window.
 */
#include "VnUiFixture.h"

#include "ui/commands/VnCommandCatalogue.h"
#include "ui/filter/VnFilterBar.h"
#include "ui/grid/VnGridModel.h"
#include "ui/grid/VnGridVST.h"
#include "ui/shell/VnDesktopCommands.h"
#include "ui/shell/VnDesktopFile.h"
#include "ui/shell/VnMainForm.h"
#include "ui/tree/VnTargetsVST.h"

#include "core/VnXml.h"
#include "core/VnXmlWriter.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QSplitter>
#include <QTextBrowser>

#include <stdexcept>

namespace {

// Gives each test a shown main window with a project open.
class VnDesktopWindow : public VnUiTest {
protected:
  void SetUp() override {
    FWindow = std::make_unique<TMainForm>(Start());
    FWindow->resize(1000, 700);
    FWindow->show();
    ASSERT_TRUE(FData->OpenProject(WriteRows(QStringLiteral("p.v7p"),
                                             "<row name=\"r0\"><native>&quot;b&quot;</native></row>"
                                             "<row name=\"r1\"><native>&quot;c&quot;</native></row>"
                                             "<row name=\"r2\"><native>&quot;a&quot;</native></row>")));
    // Lets layout and deferred updates finish before the tests read or set sizes.
    QApplication::processEvents();
    // The desktop commands live as a child of the window and are found by type.
    FDesktop = FWindow->findChild<TVnDesktopCommands *>();
    ASSERT_NE(FDesktop, nullptr);
  }
  void TearDown() override { FWindow.reset(); }

  // Throws rather than return a wrong splitter when no child matches.
  QSplitter &Splitter(int orientation, QWidget *first) const {
    for (QSplitter *splitter : FWindow->findChildren<QSplitter *>())
      if (splitter->orientation() == orientation && splitter->widget(0) == first)
        return *splitter;
    throw std::logic_error("no such splitter");
  }
  QSplitter &MainSplitter() const { return Splitter(Qt::Horizontal, FWindow->Tree()); }
  // The log splitter is the vertical one whose first pane is the whole main splitter.
  QSplitter &LogSplitter() const { return Splitter(Qt::Vertical, &MainSplitter()); }
  QSplitter &GridSplitter() const { return *qobject_cast<QSplitter *>(MainSplitter().widget(1)); }
  QAction *Command(const char *name) const { return FData->Commands().Action(QLatin1String(name)); }
  TVnGridModel &Model() const { return FWindow->Grid()->Model(); }

  // Every call writes d.vndesktop again, replacing the previous body.
  QString WriteDesktop(const QByteArray &body) {
    const QString path = Path(QStringLiteral("d.vndesktop"));
    EXPECT_TRUE(VnTestWriteBytes(path, body));
    return path;
  }

  std::unique_ptr<TMainForm> FWindow;
  TVnDesktopCommands *FDesktop = nullptr;
};

TEST_F(VnDesktopWindow, ADesktopBringsBackPanesColumnsFilterSortAndWindow) {
  MainSplitter().setSizes({300, 600});
  GridSplitter().setSizes({350, 200});
  LogSplitter().setSizes({500, 120});
  FWindow->Grid()->SetColumnShown(rfName, false);
  Model().FilterConfig().SetFilteringColumn(2);
  Model().FilterConfig().SetFilter(QStringLiteral("xy"));
  Model().SetSortColumn(rfNative, Qt::DescendingOrder);
  // Targets is the main splitter's first pane (300) and Bottom is the log pane (120).
  const TVnPaneSizes saved = FDesktop->Panes().Sizes();
  EXPECT_EQ(saved.Targets, 300);
  EXPECT_EQ(saved.Bottom, 120);

  const QString path = Path(QStringLiteral("mine"));
  FDialogs.Answer({path});
  // The name is answered without an extension, and the saved file gets .vndesktop appended.
  Command("aViewSaveDesktop")->trigger();
  pugi::xml_document doc;
  VnXmlLoadFile(doc, path + QStringLiteral(".vndesktop"));
  const pugi::xml_node root = doc.child("desktop_configuration");
  ASSERT_TRUE(root);
  for (const char *element : {"environment", "grid", "splitters", "filter_state", "sort_grid"})
    EXPECT_TRUE(root.child(element)) << element;
  EXPECT_EQ(VnXmlAttr(root.child("splitters").child("Targets"), "width"), QStringLiteral("300"));
  EXPECT_EQ(VnXmlAttr(root.child("filter_state"), "filter_string"), QStringLiteral("xy"));
  // A descending sort is stored as 1.
  EXPECT_EQ(VnXmlAttr(root.child("sort_grid"), "sort_direction"), QStringLiteral("1"));

  // Everything changes; the desktop brings it back.
  MainSplitter().setSizes({200, 700});
  GridSplitter().setSizes({450, 100});
  LogSplitter().setSizes({560, 60});
  FWindow->Grid()->SetColumnShown(rfName, true);
  Model().FilterConfig().SetFilteringColumn(1);
  Model().FilterConfig().SetFilter(QString());
  Model().SetSortColumn(-1, Qt::AscendingOrder);
  FDialogs.Answer({path + QStringLiteral(".vndesktop")});
  Command("aViewLoadDesktop")->trigger();
  EXPECT_TRUE(FMessages.Shown().isEmpty());
  EXPECT_EQ(FDesktop->Panes().Sizes(), saved);
  EXPECT_FALSE(FWindow->Grid()->ColumnShown(rfName));
  // The column command's check mark follows the hidden name column.
  EXPECT_FALSE(Command("aViewContextColumn")->isChecked());
  EXPECT_EQ(Model().FilterConfig().FilteringColumn(), 2);
  EXPECT_EQ(Model().FilterConfig().Filter(), QStringLiteral("xy"));
  EXPECT_EQ(FWindow->FilterBar()->FilterBox()->text(), QStringLiteral("xy"));
  // Filtering column 2 is shown as the translation filter command being checked.
  EXPECT_TRUE(Command("aViewFilterTranslation")->isChecked());
  EXPECT_EQ(Model().SortColumn(), rfNative);
  EXPECT_EQ(Model().SortOrder(), Qt::DescendingOrder);
  EXPECT_EQ(FWindow->Grid()->header()->sortIndicatorSection(), rfNative);
}

TEST_F(VnDesktopWindow, TheWindowStateComesFromTheDesktopsEnvironment) {
  const QString path =
      WriteDesktop("<desktop_configuration><environment left=\"10\" top=\"20\" width=\"900\" "
                   "height=\"650\" windowstate=\"0\"><log_window>False</log_window></environment>"
                   "</desktop_configuration>");
  FDesktop->LoadDesktop(path);
  // Lets the resize from the desktop's environment take effect before the size is read.
  QApplication::processEvents();
  EXPECT_EQ(FWindow->size(), QSize(900, 650));
  EXPECT_FALSE(Command("aViewLog")->isChecked());
  EXPECT_FALSE(FWindow->findChild<QTextBrowser *>(QStringLiteral("Log"))->isVisible());
}

TEST_F(VnDesktopWindow, AFileThatIsNoDesktopChangesNothingAndSaysSo) {
  MainSplitter().setSizes({300, 600});
  Model().FilterConfig().SetFilter(QStringLiteral("keep"));
  const TVnPaneSizes before = FDesktop->Panes().Sizes();
  // The configuration is serialised beforehand, because the third case carries an environment that
  // must not be applied in part.
  const QByteArray environment = VnXmlSerialize(FConfig->Document());
  const QByteArray cases[] = {
      "this is not XML",
      "<desktop_configuration><splitters>",
      "<options><environment width=\"400\"/><splitters><Targets width=\"50\"/></splitters></options>",
  };
  for (const QByteArray &body : cases) {
    const int shown = FMessages.Shown().size();
    FDesktop->LoadDesktop(WriteDesktop(body));
    // Each case must add exactly one error message.
    ASSERT_EQ(FMessages.Shown().size(), shown + 1) << body.constData();
    EXPECT_EQ(FMessages.Shown().last().Type, TVnMsgType::Error);
    EXPECT_TRUE(FMessages.Shown().last().Text.contains(QStringLiteral("d.vndesktop"))) << body.constData();
    EXPECT_EQ(FDesktop->Panes().Sizes(), before) << body.constData();
    EXPECT_EQ(Model().FilterConfig().Filter(), QStringLiteral("keep"));
    EXPECT_EQ(VnXmlSerialize(FConfig->Document()), environment) << body.constData();
  }
}

TEST_F(VnDesktopWindow, UnusablePaneSizesKeepThePaneAndLargeOnesStayInTheWindow) {
  MainSplitter().setSizes({300, 600});
  LogSplitter().setSizes({500, 120});
  // The space both panes of the main splitter share: the splitter's width minus its handle.
  const int room = MainSplitter().width() - MainSplitter().handleWidth();
  const struct {
    const char *Splitters;
    int Targets, Log;
  } cases[] = {
      {"", 300, 120},
      {"<Targets/><pBottom/>", 300, 120},
      {"<Targets width=\"wide\"/><pBottom height=\"\"/>", 300, 120},
      {"<Targets width=\"0\"/><pBottom height=\"-5\"/>", 300, 120},
      {"<Targets width=\"99999999999\"/>", 300, 120}, // beyond any number of pixels
      {"<Targets width=\"250\"/><pBottom height=\"90\"/>", 250, 90},
  };
  // Missing, empty, non-numeric, zero, negative and overflowing values all keep the current size;
  // only 250 and 90 are applied.
  for (const auto &c : cases) {
    // Resetting before each case makes a kept size equal the reset one.
    MainSplitter().setSizes({300, 600});
    LogSplitter().setSizes({500, 120});
    FDesktop->LoadDesktop(WriteDesktop(QByteArray("<desktop_configuration><splitters>") + c.Splitters +
                                       "</splitters></desktop_configuration>"));
    EXPECT_EQ(MainSplitter().sizes()[0], c.Targets) << c.Splitters;
    EXPECT_EQ(LogSplitter().sizes()[1], c.Log) << c.Splitters;
  }
  // A size larger than the window leaves room for the panes beside it.
  FDesktop->LoadDesktop(
      WriteDesktop("<desktop_configuration><splitters><Targets width=\"5000\"/>"
                   "<pBottom height=\"5000\"/><pExt height=\"5000\"/><TntPanel6 height=\"5000\"/>"
                   "</splitters></desktop_configuration>"));
  // Sizes of 5000 are cut so that every neighbouring pane keeps some room, and no message is
  // shown.
  EXPECT_LT(MainSplitter().sizes()[0], room);
  EXPECT_GT(MainSplitter().sizes()[1], 0);
  EXPECT_GT(LogSplitter().sizes()[0], 0);
  EXPECT_GT(GridSplitter().sizes()[0], 0);
  EXPECT_GT(GridSplitter().sizes()[1], 0);
  EXPECT_TRUE(FMessages.Shown().isEmpty());
  // The editors' height alone: the grid takes the rest rather than keeping a height that no longer fits.
  LogSplitter().setSizes({500, 120});
  GridSplitter().setSizes({300, 150});
  // The grid splitter's total stays fixed, so a stored editor height of 200 leaves the grid this
  // total minus 200.
  const int gridRoom = GridSplitter().sizes()[0] + GridSplitter().sizes()[1];
  // pExt's bad height is ignored, and TntPanel6's 200 alone is applied.
  FDesktop->LoadDesktop(WriteDesktop("<desktop_configuration><splitters><pExt height=\"abc\"/>"
                                     "<TntPanel6 height=\"200\"/></splitters></desktop_configuration>"));
  EXPECT_EQ(GridSplitter().sizes(), QList<int>({gridRoom - 200, 200}));
}

TEST_F(VnDesktopWindow, TheLogWindowGetsBackItsHeight) {
  Command("aViewLog")->setChecked(true);
  LogSplitter().setSizes({480, 140});
  // Hiding the log turns off the LogWindow setting but keeps 140 as its size.
  Command("aViewLog")->trigger(); // hide
  EXPECT_FALSE(LogSplitter().widget(1)->isVisible());
  EXPECT_FALSE(FConfig->Environment().GetBool(TVnConfigBoolKey::LogWindow));
  EXPECT_EQ(FDesktop->Panes().Sizes().Bottom, 140); // a desktop saved now keeps it
  Command("aViewLog")->trigger();                   // show
  EXPECT_TRUE(LogSplitter().widget(1)->isVisible());
  // Showing the log again restores the height it had before it was hidden.
  EXPECT_EQ(LogSplitter().sizes()[1], 140);
  EXPECT_TRUE(FConfig->Environment().GetBool(TVnConfigBoolKey::LogWindow));
}

TEST(VnDesktopFile, FitPaneSize) {
  const struct {
    std::optional<int> Stored;
    int Current, Limit, Expected;
  } cases[] = {
      {std::nullopt, 120, 500, 120}, {0, 120, 500, 120},   {-3, 120, 500, 120},
      {200, 120, 500, 200},          {900, 120, 500, 500}, {50, 120, -10, 1},
  };
  for (const auto &c : cases)
    EXPECT_EQ(VnFitPaneSize(c.Stored, c.Current, c.Limit), c.Expected) << c.Stored.value_or(-999);
}

} // namespace
