// The PO scanner driven as the program drives a scanner: loaded and created
// through the class registry, scanning and building on a worker thread while
// the main thread polls its status and may abort it.

#include "com/VnComLoader.h"
#include "com/VnComText.h"
#include "com/VnPluginRules.h"

#include "project/VnOptionsXml.h"

#include "core/VnXml.h"

#include "VnPoTestSupport.h"

#include "vantria/IGeneralScanner.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>

namespace {

// The class identifier that the program id "PoScanner.Scanner" must resolve to once the plugin is
// registered; SetUp stops the test if the registry maps the id anywhere else.
constexpr CLSID kPoScannerClass = VnGuid("{935D248E-3601-4CF3-8CD9-6D5A92A46752}");

// Gtest builds a new fixture for each test, so each test gets its own temporary directory for
// catalogs and its own scanner object. Status, abort and result state therefore never carry over
// from one test to the next.
class VnPoScannerPlugin : public ::testing::Test {
protected:
  // Registration has to come before the program id lookup, and the id is checked against
  // kPoScannerClass before an instance is made. A wrong registration therefore fails here rather
  // than as a null scanner later in a test.
  void SetUp() override {
    ASSERT_TRUE(FDir.isValid());
    VnRegisterServer(QStringLiteral(VN_PO_SCANNER_PLUGIN));
    CLSID clsid{};
    ASSERT_EQ(VnCLSIDFromProgID(QStringLiteral("PoScanner.Scanner"), &clsid), S_OK);
    ASSERT_TRUE(clsid == kPoScannerClass);
    void *object = nullptr;
    VnCreateInstance(clsid, IID_IGeneralScanner, &object);
    FScanner = TVnComPtr<IGeneralScanner>::Attach(static_cast<IGeneralScanner *>(object));
  }

  // Writes the bytes into the temporary directory and returns the full path, which tests then use
  // as the target's file name. A failed open is only a nonfatal expectation, so the path is still
  // returned and the scan reports the missing file.
  QString Write(const QString &name, const QByteArray &bytes) {
    const QString path = FDir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }

  // The options of a target whose file is `file`, translated into `languages`.
  static QString Options(const QString &file, const QStringList &languages) {
    // Each code becomes one language entry with UTF-8 output: {"de", "fr"} gives two entries. An
    // empty list leaves output_language_list empty, which is how the missing-file case below is
    // built.
    QString list;
    for (const QString &code : languages)
      list += QStringLiteral("<language><code>%1</code><encoding>UTF-8</encoding></language>").arg(code);
    // The path is XML-escaped before it goes into the text, so characters such as & or < in a
    // temporary path cannot break the options. The native language is always "en".
    return QStringLiteral("<options><filename>%1</filename><encodings><native_encoding><code>en</code>"
                          "</native_encoding><output_language_list>%2</output_language_list></encodings></options>")
        .arg(QString::fromStdString(VnXmlEscapeText(file)), list);
  }

  // What one Scan or Build call returned: the HRESULT, the log text, the result text, the result
  // variant's type, and its integer only when that type is VT_I4 (0 otherwise).
  struct TCall {
    HRESULT Result;
    QString Log;
    QString Text;
    VARTYPE Kind;
    int Number;
  };

  // The request travels as a BSTR variant with 0 as the second argument, and both output variants
  // are read back as text. Number is filled only for VT_I4, which is how an aborted scan's -1
  // reaches the tests.
  TCall Scan(const QString &request) {
    TVnVariant options, log, result;
    options.Get()->vt = VT_BSTR;
    options.Get()->bstrVal = VnMakeBstr(request).Detach();
    const HRESULT hr = FScanner->Scan(options.Get(), 0, log.Get(), result.Get());
    return {hr, VnVariantText(*log.Get()), VnVariantText(*result.Get()), result.Get()->vt,
            result.Get()->vt == VT_I4 ? int(result.Get()->lVal) : 0};
  }

  // The languages go as their own BSTR, such as "de;fr;". Build's result variant is stored in Log
  // because the tests read it as the event report, and Text stays empty.
  TCall Build(const QString &request, const QString &languages) {
    TVnVariant options, result;
    options.Get()->vt = VT_BSTR;
    options.Get()->bstrVal = VnMakeBstr(request).Detach();
    const TVnBstr codes = VnMakeBstr(languages);
    const HRESULT hr = FScanner->Build(options.Get(), 0, codes.Get(), result.Get());
    return {hr, VnVariantText(*result.Get()), {}, result.Get()->vt, 0};
  }

  // Parses the status XML and returns its percentage element, or -1 when that element is missing
  // or is not an integer. The tests read 0 as not yet started and 100 as finished.
  int Percentage() {
    TVnVariant status;
    EXPECT_EQ(FScanner->GetStatus(status.Get()), S_OK);
    pugi::xml_document doc;
    VnXmlLoad(doc, VnVariantText(*status.Get()).toUtf8(), QStringLiteral("status"));
    return VnXmlParseInt(VnXmlText(doc.document_element().child("percentage"))).value_or(-1);
  }

  // The events of a report: "type: general description" each.
  static QStringList Events(const QString &report) {
    // Events keep the order of the report, for example "Info: Scanned \"/tmp/x/de.po\": 2 entries,
    // 2 rows." for a successful scan.
    pugi::xml_document doc;
    VnXmlLoad(doc, report.toUtf8(), QStringLiteral("report"));
    QStringList events;
    for (pugi::xml_node event : doc.document_element().children("event"))
      events << VnXmlText(event.child("type")) + QStringLiteral(": ") + VnXmlText(event.child("general_description"));
    return events;
  }

  // A catalog of `entries` translated German entries.
  static QByteArray LargeCatalog(int entries) {
    // The header entry (empty msgid) declares German and UTF-8. Each loop pass adds one entry with
    // its own reference, msgid and msgstr, so 60000 entries give 60000 rows. That is enough to
    // abort the scan midway and to push the result into a file.
    std::string text = "msgid \"\"\nmsgstr \"Language: de\\nContent-Type: text/plain; charset=UTF-8\\n\"\n";
    for (int i = 0; i < entries; ++i) {
      const std::string n = std::to_string(i);
      text += "\n#: src/file" + n + ".c:" + n + "\nmsgid \"Message number " + n + " of the catalog\"\nmsgstr \"Meldung " +
              n + "\"\n";
    }
    return QByteArray::fromStdString(text);
  }

  // QTemporaryDir removes itself and its contents when the fixture is destroyed, so catalogs and
  // built outputs do not outlive the test.
  QTemporaryDir FDir;
  TVnComPtr<IGeneralScanner> FScanner;
};

// Checks the plugin's self-description, that its file version marks it as using UTF-16, that the
// reserved methods answer E_NOTIMPL, and that null arguments give E_POINTER. It also checks that a
// scanner that has not scanned yet reports 0 percent.
TEST_F(VnPoScannerPlugin, DescribesItselfAndAnswersTheContract) {
  TVnVariant info;
  ASSERT_EQ(FScanner->GetInfo(info.Get()), S_OK);
  pugi::xml_document doc;
  VnXmlLoad(doc, VnVariantText(*info.Get()).toUtf8(), QStringLiteral("info"));
  const pugi::xml_node root = doc.document_element();
  EXPECT_EQ(VnXmlText(root.child("name")), QStringLiteral("PO Scanner"));
  EXPECT_TRUE(VnXmlText(root.child("supported_file_extensions")).contains(QStringLiteral("*.po")));
  EXPECT_FALSE(VnXmlText(root.child("short_description")).isEmpty());
  EXPECT_TRUE(VnPluginUsesUtf16(VnGetFileVersion(QStringLiteral(VN_PO_SCANNER_PLUGIN))));
  EXPECT_EQ(FScanner->Reserved7(), E_NOTIMPL);
  EXPECT_EQ(FScanner->Reserved8(), E_NOTIMPL);
  EXPECT_EQ(FScanner->Scan(nullptr, 0, nullptr, nullptr), E_POINTER);
  EXPECT_EQ(Percentage(), 0);
}

TEST_F(VnPoScannerPlugin, ScansACatalogIntoRows) {
  // A header entry, one entry with an extracted comment ("#."), and one untranslated entry. The
  // header is not counted, so the log below reports 2 entries and 2 rows.
  const QString file = Write(QStringLiteral("de.po"), "msgid \"\"\nmsgstr \"Language: de\\n\"\n\n"
                                                      "#. greeting\nmsgid \"Hello\"\nmsgstr \"Hallo\"\n\n"
                                                      "msgid \"Bye\"\nmsgstr \"\"\n");
  const TCall call = Scan(QStringLiteral("<scan>%1</scan>").arg(Options(file, {"de", "fr"})));
  ASSERT_EQ(call.Result, S_OK) << call.Log.toStdString();
  ASSERT_EQ(call.Kind, VT_BSTR);
  pugi::xml_document result;
  // VnReadScanResult is used here as in the large-result test below, so the check holds whether
  // the result text carries the XML itself or names a file that holds it.
  VnXmlLoad(result, VnReadScanResult(call.Text).toUtf8(), QStringLiteral("result"));
  const pugi::xml_node first = result.document_element().child("stringdata").child("row");
  EXPECT_EQ(VnXmlAttr(first, "name"), QStringLiteral("Hello"));
  EXPECT_EQ(VnXmlAttr(first, "comment"), QStringLiteral("greeting"));
  // Native and language texts keep their surrounding double quotes, as rows do everywhere else in
  // the program.
  EXPECT_EQ(VnXmlText(first.child("native")), QStringLiteral("\"Hello\""));
  EXPECT_EQ(VnXmlText(first.child("lang")), QStringLiteral("\"Hallo\""));
  EXPECT_EQ(VnXmlAttr(first.next_sibling("row"), "name"), QStringLiteral("Bye"));
  EXPECT_EQ(Events(call.Log), QStringList{QStringLiteral("Info: Scanned \"%1\": 2 entries, 2 rows.").arg(file)});
  EXPECT_EQ(Percentage(), 100);
}

TEST_F(VnPoScannerPlugin, ScanFailuresAreErrorsThatNameFileAndLine) {
  const QString broken = Write(QStringLiteral("broken.po"), "msgid \"a\"\nmsgstr \"b\"\n\nmsgid \"c\n");
  const struct {
    QString request;
    QString expected;
  } cases[] = {
      {QStringLiteral("<scan>%1</scan>").arg(Options(broken, {"de"})), QStringLiteral("\"%1\"").arg(broken)},
      {QStringLiteral("<scan>%1</scan>").arg(Options(broken, {"de"})), QStringLiteral("line 4")},
      {QStringLiteral("<scan>%1</scan>").arg(Options(FDir.filePath("none.po"), {})), FDir.filePath("none.po")},
      {QStringLiteral("<scan><options/></scan>"), QStringLiteral("no file name")},
      {QStringLiteral("<scan>"), QStringLiteral("not a valid XML")},
      {QStringLiteral("<scan/>"), QStringLiteral("no options")},
  };
  for (const auto &c : cases) {
    const TCall call = Scan(c.request);
    EXPECT_EQ(call.Result, E_FAIL) << c.request.toStdString();
    const QStringList events = Events(call.Log);
    ASSERT_EQ(events.size(), 1) << call.Log.toStdString();
    EXPECT_TRUE(events[0].startsWith(QStringLiteral("Error: "))) << events[0].toStdString();
    EXPECT_TRUE(events[0].contains(c.expected)) << events[0].toStdString();
  }
}

TEST_F(VnPoScannerPlugin, AbortEndsTheScanSoonAndLargeResultsTravelAsAFile) {
  // The large catalog makes the scan run long enough for the main thread to see it in progress and
  // abort it.
  const QString file = Write(QStringLiteral("large.po"), LargeCatalog(60000));
  const QString request = QStringLiteral("<scan>%1</scan>").arg(Options(file, {"de"}));

  // Abort from the main thread while a worker scans, before its rows are done.
  auto scan = std::async(std::launch::async, [&] { return Scan(request); });
  // The 20-second deadline keeps the polling loop from spinning forever if the status never leaves
  // 0.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  int seen = 0;
  while ((seen = Percentage()) == 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::yield();
  EXPECT_GT(seen, 0) << "the status moves while the scan runs";
  // ASSERT rather than EXPECT: once the scan is past 90 percent, the abort may come too late, and
  // the cancellation checks below would mean nothing.
  ASSERT_LT(seen, 90) << "the scan was past its last stage before it could be aborted";
  EXPECT_EQ(FScanner->Abort(), S_OK);
  const auto aborted = std::chrono::steady_clock::now();
  // get() waits for the worker. The time from Abort to its return must stay under two seconds.
  const TCall call = scan.get();
  EXPECT_LT(std::chrono::steady_clock::now() - aborted, std::chrono::seconds(2)) << "Abort ends the scan soon";
  // An aborted scan still returns S_OK, but its result is the integer -1 instead of rows text,
  // with a single warning event.
  EXPECT_EQ(call.Result, S_OK);
  EXPECT_EQ(call.Kind, VT_I4);
  EXPECT_EQ(call.Number, -1) << "an aborted scan reports cancelled";
  EXPECT_EQ(Events(call.Log), QStringList{QStringLiteral("Warning: Scan aborted by user.")});
  EXPECT_LT(Percentage(), 100);

  // The next scan runs whole; its large result goes by file.
  const TCall whole = Scan(request);
  ASSERT_EQ(whole.Result, S_OK);
  // A result shorter than 256 characters cannot hold 60000 rows, so here it is a path under the
  // system temporary directory.
  ASSERT_LT(whole.Text.size(), 256) << "a result this large goes by file";
  EXPECT_TRUE(whole.Text.startsWith(QDir::tempPath()));
  pugi::xml_document rows;
  VnXmlLoad(rows, VnReadScanResult(whole.Text).toUtf8(), QStringLiteral("result"));
  EXPECT_FALSE(QFile::exists(whole.Text)) << "the program deletes it once read";
  const auto children = rows.document_element().child("stringdata").children("row");
  EXPECT_EQ(std::distance(children.begin(), children.end()), 60000);
}

// A .pot source with two untranslated entries, and a target where "Hello" is translated for de and
// has status "auto" for fr. The test expects each language's catalog at <dir>/<code>/app.pot, as
// TOptionsXml computes from the same options.
TEST_F(VnPoScannerPlugin, BuildsEachLanguageWhereTheOptionsPutIt) {
  const QString file = Write(QStringLiteral("app.pot"), "msgid \"Hello\"\nmsgstr \"\"\n\n"
                                                        "msgid \"Bye\"\nmsgstr \"\"\n");
  const QString target = QStringLiteral("<target>%1<stringdata>"
                                        "<row name=\"Hello\"><native>&quot;Hello&quot;</native>"
                                        "<lang id=\"de\" status=\"translated\">&quot;Hallo&quot;</lang>"
                                        "<lang id=\"fr\" status=\"auto\">&quot;Salut&quot;</lang></row>"
                                        "</stringdata></target>")
                             .arg(Options(file, {"de", "fr"}));
  const TCall call = Build(target, QStringLiteral("de;fr;"));
  ASSERT_EQ(call.Result, S_OK) << call.Log.toStdString();
  pugi::xml_document optionsDoc;
  VnXmlLoad(optionsDoc, Options(file, {"de", "fr"}).toUtf8(), QStringLiteral("options"));
  TOptionsXml options(optionsDoc.document_element());
  const struct {
    const char *language;
    const char *translation;
    bool fuzzy;
  } cases[] = {{"de", "Hallo", false}, {"fr", "Salut", true}};
  QStringList expectedEvents;
  for (const auto &c : cases) {
    const QString path = options.GetOutputFileName(QString::fromUtf8(c.language), false);
    EXPECT_EQ(path, FDir.filePath(QStringLiteral("%1/app.pot").arg(c.language)));
    ASSERT_TRUE(QFile::exists(path)) << path.toStdString();
    const TVnPoCatalog built = VnPoReadFile(path);
    // Three entries: the header, then Hello, then Bye. Bye has no row in the target, so it stays
    // untranslated.
    ASSERT_EQ(built.Entries.size(), 3u);
    EXPECT_EQ(built.Entries[1].Translation(), c.translation);
    EXPECT_EQ(VnPoIsFuzzy(built.Entries[1]), c.fuzzy);
    EXPECT_EQ(built.Entries[2].Translation(), "");
    // de counts 1 translated and 0 fuzzy. fr, whose status is "auto", counts 0 translated and 1
    // fuzzy. Both count Bye as the one untranslated entry.
    expectedEvents << QStringLiteral("Info: Built \"%1\" (%2): %3 translated, %4 fuzzy, 1 untranslated.")
                          .arg(path, QString::fromUtf8(c.language))
                          .arg(c.fuzzy ? 0 : 1)
                          .arg(c.fuzzy ? 1 : 0);
  }
  EXPECT_EQ(Events(call.Log), expectedEvents);
  EXPECT_EQ(Percentage(), 100);

  // Failures: no language, a source that cannot be read.
  const TCall none = Build(target, QStringLiteral(";"));
  EXPECT_EQ(none.Result, E_FAIL);
  EXPECT_TRUE(Events(none.Log).join(QString()).contains(QStringLiteral("No language"))) << none.Log.toStdString();
  QFile::remove(file);
  const TCall missing = Build(target, QStringLiteral("de"));
  EXPECT_EQ(missing.Result, E_FAIL);
  EXPECT_TRUE(Events(missing.Log).join(QString()).contains(file)) << missing.Log.toStdString();
}

// EditOptions shows a dialog only on the GUI thread. From another thread it answers S_FALSE and
// leaves the variant untouched.
TEST_F(VnPoScannerPlugin, OptionsDialogRunsOnlyOnTheGuiThread) {
  const QString before = Options(FDir.filePath("a.po"), {"de"});
  auto optionsVariant = [&](const QString &text) {
    auto variant = std::make_unique<TVnVariant>();
    variant->Get()->vt = VT_BSTR;
    variant->Get()->bstrVal = VnMakeBstr(text).Detach();
    return variant;
  };

  // From a worker thread: no dialog, nothing changes.
  auto off = optionsVariant(before);
  // get() blocks the main thread until the worker's call returns, so the check below reads the
  // final value of the variant.
  const HRESULT offThread = std::async(std::launch::async, [&] { return FScanner->EditOptions(off->Get()); }).get();
  EXPECT_EQ(offThread, S_FALSE);
  EXPECT_EQ(VnVariantText(*off->Get()), before);

  // On the GUI thread: the user edits and accepts, or cancels.
  const struct {
    bool accept;
    bool changed;
  } cases[] = {{true, true}, {false, false}};
  for (const auto &c : cases) {
    auto edited = optionsVariant(before);
    // EditOptions blocks in the dialog's modal loop. The zero-delay timer fires inside that loop,
    // finds the active modal dialog and edits its fields by object name. ASSERT_NE here leaves
    // only the lambda.
    QTimer::singleShot(0, [&] {
      auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      dialog->findChild<QLineEdit *>(QStringLiteral("fileName"))->setText(QStringLiteral("/work/b.po"));
      dialog->findChild<QLineEdit *>(QStringLiteral("nativeLanguage"))->setText(QStringLiteral("en_GB"));
      dialog->findChild<QCheckBox *>(QStringLiteral("readTranslations"))->setChecked(false);
      c.accept ? dialog->accept() : dialog->reject();
    });
    // Both accepting and cancelling return S_OK. Only the text of the variant shows whether
    // anything changed.
    EXPECT_EQ(FScanner->EditOptions(edited->Get()), S_OK);
    const QString after = VnVariantText(*edited->Get());
    EXPECT_EQ(after != before, c.changed);
    if (!c.changed)
      continue;
    pugi::xml_document doc;
    VnXmlLoad(doc, after.toUtf8(), QStringLiteral("options"));
    const pugi::xml_node root = doc.document_element();
    EXPECT_EQ(VnXmlText(root.child("filename")), QStringLiteral("/work/b.po"));
    EXPECT_EQ(VnXmlText(root.child("encodings").child("native_encoding").child("code")), QStringLiteral("en_GB"));
    // The unchecked box is stored as the text "False".
    EXPECT_EQ(VnXmlText(root.child("po_settings").child("read_translations")), QStringLiteral("False"));
    EXPECT_EQ(VnXmlText(root.child("encodings").child("output_language_list").child("language").child("code")),
              QStringLiteral("de"))
        << "what the dialog does not edit stays";
  }
}

} // namespace
