// The plug-in JavaScanner.so driven as the program drives a scanner: created
// through the class registry by its ProgID, scanning and building on a
// worker thread while the main thread polls its status and aborts it, and
// showing its options dialog on the GUI thread only.

#include "VnPropertiesEncoding.h"
#include "VnPropertiesParser.h"

#include "com/VnComLoader.h"
#include "com/VnComText.h"
#include "com/VnPluginRules.h"
#include "core/VnXml.h"
#include "core/VnXmlWriter.h"
#include "plugins/VnFileSniffer.h"
#include "project/VnOptionsXml.h"
#include "project/VnRowElement.h"

#include "vantria/IGeneralScanner.h"
#include "vantria/com/VnComPtr.h"

#include "VnPropertiesTestSupport.h"
#include "VnTestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

namespace {

// The class id that the ProgID "JavaScanner.Scanner" must resolve to. The file sniffer's
// .properties kind and the demo project's target are both checked against this same value.
const QString kClassId = QStringLiteral("{599B329E-2F55-402B-9607-0D764AE126EA}");

// Everything one Scan call leaves behind, read after the call returns. Kind separates the three
// outcomes the tests expect: VT_EMPTY on failure, VT_I4 holding "-1" on abort, and VT_BSTR
// otherwise.
struct TScanCall {
  HRESULT Result = E_FAIL;
  QString Options; ///< the options variant after the call
  QString Log;
  VARTYPE Kind = VT_EMPTY; ///< of the result
  QString Text;            ///< the result as text
};

// Removes a leading UTF-8 byte order mark (EF BB BF) so that serialized XML compares as plain
// text; bytes without a mark pass through unchanged.
QByteArray WithoutBom(QByteArray bytes) {
  if (bytes.startsWith("\xEF\xBB\xBF"))
    bytes.remove(0, 3);
  return bytes;
}

// The text form in which the tests hand documents to Scan and Build, and against which they
// compare the options the scanner returns.
QString DocumentText(const pugi::xml_document &doc) { return QString::fromUtf8(WithoutBom(VnXmlSerialize(doc))); }

class VnJavaScannerPlugin : public ::testing::Test {
protected:
  // Registers the plug-in library, then resolves the ProgID and requires kClassId before creating
  // the object through the registry. An ASSERT failure ends SetUp, so the test body never runs
  // with a null FScanner.
  void SetUp() override {
    VnRegisterServer(QStringLiteral(VN_JAVA_SCANNER_PLUGIN));
    CLSID clsid{};
    ASSERT_EQ(VnCLSIDFromProgID(QStringLiteral("JavaScanner.Scanner"), &clsid), S_OK);
    ASSERT_EQ(VnGuidText(clsid), kClassId);
    void *object = nullptr;
    VnCreateInstance(clsid, IID_IGeneralScanner, &object);
    // Attach takes over the reference the creation call returned without adding one, so FScanner's
    // release balances it.
    FScanner = TVnComPtr<IGeneralScanner>::Attach(static_cast<IGeneralScanner *>(object));
    ASSERT_TRUE(FScanner);
  }

  // A failed write is recorded as a test failure, but the path is still returned so the caller
  // carries on.
  QString Write(const QString &name, const QByteArray &bytes) {
    const QString path = FDir.filePath(name);
    EXPECT_TRUE(VnTestWriteBytes(path, bytes));
    return path;
  }

  // The smallest scan request: the XML-escaped file name plus a native encoding that is empty by
  // default, which leaves the choice of encoding to the scanner.
  static QString ScanRequest(const QString &file, const QString &encoding = {}) {
    return QStringLiteral("<scan><options><filename>%1</filename><encodings><native_encoding>"
                          "<encoding>%2</encoding></native_encoding></encodings></options></scan>")
        .arg(QString::fromStdString(VnXmlEscapeText(file)), encoding);
  }

  // The out-values are read only after Scan returns, because the scanner may rewrite the options
  // variant in place; Options shows what it left there.
  TScanCall Scan(const QString &request) {
    TVnVariant options, log, result;
    // Detach hands ownership of the BSTR to the variant, which then frees it.
    options.SetBstr(VnMakeBstr(request).Detach());
    TScanCall call;
    call.Result = FScanner->Scan(options.Get(), 0, log.Get(), result.Get());
    call.Options = VnVariantText(options.Value());
    call.Log = VnVariantText(log.Value());
    call.Kind = result.Value().vt;
    call.Text = VnVariantText(result.Value());
    return call;
  }

  // The languages travel as one BSTR of codes, as in "de;fr;ja;". The result is the build report
  // as text.
  std::pair<HRESULT, QString> Build(const QString &request, const QString &languages) {
    TVnVariant options, result;
    options.SetBstr(VnMakeBstr(request).Detach());
    const TVnBstr codes = VnMakeBstr(languages);
    const HRESULT hr = FScanner->Build(options.Get(), 0, codes.Get(), result.Get());
    return {hr, VnVariantText(result.Value())};
  }

  // Reads the percentage element of the status document as an integer, or -1 when it is missing or
  // not a number. The tests see 0 before any work and 100 once a scan or build finishes.
  int Percentage() {
    TVnVariant status;
    EXPECT_EQ(FScanner->GetStatus(status.Get()), S_OK);
    pugi::xml_document doc;
    VnXmlLoad(doc, VnVariantText(status.Value()).toUtf8(), QStringLiteral("status"));
    return VnXmlParseInt(VnXmlText(doc.document_element().child("percentage"))).value_or(-1);
  }

  QTemporaryDir FDir;
  TVnComPtr<IGeneralScanner> FScanner;
};

TEST_F(VnJavaScannerPlugin, IsTheJavaKindAndDescribesItself) {
  bool found = false;
  // Every sniffer kind that lists ".properties" must name this class id, and at least one such
  // kind must exist.
  for (const TVnSnifferInfo &kind : TVnFileSniffer::Kinds())
    if (kind.Extensions.contains(QLatin1String(".properties"))) {
      EXPECT_EQ(kind.ClassId, kClassId);
      found = true;
    }
  EXPECT_TRUE(found) << "file detection proposes this scanner for .properties files";

  TVnVariant info;
  ASSERT_EQ(FScanner->GetInfo(info.Get()), S_OK);
  pugi::xml_document doc;
  VnXmlLoad(doc, VnVariantText(info.Value()).toUtf8(), QStringLiteral("info"));
  const pugi::xml_node root = doc.document_element();
  EXPECT_FALSE(VnXmlText(root.child("name")).isEmpty());
  EXPECT_EQ(VnXmlText(root.child("supported_file_extensions")), QStringLiteral("*.properties"));
  EXPECT_FALSE(VnXmlText(root.child("short_description")).isEmpty());
  EXPECT_EQ(Percentage(), 0);
  EXPECT_EQ(VnGetFileVersion(QStringLiteral(VN_JAVA_SCANNER_PLUGIN)), QStringLiteral("1.1.0.0"));
  // The reserved slots answer E_NOTIMPL and the class-factory interface is not exposed. Null
  // output pointers give E_POINTER rather than being dereferenced.
  EXPECT_EQ(FScanner->Reserved7(), E_NOTIMPL);
  EXPECT_EQ(FScanner->Reserved8(), E_NOTIMPL);
  void *other = nullptr;
  EXPECT_EQ(FScanner->QueryInterface(IID_IClassFactory, &other), E_NOINTERFACE);
  EXPECT_EQ(other, nullptr);
  EXPECT_EQ(FScanner->GetInfo(nullptr), E_POINTER);
  EXPECT_EQ(FScanner->Scan(nullptr, 0, nullptr, nullptr), E_POINTER);
}

// A key and its value as a PO file made from a properties file shows them.
QMap<QString, QString> PoTranslations(const QString &po) {
  QMap<QString, QString> translations;
  QString location, *open = nullptr, msgstr;
  // Trims the line, then drops its first and last character (the quotes). It turns \n, \r and \t
  // into control characters and any other escaped character into itself, and keeps a lone trailing
  // backslash. For example, "a\"b\n" becomes a, a quote, b and a newline.
  const auto unquote = [](QString text) {
    text = text.trimmed().mid(1);
    text.chop(1);
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
      if (text[i] != u'\\' || i + 1 == text.size()) {
        out += text[i];
        continue;
      }
      const QChar c = text[++i];
      out += c == u'n' ? QChar(u'\n') : c == u'r' ? QChar(u'\r') : c == u't' ? QChar(u'\t') : c;
    }
    return out;
  };
  // Files the collected msgstr under its "#: " location and resets. An entry with no location,
  // such as the PO header, is dropped.
  const auto finish = [&] {
    if (!location.isEmpty())
      translations.insert(location, msgstr);
    location.clear();
    msgstr.clear();
    open = nullptr;
  };
  QString ignored;
  // A "#: " line starts an entry and msgstr opens the translation. msgid and msgctxt point
  // continuation lines into a discarded string so they never join the msgstr; a bare quoted line
  // extends whichever string is open.
  for (const QString &line : po.split(QLatin1Char('\n'))) {
    if (line.startsWith(QLatin1String("#: "))) {
      finish();
      location = line.mid(3).trimmed();
    } else if (line.startsWith(QLatin1String("msgstr "))) {
      msgstr = unquote(line.mid(7));
      open = &msgstr;
    } else if (line.startsWith(QLatin1String("msgid ")) || line.startsWith(QLatin1String("msgctxt "))) {
      open = &ignored;
    } else if (line.startsWith(QLatin1Char('"')) && open) {
      *open += unquote(line);
    }
  }
  // The last entry has no following "#: " line to close it.
  finish();
  return translations;
}

// The build request the program makes of a target: removed and read-only
// rows go, an empty translation takes its test text or goes when it has no
// status either.
void MakeBuildRequest(pugi::xml_node target) {
  pugi::xml_node stringdata = target.child("stringdata");
  // The next sibling is taken before the current row may be removed, because remove_child detaches
  // the node and its sibling link with it.
  for (pugi::xml_node row = stringdata.child("row"); row;) {
    const pugi::xml_node next = row.next_sibling("row");
    if (VnIsRemovedRow(row) || VnXmlAttr(row, "readonly") == QLatin1String("yes")) {
      stringdata.remove_child(row);
    } else {
      for (pugi::xml_node lang = row.child("lang"); lang;) {
        const pugi::xml_node nextLang = lang.next_sibling("lang");
        // An empty translation with a test attribute takes the quoted test text and loses the
        // attribute. One with neither a test text nor a status is dropped, and one with a status
        // stays empty.
        if (VnReadQuoted(lang).isEmpty()) {
          if (lang.attribute("test")) {
            VnXmlSetText(lang, QLatin1Char('"') + VnXmlAttr(lang, "test") + QLatin1Char('"'));
            lang.remove_attribute("test");
          } else if (VnXmlAttr(lang, "status").isEmpty()) {
            row.remove_child(lang);
          }
        }
        lang = nextLang;
      }
    }
    row = next;
  }
}

TEST_F(VnJavaScannerPlugin, ScansAndBuildsTheDemoTargetAsTheProjectHoldsIt) {
  const QString source = FDir.filePath(QStringLiteral("messages.properties"));
  // The build writes next to the copy, so the demo folder stays untouched; the last check requires
  // the copy itself to be unchanged as well.
  ASSERT_TRUE(QFile::copy(QStringLiteral(VN_DEMO_DIR "/messages.properties"), source));
  pugi::xml_document project;
  VnXmlLoadFile(project, QStringLiteral(VN_DEMO_DIR "/Sample Editor.v7p"));
  pugi::xml_node demo;
  for (pugi::xml_node target : project.document_element().child("targets").children("target"))
    if (VnXmlText(target.child("options").child("filename")) == QLatin1String("messages.properties"))
      demo = target;
  ASSERT_TRUE(demo);
  EXPECT_EQ(VnXmlAttr(demo, "scanner"), kClassId);

  // Scan: the request holds the options with the file name made absolute.
  pugi::xml_document scan;
  // The scan request is the target's options under a <scan> root, with the file name made
  // absolute.
  pugi::xml_node options = scan.append_child("scan").append_copy(demo.child("options"));
  VnXmlSetText(options.child("filename"), source);
  const TScanCall call = Scan(DocumentText(scan));
  ASSERT_EQ(call.Result, S_OK) << call.Log.toStdString();
  EXPECT_EQ(call.Options, DocumentText(scan)) << "the demo's options are complete: nothing to change";
  EXPECT_TRUE(call.Log.contains(QStringLiteral("Read 7 key(s)"))) << call.Log.toStdString();
  pugi::xml_document result;
  // The scan result may be the document itself or a path to it, as
  // ALargeResultComesThroughATemporaryFile shows; VnReadScanResult yields the document in both
  // cases.
  VnXmlLoad(result, VnReadScanResult(call.Text).toUtf8(), QStringLiteral("result"));
  // Every row comes back with the native text the project stores, so that a
  // rescan changes nothing; the one row the demo marks removed is not there.
  QStringList scanned, kept;
  for (pugi::xml_node row : result.document_element().child("stringdata").children("row")) {
    scanned.append(VnXmlAttr(row, "name"));
    pugi::xml_node stored = demo.child("stringdata").find_child_by_attribute("row", "name", row.attribute("name").value());
    ASSERT_TRUE(stored) << row.attribute("name").value();
    EXPECT_STREQ(row.child("native").child_value(), stored.child("native").child_value()) << row.attribute("name").value();
  }
  // kept lists the demo's rows in stored order without the removed ones, so the comparison checks
  // both the names and their order.
  for (pugi::xml_node row : demo.child("stringdata").children("row"))
    if (!VnIsRemovedRow(row))
      kept.append(VnXmlAttr(row, "name"));
  EXPECT_EQ(scanned, kept);

  // Build every language of the demo.
  pugi::xml_document build;
  // The build request is the whole target, trimmed the way the program trims it.
  pugi::xml_node target = build.append_copy(demo);
  VnXmlSetText(target.child("options").child("filename"), source);
  MakeBuildRequest(target);
  const auto [hr, report] = Build(DocumentText(build), QStringLiteral("de;fr;ja;"));
  ASSERT_EQ(hr, S_OK) << report.toStdString();
  EXPECT_TRUE(report.contains(QStringLiteral("<type>Info</type>"))) << report.toStdString();
  EXPECT_EQ(Percentage(), 100);
  // The expected output names come from the same options code the program uses for the target, not
  // from a fixed pattern.
  TOptionsXml names(target.child("options"));
  for (const char *code : {"de", "fr", "ja"}) {
    const QString language = QLatin1String(code);
    const QString built = names.GetOutputFileName(language, false);
    EXPECT_EQ(QFileInfo(built).fileName(), QStringLiteral("messages_%1.properties").arg(language));
    const QByteArray bytes = VnTestReadBytes(built);
    ASSERT_FALSE(bytes.isEmpty()) << built.toStdString();
    // The built files are read back as UTF-8.
    const TVnProperties read = VnParseProperties(
        VnDecodeProperties(bytes, TVnPropertiesEncoding::Utf8, built).Text, built);
    QMap<QString, QString> expected;
    // For each row left in the request: its translation in this language, or its native text when
    // the translation is empty, keyed by row name.
    for (pugi::xml_node row : target.child("stringdata").children("row")) {
      const QString translation = VnReadQuoted(VnFindTranslation(row, code));
      expected.insert(VnXmlAttr(row, "name"), translation.isEmpty() ? VnReadQuoted(row.child("native")) : translation);
    }
    QMap<QString, QString> written;
    for (const TVnPropertyEntry &entry : read.Entries)
      written.insert(entry.Key, entry.Value);
    EXPECT_EQ(written, expected) << language.toStdString();

    // What a translation tool reads from the built file is the same.
    const QString prop2po = QStandardPaths::findExecutable(QStringLiteral("prop2po"));
    ASSERT_FALSE(prop2po.isEmpty()) << "prop2po (Translate Toolkit) is missing; scripts/install-deps installs it";
    const QString po = FDir.filePath(language + QStringLiteral(".po"));
    QProcess run;
    // With the source as template (-t), prop2po pairs each source key with its built value. The
    // comparison therefore requires each PO location to equal the row name.
    run.start(prop2po, {QStringLiteral("--personality=java-utf8"), QStringLiteral("-t"), source, built, po});
    // Waits for prop2po for up to 60 seconds.
    ASSERT_TRUE(run.waitForFinished(60000));
    ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    QFile poFile(po);
    ASSERT_TRUE(poFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(PoTranslations(QString::fromUtf8(poFile.readAll())), expected) << language.toStdString();
  }
  EXPECT_EQ(VnTestReadBytes(source), VnTestReadBytes(QStringLiteral(VN_DEMO_DIR "/messages.properties")));
}

TEST_F(VnJavaScannerPlugin, FailuresAreErrorResultsWithTheReasonInTheLog) {
  // Only the zip signature. The .jar name must be refused with no result for the program to merge.
  const QString jar = Write(QStringLiteral("app.jar"), "PK\x03\x04");
  const TScanCall call = Scan(ScanRequest(jar));
  EXPECT_EQ(call.Result, E_FAIL);
  EXPECT_EQ(call.Kind, VT_EMPTY) << "no result for the program to merge";
  EXPECT_TRUE(call.Log.contains(QStringLiteral("Java archives are not supported"))) << call.Log.toStdString();

  const QString bad = Write(QStringLiteral("bad.properties"), "a=1\nb=\\u12\n");
  const TScanCall malformed = Scan(ScanRequest(bad));
  EXPECT_EQ(malformed.Result, E_FAIL);
  EXPECT_TRUE(malformed.Log.contains(bad) && malformed.Log.contains(QStringLiteral("line 2 ")))
      << malformed.Log.toStdString();

  // An empty options variant counts as an empty request.
  TVnVariant empty, log, result;
  EXPECT_EQ(FScanner->Scan(empty.Get(), 0, log.Get(), result.Get()), E_FAIL);
  EXPECT_TRUE(VnVariantText(log.Value()).contains(QStringLiteral("request is empty")));

  // The build target holds only the options and no stringdata; the .java source is refused before
  // any row matters.
  const QString java = Write(QStringLiteral("Main.java"), "class Main {}");
  pugi::xml_document build;
  pugi::xml_document request;
  VnXmlLoad(request, ScanRequest(java).toUtf8(), QStringLiteral("request"));
  build.append_child("target").append_copy(request.child("scan").child("options"));
  const auto [hr, report] = Build(DocumentText(build), QStringLiteral("de"));
  EXPECT_EQ(hr, E_FAIL);
  EXPECT_TRUE(report.contains(QStringLiteral("Java source files are not supported"))) << report.toStdString();
}

TEST_F(VnJavaScannerPlugin, TheMainThreadPollsAndAbortsAScanOnAWorker) {
  QByteArray big;
  // 600000 lines keep the scan running long enough for the main thread to see a percentage above
  // 0. The loop polls about every millisecond for at most 60 seconds.
  for (int i = 0; i < 600000; ++i)
    big += "key" + QByteArray::number(i) + " = value number " + QByteArray::number(i) + "\n";
  const QString file = Write(QStringLiteral("big.properties"), big);
  // std::launch::async runs Scan on its own thread. The lambda captures by reference, and
  // scan.get() waits for it before the fixture's members go.
  auto scan = std::async(std::launch::async, [&] { return Scan(ScanRequest(file)); });
  int seen = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (seen == 0 && std::chrono::steady_clock::now() < deadline) {
    seen = Percentage();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_GT(seen, 0) << "the status moves while the scan runs";
  // After Abort from the main thread, the worker's Scan still returns S_OK, but with VT_I4 "-1", a
  // log saying aborted, and a percentage that stays below 100.
  EXPECT_EQ(FScanner->Abort(), S_OK);
  const TScanCall aborted = scan.get();
  EXPECT_EQ(aborted.Result, S_OK);
  EXPECT_EQ(aborted.Kind, VT_I4);
  EXPECT_EQ(aborted.Text, QStringLiteral("-1")) << "an aborted scan reports cancelled, no rows";
  EXPECT_TRUE(aborted.Log.contains(QStringLiteral("aborted"))) << aborted.Log.toStdString();
  EXPECT_LT(Percentage(), 100);

  // An Abort while nothing runs does not stop the next scan.
  EXPECT_EQ(FScanner->Abort(), S_OK);
  // Had the earlier Abort left the scanner cancelled, this scan would return "-1" instead of a
  // VT_BSTR result and reach 100.
  const TScanCall next = Scan(ScanRequest(Write(QStringLiteral("small.properties"), "a=1\n")));
  EXPECT_EQ(next.Result, S_OK);
  EXPECT_EQ(next.Kind, VT_BSTR);
  EXPECT_EQ(Percentage(), 100);
}

TEST_F(VnJavaScannerPlugin, ALargeResultComesThroughATemporaryFile) {
  QByteArray many;
  // 70000 rows make a result large enough that the scanner returns a path shorter than 256
  // characters instead of the document.
  for (int i = 0; i < 70000; ++i)
    many += "message." + QByteArray::number(i) + "=Text " + QByteArray::number(i) + "\n";
  const TScanCall call = Scan(ScanRequest(Write(QStringLiteral("many.properties"), many)));
  ASSERT_EQ(call.Result, S_OK) << call.Log.toStdString();
  ASSERT_LT(call.Text.size(), 256) << "a path, not the document";
  // Both the canonical and the plain temporary path are accepted, since the temporary folder's
  // path may differ from its canonical form.
  EXPECT_TRUE(QFileInfo(call.Text).absolutePath().startsWith(QDir(QDir::tempPath()).canonicalPath()) ||
              QFileInfo(call.Text).absolutePath().startsWith(QDir::tempPath()));
  pugi::xml_document result;
  VnXmlLoad(result, VnReadScanResult(call.Text).toUtf8(), QStringLiteral("result"));
  // Reading the result through VnReadScanResult removes the file.
  EXPECT_FALSE(QFileInfo::exists(call.Text)) << "the program deletes it once read";
  const pugi::xml_node stringdata = result.document_element().child("stringdata");
  // All 70000 rows arrive, in file order, ending with message.69999.
  EXPECT_EQ(std::distance(stringdata.children("row").begin(), stringdata.children("row").end()), 70000);
  EXPECT_STREQ(stringdata.last_child().attribute("name").value(), "message.69999");
}

TEST_F(VnJavaScannerPlugin, EditOptionsShowsItsDialogOnTheGuiThreadOnly) {
  const QString stored = QStringLiteral("<options><filename>ui.properties</filename></options>");
  TVnVariant options;
  options.SetBstr(VnMakeBstr(stored).Detach());
  // The future's get() waits for the call on the other thread, where EditOptions answers
  // HRESULT(-1) and leaves the options variant as it was.
  const HRESULT offThread = std::async(std::launch::async, [&] { return FScanner->EditOptions(options.Get()); }).get();
  EXPECT_EQ(offThread, HRESULT(-1));
  EXPECT_EQ(VnVariantText(options.Value()), stored);

  const struct {
    bool accept;
    bool change;
  } runs[] = {{false, true}, {true, false}, {true, true}};
  for (const auto &run : runs) {
    options.SetBstr(VnMakeBstr(stored).Detach());
    bool shown = false;
    // A zero-delay timer fires only once EditOptions has started the dialog's modal loop, so the
    // lambda finds the dialog as the active modal widget and closes it. shown proves that it ran.
    QTimer::singleShot(0, [&] {
      auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
      ASSERT_TRUE(dialog);
      shown = true;
      auto *type = dialog->findChild<QComboBox *>(QStringLiteral("outputType"));
      ASSERT_TRUE(type);
      EXPECT_TRUE(type->currentText().startsWith(QStringLiteral("ui_de.properties"))) << "the bundle naming first";
      if (run.change) {
        dialog->findChild<QComboBox *>(QStringLiteral("encoding"))->setCurrentText(QStringLiteral("UTF-8"));
        // The output types are found by item data: the int value of TVnOutputType::Subdirectory.
        type->setCurrentIndex(type->findData(int(TVnOutputType::Subdirectory)));
        dialog->findChild<QLineEdit *>(QStringLiteral("outputDirectory"))->setText(QStringLiteral("out"));
      }
      run.accept ? dialog->accept() : dialog->reject();
    });
    ASSERT_EQ(FScanner->EditOptions(options.Get()), S_OK);
    EXPECT_TRUE(shown);
    if (!run.accept) {
      EXPECT_EQ(VnVariantText(options.Value()), stored) << "cancelled: unchanged";
      continue;
    }
    pugi::xml_document doc;
    VnXmlLoad(doc, VnVariantText(options.Value()).toUtf8(), QStringLiteral("options"));
    const pugi::xml_node root = doc.document_element();
    EXPECT_EQ(VnXmlText(root.child("filename")), QStringLiteral("ui.properties"));
    // Accepting without changes still writes the defaults: bundle_name, ISO-8859-1 and an empty
    // output directory.
    EXPECT_EQ(VnXmlText(root.child("output_settings").child("output_type")),
              run.change ? QStringLiteral("subdirectory") : QStringLiteral("bundle_name"));
    EXPECT_EQ(VnXmlText(root.child("encodings").child("native_encoding").child("encoding")),
              run.change ? QStringLiteral("UTF-8") : QStringLiteral("ISO-8859-1"));
    EXPECT_EQ(VnXmlText(root.child("output_settings").child("output_directory")),
              run.change ? QStringLiteral("out") : QString());
  }
}

} // namespace
