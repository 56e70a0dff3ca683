/*
 * Creates scanner plug-ins through their registered class and reads the self-description they
 * return as XML from GetInfo. When the first creation attempt fails, it registers the plug-in file
 * and tries once more. ReadScannerInfo lets every error reach the caller. GetScannerInfo turns
 * creation failures into a message and empty info.
 */
#include "plugins/VnScannerManager.h"

#include "com/VnComLoader.h"
#include "com/VnComText.h"
#include "com/VnPluginRules.h"

#include "core/VnError.h"
#include "core/VnMessages.h"
#include "core/VnXml.h"

#include "vantria/IGeneralScanner.h"

namespace {

TVnComPtr<IGeneralScanner> CreateByClassId(const QString &classId, const QString &fileName) {
  const std::optional<GUID> clsid = VnGuidFromText(classId);
  // An empty or malformed class id lands here, and GetClassID gives an empty one for an
  // unregistered ProgID.
  if (!clsid)
    throw EVnError(QStringLiteral("%1 has not registered its class.").arg(fileName));
  TVnComPtr<IGeneralScanner> scanner;
  VnCreateInstance(*clsid, IID_IGeneralScanner, scanner.Receive());
  return scanner;
}

} // namespace

TVnComPtr<IGeneralScanner> TVnScannerManager::CreateScanner(int index) {
  try {
    // There is a single retry: an error from RegisterServer or from the second attempt goes to the
    // caller.
    return CreateByClassId(GetClassID(index), FileName(index));
  } catch (const EVnError &) {
    // A scanner copied into the folder by hand has not registered itself yet.
    RegisterServer(FilePath(index));
    return CreateByClassId(GetClassID(index), FileName(index));
  }
}

TVnScannerInfo TVnScannerManager::ReadScannerInfo(int index) {
  return AskInfo(CreateScanner(index).Get(), index);
}

TVnScannerInfo TVnScannerManager::AskInfo(IGeneralScanner *scanner, int index) {
  TVnVariant answer;
  VnCheckPluginCall(scanner->GetInfo(answer.Receive()), FileName(index), "GetInfo");
  const QString text = VnVariantText(answer.Value()); // UTF-16 whatever the scanner's version
  pugi::xml_document doc;
  try {
    // The XML is parsed from the UTF-8 encoding of the converted text.
    VnXmlLoad(doc, text.toUtf8(), FileName(index));
  } catch (const EVnError &) {
    // For a string answer, the error shows the converted text and also the text as VnBstrUtf8Text
    // reads it, so both readings of the answer appear.
    const QString raw = answer.Value().vt == VT_BSTR ? VnBstrUtf8Text(answer.Value().bstrVal) : text;
    throw EVnError(QStringLiteral("Scanner %1 returned invalid data:\n\"%2\"\n\"%3\"").arg(FileName(index), text, raw));
  }
  const pugi::xml_node root = doc.document_element();
  // The info comes from the root's name, supported_file_extensions and short_description children.
  return {VnXmlText(root.child("name")), VnXmlText(root.child("supported_file_extensions")),
          VnXmlText(root.child("short_description"))};
}

TVnScannerInfo TVnScannerManager::GetScannerInfo(int index) {
  TVnComPtr<IGeneralScanner> scanner;
  try {
    scanner = CreateScanner(index);
  } catch (const EVnError &) {
    VnMessageDlg(BaseName(index) + QStringLiteral(" - ") +
                     QStringLiteral("Requested plug-in could not be initialized.\r\nTo correct this issue, please "
                                    "re-install Vantria."),
                 TVnMsgType::Error);
    // Any creation failure, a failed registration included, becomes a message and empty info.
    // Errors of GetInfo itself still reach the caller.
    return {};
  }
  return AskInfo(scanner.Get(), index);
}

void TVnScannerManager::ShowDetails(QStringList &lines, int index) {
  TVnPluginManager::ShowDetails(lines, index);
  const TVnScannerInfo info = GetScannerInfo(index);
  lines << QStringLiteral("Name: %1").arg(info.Name)
        << QStringLiteral("Supported Extensions: %1").arg(info.SupportedExtensions)
        << QStringLiteral("Description: %1").arg(info.ShortDescription);
}
