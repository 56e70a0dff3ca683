/*
 * Tests the COM-style plug-in loader against a test plug-in library. Registration writes ProgIDs
 * and CLSIDs into a class registry file, and creation resolves a CLSID to its library and asks it
 * for an interface. Strings and variants cross the boundary, and reference counts decide when
 * objects die. The fixture deletes the registry file before and after every test, so each test
 * registers whatever it needs itself. VnCoCreateInstance reports failure as an HRESULT, while
 * VnCreateInstance, VnRegisterServer, VnUnregisterServer and VnGetFileVersion report it as an
 * EVnComError, which FailureOf catches.
 */
#include "com/VnComLoader.h"

#include "com/VnClassRegistry.h"
#include "com/VnComText.h"
#include "core/VnFileVersion.h"
#include "core/VnFolders.h"

#include "IVnTestEcho.h"
#include "VnTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Both paths come from build-time macros; NoExports is a library that is loaded but lacks the
// plug-in entry points, as the "does not export" case shows.
const QString Plugin = QStringLiteral(VN_TEST_COM_PLUGIN);
const QString NoExports = QStringLiteral(VN_TEST_COM_NO_EXPORTS);

// Each test starts from an empty registry file.
class VnComLoader : public ::testing::Test {
protected:
  // Removing the file at both ends keeps registrations from leaking between tests and out of the
  // suite.
  void SetUp() override { QFile::remove(VnClassRegistryFile()); }
  void TearDown() override { QFile::remove(VnClassRegistryFile()); }
};

// Runs `action`, which must throw EVnComError; answers its message.
template <typename TAction> QString FailureOf(TAction action, HRESULT *hr = nullptr) {
  try {
    action();
  } catch (const EVnComError &error) {
    if (hr)
      *hr = error.Result();
    return error.Message();
  }
  ADD_FAILURE() << "no failure";
  return {};
}

TEST_F(VnComLoader, TheTestPluginsStayOutOfTheProgramsFolder) {
  // The program run from the build tree must find only the plug-ins it ships.
  EXPECT_TRUE(QFileInfo::exists(Plugin)) << Plugin.toStdString();
  // The plug-in must exist, but in a folder other than VnPluginsFolder.
  EXPECT_NE(QFileInfo(Plugin).absoluteDir(), QDir(VnPluginsFolder())) << Plugin.toStdString();
}

TEST_F(VnComLoader, RegisterCreateCallRelease) {
  VnRegisterServer(Plugin);
  CLSID clsid{};
  // The ProgID resolves only because of the registration just made, since SetUp emptied the
  // registry.
  ASSERT_EQ(VnCLSIDFromProgID(QStringLiteral("TestComScanner.Scanner"), &clsid), S_OK);
  EXPECT_EQ(clsid, CLSID_VnTestEcho);
  // The registry records the canonical path of the library, not the spelling passed to
  // VnRegisterServer.
  EXPECT_EQ(TVnClassRegistry().LibraryOf(clsid), QFileInfo(Plugin).canonicalFilePath());

  TVnComPtr<IVnTestEcho> echo;
  ASSERT_EQ(VnCoCreateInstance(clsid, IID_IVnTestEcho, echo.Receive()), S_OK);
  ASSERT_TRUE(echo);

  // A host string in, a plug-in string out, freed here: both over malloc/free.
  const QString text = QStringLiteral("Hall\u00F6") + QChar(0) + QStringLiteral("!");
  TVnBstr in = VnMakeBstr(text);
  TVnVariant out;
  ASSERT_EQ(echo->Echo(in.Get(), out.Receive()), S_OK);
  ASSERT_EQ(out.Value().vt, VT_BSTR);
  EXPECT_EQ(VnBstrText(out.Value().bstrVal), text);

  // A null input string comes back as an empty text.
  ASSERT_EQ(echo->Echo(nullptr, out.Receive()), S_OK);
  EXPECT_EQ(VnBstrText(out.Value().bstrVal), QString());

  struct Case {
    std::int32_t how;
    HRESULT expected;
  };
  // Each case pairs a code passed to Fail with the HRESULT the plug-in must return for it; 9 has
  // no meaning of its own here and gets E_INVALIDARG.
  for (const Case c : {Case{0, S_OK}, Case{1, E_FAIL}, Case{2, E_OUTOFMEMORY}, Case{9, E_INVALIDARG}})
    EXPECT_EQ(echo->Fail(c.how), c.expected) << c.how;

  TVnComPtr<IUnknown> unknown;
  // This adds a second reference to the same object, held by unknown until the Reset further down.
  EXPECT_EQ(echo->QueryInterface(IID_IUnknown, unknown.Receive()), S_OK);
  TVnComPtr<IClassFactory> notThere;
  // An unsupported interface fails with E_NOINTERFACE and leaves the receiving pointer null.
  EXPECT_EQ(echo->QueryInterface(IID_IClassFactory, notThere.Receive()), E_NOINTERFACE);
  EXPECT_FALSE(notThere);

  // LiveObjects counts the objects alive inside the plug-in: 1 here, 2 while second exists, and 1
  // again once second leaves the block and releases its object.
  ASSERT_EQ(echo->LiveObjects(out.Receive()), S_OK);
  EXPECT_EQ(out.Value().lVal, 1);
  {
    TVnComPtr<IVnTestEcho> second;
    ASSERT_EQ(VnCoCreateInstance(clsid, IID_IVnTestEcho, second.Receive()), S_OK);
    ASSERT_EQ(echo->LiveObjects(out.Receive()), S_OK);
    EXPECT_EQ(out.Value().lVal, 2);
  }
  // The last Release deletes the object inside the plug-in.
  ASSERT_EQ(echo->LiveObjects(out.Receive()), S_OK);
  EXPECT_EQ(out.Value().lVal, 1);
  // Dropping the IUnknown reference first makes the following Release the last one, so it returns
  // 0; Detach then keeps echo from releasing the deleted object a second time.
  unknown.Reset();
  EXPECT_EQ(echo.Get()->Release(), 0u);
  echo.Detach();
}

TEST_F(VnComLoader, UnregisterRemovesTheEntries) {
  VnRegisterServer(Plugin);
  VnRegisterServer(Plugin); // twice must not duplicate
  // A single unregister must undo both registrations: the ProgID, the library entry and creation
  // all fail afterwards.
  VnUnregisterServer(Plugin);
  CLSID clsid{};
  EXPECT_EQ(VnCLSIDFromProgID(QStringLiteral("TestComScanner.Scanner"), &clsid), REGDB_E_CLASSNOTREG);
  EXPECT_EQ(TVnClassRegistry().LibraryOf(CLSID_VnTestEcho), QString());
  // The out pointer starts as a non-null value so the check below proves that a failed creation
  // writes null.
  void *object = reinterpret_cast<void *>(1);
  EXPECT_EQ(VnCoCreateInstance(CLSID_VnTestEcho, IID_IVnTestEcho, &object), REGDB_E_CLASSNOTREG);
  EXPECT_EQ(object, nullptr);
}

TEST_F(VnComLoader, WrongInterfaceOrClassFails) {
  VnRegisterServer(Plugin);
  void *object = nullptr;
  // The class is served, but not with that interface.
  EXPECT_EQ(VnCoCreateInstance(CLSID_VnTestEcho, IID_IClassFactory, &object), E_NOINTERFACE);
  EXPECT_EQ(object, nullptr);

  // A class registered for the library that the library does not serve.
  constexpr CLSID stranger = VnGuid("{0F0F0F0F-0000-4000-8000-000000000001}");
  TVnClassRegistry registry;
  registry.Add(QStringLiteral("Stranger.Class"), stranger, Plugin);
  registry.Save();
  HRESULT hr = S_OK;
  // The throwing form carries CLASS_E_CLASSNOTAVAILABLE and names the library path in its message.
  const QString message = FailureOf([&] { VnCreateInstance(stranger, IID_IUnknown, &object); }, &hr);
  EXPECT_EQ(hr, CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_TRUE(message.contains(Plugin)) << message.toStdString();
  EXPECT_EQ(VnCoCreateInstance(CLSID_VnTestEcho, IID_IVnTestEcho, nullptr), E_POINTER);
}

TEST_F(VnComLoader, UnknownProgIdAndUnregisteredClass) {
  // The clsid starts as IID_IUnknown so the check after the call can see that a failed lookup
  // leaves it as it was.
  CLSID clsid = IID_IUnknown;
  EXPECT_EQ(VnCLSIDFromProgID(QStringLiteral("Nobody.Here"), &clsid), REGDB_E_CLASSNOTREG);
  EXPECT_EQ(clsid, IID_IUnknown) << "left untouched";
  EXPECT_EQ(VnCLSIDFromProgID(QStringLiteral("Nobody.Here"), nullptr), E_POINTER);
  HRESULT hr = S_OK;
  void *object = nullptr;
  // With an empty registry the error carries REGDB_E_CLASSNOTREG, and the message gives the class
  // as its GUID text.
  const QString message =
      FailureOf([&] { VnCreateInstance(CLSID_VnTestEcho, IID_IUnknown, &object); }, &hr);
  EXPECT_EQ(hr, REGDB_E_CLASSNOTREG);
  EXPECT_TRUE(message.contains(VnGuidText(CLSID_VnTestEcho))) << message.toStdString();
}

TEST_F(VnComLoader, BadLibrariesFailByName) {
  // Three broken libraries are built here in a temporary folder: one that is missing, one holding
  // plain text and one that is empty. NoExports adds a fourth that loads but has no entry points.
  QTemporaryDir dir;
  const QString missing = dir.filePath(QStringLiteral("Missing.so"));
  const QString notALibrary = dir.filePath(QStringLiteral("Text.so"));
  ASSERT_TRUE(VnTestWriteBytes(notALibrary, "this is no shared object\n"));
  const QString empty = dir.filePath(QStringLiteral("Empty.so"));
  ASSERT_TRUE(VnTestWriteBytes(empty, QByteArray()));

  struct Case {
    QString library;
    const char *expectedWords;
  };
  const Case cases[] = {{missing, "does not exist"},
                        {notALibrary, "cannot be loaded"},
                        {empty, "cannot be loaded"},
                        {NoExports, "does not export"}};
  for (const Case &c : cases) {
    const std::string name = c.library.toStdString();
    const QString shown = QFileInfo(c.library).fileName();
    // Registration, unregistration and version reading must each fail with a message that holds
    // both the file name and the words for the reason.
    for (const QString &message :
         {FailureOf([&] { VnRegisterServer(c.library); }), FailureOf([&] { VnUnregisterServer(c.library); }),
          FailureOf([&] { VnGetFileVersion(c.library); })}) {
      EXPECT_TRUE(message.contains(shown)) << name << ": " << message.toStdString();
      EXPECT_TRUE(message.contains(QString::fromLatin1(c.expectedWords))) << name << ": " << message.toStdString();
    }

    // Registered by hand, creating its class fails cleanly.
    constexpr CLSID clsid = VnGuid("{0F0F0F0F-0000-4000-8000-000000000002}");
    TVnClassRegistry registry;
    registry.Add(QStringLiteral("Broken.Class"), clsid, c.library);
    registry.Save();
    void *object = reinterpret_cast<void *>(1);
    // Creation gives CLASS_E_CLASSNOTAVAILABLE and nulls the out pointer that was set to 1 above.
    EXPECT_EQ(VnCoCreateInstance(clsid, IID_IUnknown, &object), CLASS_E_CLASSNOTAVAILABLE) << name;
    EXPECT_EQ(object, nullptr) << name;
  }
  // Broken.Class entries may be in the file, but the test ProgID must not be, since every
  // VnRegisterServer call above failed.
  EXPECT_FALSE(QFileInfo::exists(VnClassRegistryFile()) &&
               TVnClassRegistry().ClassOf(QStringLiteral("TestComScanner.Scanner")))
      << "a failed registration writes nothing";
}

TEST_F(VnComLoader, FileVersionComesFromThePlugin) {
  // The version text is read from the plug-in itself; FileVersionText gives the same answer only
  // once the plug-in reader is installed.
  EXPECT_EQ(VnGetFileVersion(Plugin), QStringLiteral("1.2.3.4"));
  VnInstallPluginVersionReader();
  EXPECT_EQ(FileVersionText(Plugin), QStringLiteral("1.2.3.4"));
  EXPECT_EQ(FileVersionText(NoExports), QString()) << "a plug-in that cannot answer has no version";
  // An empty reader is installed again so the reader does not carry over into later tests.
  VnSetPluginVersionReader({});
}

TEST_F(VnComLoader, LibrariesAreOpenedOnce) {
  // The library is opened through its handle cache; a path with "/./" in it must give back the
  // same handle.
  void *first = VnLoadComLibrary(Plugin);
  // Another spelling of the same file is the same library.
  const QString other = QFileInfo(Plugin).absolutePath() + QStringLiteral("/./") + QFileInfo(Plugin).fileName();
  EXPECT_EQ(VnLoadComLibrary(other), first);
}

} // namespace
