/*
 * Tests the filter settings file kept beside a project: its path rule, the order and text form of
 * the ten stored properties, the keeping of unrelated content in an existing file, and the
 * handling of damaged files and bad values. TFilterSnapshot flattens a TVnFilterConfig into one
 * comparable value, and PrintTo lets gtest print it on failure. SetAllAwayFromDefaults sets every
 * property off its default so that one left unapplied shows. WriteSettings builds a file by hand
 * from name and value pairs. The last test checks TVnFilterConfigUpdate, which gathers setter
 * changes into one OnChanged call.
 */
#include "ui/filter/VnFilterSettings.h"
#include "ui/grid/VnFilterConfig.h"

#include "core/VnError.h"
#include "core/VnXml.h"

#include "VnTestSupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

/// The ten persisted properties, comparable at once.
struct TFilterSnapshot {
  // Declared in the order SnapshotOf lists its values, since the aggregate initialisation there
  // fills fields by position.
  int RowFilterInt, TranslationFilterInt;
  bool ReadOnly, Commented, SameNative, Errors, Warns;
  QString Filter;
  int Column;
  bool Caps;
  // The defaulted comparison checks the fields one by one, so one wrong property fails the whole
  // snapshot.
  bool operator==(const TFilterSnapshot &) const = default;
};

TFilterSnapshot SnapshotOf(const TVnFilterConfig &c) {
  return {c.RowFilterInt(),          c.TranslationFilterInt(),
          c.ReadOnlyFilter(),        c.CommentedRowsFilter(),
          c.SameNativeFilter(),      c.ValidationErrorsFilter(),
          c.ValidationWarnsFilter(), c.Filter(),
          c.FilteringColumn(),       c.CapsFilter()};
}

// In the snapshot's own namespace, so gtest finds it by argument-dependent lookup and prints the
// fields on a mismatch.
void PrintTo(const TFilterSnapshot &s, std::ostream *os) {
  *os << "{rows " << s.RowFilterInt << ", trans " << s.TranslationFilterInt << ", ro " << s.ReadOnly
      << ", com " << s.Commented << ", same " << s.SameNative << ", err " << s.Errors << ", warn " << s.Warns
      << ", filter \"" << s.Filter.toStdString() << "\", column " << s.Column << ", caps " << s.Caps << "}";
}

/// Every property away from its default, so that a property left alone shows.
void SetAllAwayFromDefaults(TVnFilterConfig &c) {
  // 0b1010 is 10, the number expected in the saved file; 0b10101 is 21.
  c.SetRowFilterInt(0b1010);
  c.SetTranslationFilterInt(0b10101);
  c.SetReadOnlyFilter(true);
  c.SetCommentedRowsFilter(true);
  c.SetSameNativeFilter(true);
  c.SetValidationErrorsFilter(true);
  c.SetValidationWarnsFilter(true);
  // Markup characters, quotes, CR LF, a tab and a trailing blank check escaping and that
  // whitespace is kept.
  c.SetFilter(QStringLiteral("a <b> & \"c\" 'd'\r\n\tend "));
  c.SetFilteringColumn(2);
  c.SetCapsFilter(true);
}

class VnFilterSettings : public ::testing::Test {
protected:
  QString Path(const char *name) const { return FDir.filePath(QLatin1String(name)); }

  /// A settings file holding `elements` (name -> stored text) in the given order.
  QString WriteSettings(const std::vector<std::pair<std::string, std::string>> &elements,
                        const char *root = "root") {
    // The values go in unescaped, so a test can store text exactly as given, blanks around " False
    // " included.
    std::string xml = std::string("<") + root + "><TVnFilterConfig>";
    for (const auto &[name, value] : elements)
      xml += "<" + name + ">" + value + "</" + name + ">";
    xml += std::string("</TVnFilterConfig></") + root + ">";
    // Every call writes p.v7d, so each call replaces the file the previous one wrote.
    const QString path = Path("p.v7d");
    EXPECT_TRUE(VnTestWriteBytes(path, QByteArray::fromStdString(xml)));
    return path;
  }

  QTemporaryDir FDir;
};

TEST_F(VnFilterSettings, PathReplacesTheProjectsExtension) {
  // Only the file name's last suffix is replaced: "my.app.v7x" becomes "my.app.v7d", while the dot
  // in "/w.d" is a folder's and the suffix is appended.
  EXPECT_EQ(VnFilterSettingsPath(QStringLiteral("/w/p.v7p")), QStringLiteral("/w/p.v7d"));
  EXPECT_EQ(VnFilterSettingsPath(QStringLiteral("/w/my.app.v7x")), QStringLiteral("/w/my.app.v7d"));
  EXPECT_EQ(VnFilterSettingsPath(QStringLiteral("/w.d/p")), QStringLiteral("/w.d/p.v7d"));
}

TEST_F(VnFilterSettings, TheTenPropertiesRoundTripInTheirOrder) {
  TVnFilterConfig saved;
  SetAllAwayFromDefaults(saved);
  const QString path = Path("p.v7d");
  SaveFilterSettings(saved, path);

  pugi::xml_document doc;
  VnXmlLoadFile(doc, path);
  EXPECT_STREQ(doc.document_element().name(), "root");
  QStringList names;
  for (pugi::xml_node element : doc.document_element().child("TVnFilterConfig").children())
    names.append(QLatin1String(element.name()));
  EXPECT_EQ(
      names.join(QLatin1Char(' ')),
      QStringLiteral("RowFilterInt TranslationFilterInt ReadOnlyFilter CommentedRowsFilter SameNativeFilter "
                     "ValidationErrorsFilter ValidationWarnsFilter Filter FilteringColumn CapsFilter"));
  const QByteArray bytes = VnTestReadBytes(path);
  EXPECT_TRUE(bytes.contains("<RowFilterInt>10</RowFilterInt>"));
  // Booleans are written as the words True and False, not as numbers.
  EXPECT_TRUE(bytes.contains("<ReadOnlyFilter>True</ReadOnlyFilter>"));

  TVnFilterConfig loaded;
  LoadFilterSettings(loaded, path);
  EXPECT_EQ(SnapshotOf(loaded), SnapshotOf(saved));
  // And back to the defaults, "False" and 0 included.
  SaveFilterSettings(TVnFilterConfig(), path);
  LoadFilterSettings(loaded, path);
  EXPECT_EQ(SnapshotOf(loaded), SnapshotOf(TVnFilterConfig()));
}

TEST_F(VnFilterSettings, SavingKeepsTheRootAndEverythingElseOfAnExistingFile) {
  const QString path = Path("p.v7d");
  // The root, its attribute, a sibling element, a comment and an unknown "Extra" element must all
  // survive the save.
  ASSERT_TRUE(VnTestWriteBytes(
      path, "<view version=\"3\"><columns><c w=\"5\"/></columns><!-- kept -->"
            "<TVnFilterConfig><Extra>e</Extra><Filter>old</Filter></TVnFilterConfig></view>"));
  TVnFilterConfig config;
  config.SetFilter(QStringLiteral("new"));
  SaveFilterSettings(config, path);

  pugi::xml_document doc;
  VnXmlLoadFile(doc, path);
  const pugi::xml_node root = doc.document_element();
  EXPECT_STREQ(root.name(), "view");
  EXPECT_STREQ(root.attribute("version").value(), "3");
  EXPECT_STREQ(root.child("columns").child("c").attribute("w").value(), "5");
  EXPECT_TRUE(VnTestReadBytes(path).contains("<!-- kept -->"));
  const pugi::xml_node settings = root.child("TVnFilterConfig");
  EXPECT_EQ(VnXmlText(settings.child("Extra")), QStringLiteral("e"));
  EXPECT_EQ(VnXmlText(settings.child("Filter")), QStringLiteral("new"));
  // The existing Filter element is rewritten in place, while CapsFilter, absent before, is added.
  EXPECT_FALSE(settings.child("Filter").next_sibling("Filter")); // found, not added twice
  EXPECT_TRUE(settings.child("CapsFilter"));
}

TEST_F(VnFilterSettings, ADamagedFileIsReplacedOnSaveAndLeavesTheStateOnLoad) {
  const QString path = Path("p.v7d");
  ASSERT_TRUE(VnTestWriteBytes(path, "<root><TVnFilterConfig><Filter>x</Filt"));
  TVnFilterConfig config;
  SetAllAwayFromDefaults(config);
  const TFilterSnapshot before = SnapshotOf(config);
  // A truncated file throws and applies nothing, so no partial state is left behind.
  EXPECT_THROW(LoadFilterSettings(config, path), EVnError);
  EXPECT_EQ(SnapshotOf(config), before);

  // Saving over the damaged file replaces it with one that loads back the same state.
  SaveFilterSettings(config, path);
  TVnFilterConfig loaded;
  LoadFilterSettings(loaded, path);
  EXPECT_EQ(SnapshotOf(loaded), before);
}

TEST_F(VnFilterSettings, AValueThePropertyCannotHoldLeavesItAndTheOthersApply) {
  // Good values all differ from the state before loading, so each shows.
  const std::vector<std::pair<std::string, std::string>> good = {{"RowFilterInt", "5"},
                                                                 {"TranslationFilterInt", "17"},
                                                                 {"ReadOnlyFilter", "False"},
                                                                 {"CommentedRowsFilter", "False"},
                                                                 {"SameNativeFilter", "false"},
                                                                 {"ValidationErrorsFilter", "False"},
                                                                 {"ValidationWarnsFilter", "False"},
                                                                 {"Filter", "abc"},
                                                                 {"FilteringColumn", "0"},
                                                                 {"CapsFilter", " False "}};
  // Lowercase "false" and the padded " False " both count as False, so case and surrounding blanks
  // are tolerated.
  const TFilterSnapshot goodState{5, 17, false, false, false, false, false, QStringLiteral("abc"), 0, false};
  using TKeep = void (*)(TFilterSnapshot & expected, const TFilterSnapshot &before);
  const struct {
    const char *Element, *Value;
    TKeep Keep; // the property that stays as it was
  } cases[] = {
      {"RowFilterInt", "16",
       [](auto &e, const auto &b) { e.RowFilterInt = b.RowFilterInt; }}, // beyond 4 flags
      {"RowFilterInt", "-1", [](auto &e, const auto &b) { e.RowFilterInt = b.RowFilterInt; }},
      {"RowFilterInt", "abc", [](auto &e, const auto &b) { e.RowFilterInt = b.RowFilterInt; }},
      {"TranslationFilterInt", "32",
       [](auto &e, const auto &b) { e.TranslationFilterInt = b.TranslationFilterInt; }},
      {"TranslationFilterInt", "4.5",
       [](auto &e, const auto &b) { e.TranslationFilterInt = b.TranslationFilterInt; }},
      {"FilteringColumn", "3", [](auto &e, const auto &b) { e.Column = b.Column; }},
      {"FilteringColumn", "-1", [](auto &e, const auto &b) { e.Column = b.Column; }},
      {"FilteringColumn", "", [](auto &e, const auto &b) { e.Column = b.Column; }},
      {"ReadOnlyFilter", "yes", [](auto &e, const auto &b) { e.ReadOnly = b.ReadOnly; }},
      {"CapsFilter", "0", [](auto &e, const auto &b) { e.Caps = b.Caps; }},
      {"SameNativeFilter", "", [](auto &e, const auto &b) { e.SameNative = b.SameNative; }},
  };
  for (const auto &c : cases) {
    auto elements = good;
    for (auto &[name, value] : elements)
      if (name == c.Element)
        value = c.Value;
    TVnFilterConfig config;
    SetAllAwayFromDefaults(config);
    TFilterSnapshot expected = goodState;
    c.Keep(expected, SnapshotOf(config));
    int refreshes = 0;
    config.OnChanged = [&] { ++refreshes; };
    LoadFilterSettings(config, WriteSettings(elements));
    EXPECT_EQ(SnapshotOf(config), expected) << c.Element << " = \"" << c.Value << "\"";
    // The whole load is one update, so a rejected value neither adds a refresh nor stops the
    // single one.
    EXPECT_EQ(refreshes, 1) << c.Element << ": the grid refreshes once, not per property";
  }
  // Another root name is no fault: every value applies.
  TVnFilterConfig config;
  SetAllAwayFromDefaults(config);
  // Only the TVnFilterConfig element is looked for; the root's name does not matter.
  LoadFilterSettings(config, WriteSettings(good, "view"));
  EXPECT_EQ(SnapshotOf(config), goodState);
}

TEST_F(VnFilterSettings, MissingElementsLeaveTheirPropertiesUnchanged) {
  TVnFilterConfig config;
  SetAllAwayFromDefaults(config);
  TFilterSnapshot expected = SnapshotOf(config);
  LoadFilterSettings(config, WriteSettings({{"Filter", "only this"}, {"ReadOnlyFilter", "False"}}));
  expected.Filter = QStringLiteral("only this");
  expected.ReadOnly = false;
  EXPECT_EQ(SnapshotOf(config), expected);

  int refreshes = 0;
  config.OnChanged = [&] { ++refreshes; };
  // An empty group changes nothing, so OnChanged does not run.
  LoadFilterSettings(config, WriteSettings({}));
  EXPECT_EQ(refreshes, 0); // nothing was read: the grid need not refresh
}

TEST(VnFilterConfigUpdate, NestedUpdatesRefreshOnceAtTheEndAndOnlyAfterAChange) {
  TVnFilterConfig config;
  int refreshes = 0;
  config.OnChanged = [&] { ++refreshes; };
  {
    // Updates nest: only the outermost one, on ending, runs OnChanged, and only if a setter ran
    // within it.
    const TVnFilterConfigUpdate outer(config);
    {
      const TVnFilterConfigUpdate inner(config);
      config.SetCapsFilter(true);
      config.SetRowFilterInt(3);
    }
    EXPECT_EQ(refreshes, 0);
    config.SetFilter(QStringLiteral("x"));
  }
  EXPECT_EQ(refreshes, 1);
  { const TVnFilterConfigUpdate idle(config); }
  EXPECT_EQ(refreshes, 1);
  config.SetCapsFilter(false);
  EXPECT_EQ(refreshes, 2); // outside an update every setter refreshes again
}

} // namespace
