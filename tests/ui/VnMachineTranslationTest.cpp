// The machine-translation importer in the program: MtWebImporter.so created
// through the class registry, connected for the project's languages when the
// project opens, and Translate filling the focused row from a real
// self-hosted translation server started for the test.

#include "ui/commands/VnCommandCatalogue.h"
#include "ui/editor/VnRichEdit.h"
#include "ui/grid/VnGridVST.h"
#include "ui/shell/VnMainForm.h"

#include "com/VnComLoader.h"
#include "core/VnFolders.h"
#include "plugins/VnAssistedTranslation.h"

#include "VnApertiumServer.h"
#include "VnUiFixture.h"
#include "VnWebTranslator.h"

#include <QAction>
#include <QDir>

namespace {

// Class id given to the importer entry so that CreateObject can make the importer once
// MtWebImporter.so has been registered.
constexpr char kMtWebImporterClass[] = "{55D72A6C-8E7C-4AC8-B907-9FF9632EC2F9}";

// One target whose native encoding code is en_US and one row holding a %d placeholder; the only
// language, es_ES, is active, and that is the pair the importer should receive.
const QByteArray kEnglishToSpanish =
    "<xml><targets><target><options><filename>a.txt</filename><encodings>"
    "<native_encoding><code>en_US</code></native_encoding></encodings></options><stringdata>"
    "<row name=\"r0\"><native>&quot;Delete %d files?&quot;</native></row>"
    "</stringdata></target></targets><languages active=\"0\"><language>es_ES</language></languages></xml>";

class VnMachineTranslationTest : public VnUiTest {};

TEST_F(VnMachineTranslationTest, TranslateFillsTheFocusedRowThroughTheInstalledImporter) {
  // Needs the translation server and its English-Spanish data; without them the test is skipped,
  // not failed.
  if (!TVnApertiumServer::Installed())
    GTEST_SKIP() << "apertium-apy and apertium-eng-spa are not installed";
  // Cleared so that an endpoint set in the environment running the tests plays no part; the
  // endpoint comes only from the options below.
  qunsetenv("VANTRIA_MT_ENDPOINT");
  TVnApertiumServer server;
  // Start is handed a probe that tests a self-hosted connection to the endpoint, and the test goes
  // on only if Start reports success.
  ASSERT_TRUE(server.Start([](const QString &endpoint) {
    return TestConnection({TVnMtServiceKind::SelfHosted, endpoint}, {});
  }));
  // Registered before the entry below creates its object from the class id.
  VnRegisterServer(QDir(VnPluginsFolder()).filePath(QStringLiteral("MtWebImporter.so")));

  TMainForm window(Start());
  window.show();
  TVnImporterManager &importers = FData->ImporterManager();
  TVnImporterConfig &entry = importers.AddConfig();
  entry.ClassId = QLatin1String(kMtWebImporterClass);
  entry.CreateObject();
  const QString options = QStringLiteral(R"(<?xml version="1.0"?><options><service>selfhosted</service>)"
                                         R"(<endpoint>%1</endpoint></options>)")
                              .arg(server.Endpoint());
  // Setup returns 0 on success; the options name the self-hosted service and the started server's
  // endpoint.
  ASSERT_EQ(entry.Setup(options, QString(), QString(), true), 0);
  importers.SetEnabled(entry, true);
  ASSERT_TRUE(entry.Enabled);

  // Opening the project hands the importer its language pair.
  const QString project = Path(QStringLiteral("en.v7p"));
  ASSERT_TRUE(VnTestWriteBytes(project, kEnglishToSpanish));
  ASSERT_TRUE(FData->OpenProject(project));
  EXPECT_EQ(FData->AssistedTranslation().TargetLanguage(), QStringLiteral("es_ES"));
  ASSERT_TRUE(entry.Enabled);

  window.Grid()->FocusRow(0);
  // The result is checked right after trigger, so the translation is already in place when the
  // command returns. It must differ from the native text and still keep %d.
  FData->Commands().Action(QStringLiteral("aProjectLiteTranslate"))->trigger();
  auto *editor = window.findChild<TVnRichEdit *>(QStringLiteral("TranslationEdit"));
  ASSERT_NE(editor, nullptr);
  const QString translation = FData->Project().GetRowValue(0, rfTranslation);
  EXPECT_EQ(editor->toPlainText(), translation);
  EXPECT_FALSE(translation.isEmpty());
  EXPECT_NE(translation, QStringLiteral("Delete %d files?"));
  EXPECT_TRUE(translation.contains(QStringLiteral("%d"))) << translation.toStdString();
  EXPECT_TRUE(FMessages.Shown().isEmpty());
  ASSERT_TRUE(FData->AssistedTranslation().WaitIdle(5000)); // the pane's own check, before the window goes
}

} // namespace
