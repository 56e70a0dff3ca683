/*
 * Picks the scanner kind for a file and tells whether that kind's scanner is installed. Files that
 * are not executables are matched by extension against the fixed kind table: the first installed
 * kind that claims the extension wins, otherwise the first kind that claims it, otherwise Text.
 * Files ending in .exe, .dll or .ocx are mapped and probed instead: MUI resources stop the search
 * with sfMui, then the VCL, VB and .NET probes are tried in that order, and plain PE is the
 * fallback, flagged sfPacked by entropy. Installation is looked up in class IDs that are read from
 * the scanner manager and cached; on the first miss, each scanner file without a class ID is
 * registered once and the cache is read again.
 */
#include "plugins/VnFileSniffer.h"

#include "plugins/VnFileProbes.h"
#include "plugins/VnScannerManager.h"

#include "core/VnError.h"
#include "core/VnMappedFile.h"
#include "core/VnPeImage.h"

#include <QFileInfo>
#include <QStringList>
#include <QStringTokenizer>
#include <QStringView>

#include <array>
#include <functional>

namespace {

// Each kind gets its name, its extensions and its class ID, two empty fields, and the sfNormal
// flag.
#define VN_KIND(name, extensions, classId) \
  TVnSnifferInfo { QStringLiteral(name), QStringLiteral(extensions), QStringLiteral(classId), {}, {}, sfNormal }

// The order decides ties: the first installed kind that claims an extension wins.
const std::array<TVnSnifferInfo, 30> kKinds{
    VN_KIND("Db", ".mdb; .gds; .mdf", "{5F6F7FDD-6C7F-47A0-B8AB-CFB380306D38}"),
    VN_KIND("CHM", ".chm", "{254FEE17-C217-43D8-83EB-68E82FB02C68}"),
    VN_KIND("DelphiCBSource", ".dpr; .bpr; .dpk; .cbproj", "{95E3B58F-A92C-4C8B-9B91-9E49A31D5F6D}"),
    VN_KIND("Dita", ".dita", "{788615AF-A62A-4B81-83E5-5C16616173CD}"),
    VN_KIND("Flash", ".swf", "{C303FF97-D8F4-4E1F-971C-5EA1CE263780}"),
    VN_KIND("Html", ".htm; .html; .asp; .aspx", "{26628E8F-D57D-4A5B-80AF-C79D004BF3CC}"),
    VN_KIND("Java", ".java; .jar; .properties", "{599B329E-2F55-402B-9607-0D764AE126EA}"),
    VN_KIND("Loc", ".loc", "{637D5F45-F2C4-4B89-A353-F4A4D4F8B24B}"),
    VN_KIND("MSI", ".msi", "{E8BCD3C6-AB13-4991-A348-146C9664AC9A}"),
    VN_KIND("MSXML", ".xml", "{5D63EF46-5692-4E10-84DE-18603E406433}"),
    VN_KIND("Net", ".resx; .resources; .bdsproj; .csproj; .vbproj; .sln", "{3F7FD30B-EB71-4C3F-A824-5FC414B698CF}"),
    VN_KIND("NetAssembly", ".exe; .dll", "{4680FF1D-54D7-4D06-8211-1EE7F50FD8CD}"),
    VN_KIND("Open Office", ".odt; .odg; .odp; .ods", "{A1256251-1FDA-4CBE-AD2C-2E84968AB958}"),
    VN_KIND("Palm", ".prc; .ovl", "{808A6DAE-DCFC-4935-857F-317733031524}"),
    VN_KIND("PDF", ".pdf", "{3DD0C05C-F5B5-44FD-A77A-8E832CC25300}"),
    VN_KIND("PE", ".exe; .dll; .ocx", "{15E641C1-EBD7-48FB-B3FA-8CB95E26F550}"),
    VN_KIND("PO", ".po", "{935D248E-3601-4CF3-8CD9-6D5A92A46752}"),
    VN_KIND("Ppt", ".ppt", "{B7ED0018-103E-4D37-BD6C-7B968C82C3CE}"),
    VN_KIND("Rave", ".rav", "{353797E3-E123-407B-A490-E94F7755062B}"),
    VN_KIND("RoboHelp", ".hhp", "{4328401E-5119-41F2-881F-0E87DB85AA66}"),
    VN_KIND("RC", ".rc", "{5F30D072-6B0D-4D6A-AD52-4936E37E5869}"),
    VN_KIND("Source", ".pas; .sql; .vb; .vbs", "{24B4F2FC-A33F-46E2-A77A-39062298923A}"),
    VN_KIND("Text", ".*", "{57BE2D5B-8B00-4E5F-B4E5-4B6FF97E7BEA}"),
    VN_KIND("VB", ".exe; .dll; .ocx", "{E32C9FF6-624C-4CCF-90C7-C7593528CCEF}"),
    VN_KIND("VCL", ".exe; .dll; .bpl; .dfm; .rtm; .ocx", "{B0885211-D5E5-4932-8222-A80BD737E4B6}"),
    VN_KIND("Xlf", ".xlf", "{A64092BE-3B3F-4172-B1C8-7D020A80619D}"),
    VN_KIND("Xls", ".xls", "{CBBB6C8C-3259-4551-9F18-DBE9832FAB73}"),
    VN_KIND("XML", ".xml; .xsd", "{AD71D440-1B17-470E-8433-D87002BA1E3D}"),
    VN_KIND("XMLAttribute", ".xml", "{744B97BA-CFB1-4833-9806-DF1D6B18C670}"),
    VN_KIND("XMLHyperText", ".dita; .xhtml", "{D29216E0-C77D-46AC-9D1A-C71480FE6A22}"),
};

#undef VN_KIND

// Text claims ".*", which is never equal to a real extension, so the extension loop skips it and
// it serves only as the last fallback.
const QString kTextKind = QStringLiteral("Text");
const QString kPeKind = QStringLiteral("PE");

// These three go through the content probes because several kinds claim them; ".bpl", claimed only
// by VCL, goes through extension matching.
bool IsExecutableExtension(const QString &extension) {
  return extension == QLatin1String(".exe") || extension == QLatin1String(".dll") ||
         extension == QLatin1String(".ocx");
}

/// True when `extension` (lower case, with its dot) is one of the kind's.
bool KindClaims(const TVnSnifferInfo &kind, const QString &extension) {
  // Views into the table's text: asked for every kind on every Sniff, so no
  // list of copies is built.
  for (const QStringView entry : QStringView(kind.Extensions).tokenize(u';'))
    if (entry.trimmed().compare(extension, Qt::CaseInsensitive) == 0)
      return true;
  return false;
}

/// Runs `probe` on the image of a file, which must be readable.
bool ProbeFile(const QString &fileName, const std::function<bool(const TVnPeImage &)> &probe) {
  // The mapping stays open while the probe runs, because the image is built from its bytes.
  const TVnMappedFile file(fileName);
  return probe(TVnPeImage(file.Bytes()));
}

double StreamedEntropy(TVnMappedFile &file) {
  TVnByteHistogram histogram;
  file.Stream([&histogram](std::span<const unsigned char> chunk) { histogram.Add(chunk); });
  return histogram.Entropy();
}

} // namespace

std::span<const TVnSnifferInfo> TVnFileSniffer::Kinds() {
  return kKinds;
}

TVnSnifferInfo TVnFileSniffer::FindKind(const QString &name) {
  for (const TVnSnifferInfo &kind : kKinds)
    if (kind.Name.compare(name, Qt::CaseInsensitive) == 0)
      return kind;
  // No kind matches the name (compared without regard to case), so the result is an empty kind
  // with no class ID.
  return {};
}

const QStringList &TVnFileSniffer::ClassIds() {
  // The list is built lazily, with index i matching scanner i, so an empty entry marks a scanner
  // file whose class is not registered.
  if (!FClassIds) {
    FClassIds.emplace();
    for (int i = 0; i < FScanners.Count(); ++i)
      FClassIds->append(FScanners.GetClassID(i));
  }
  return *FClassIds;
}

void TVnFileSniffer::RegisterFolderOnce() {
  if (FRegistered)
    return;
  // The flag is set before registering, so a failed attempt is not repeated on later calls.
  FRegistered = true;
  // The loop walks a copy, because the cache is dropped and read again below.
  const QStringList known = ClassIds();
  for (int i = 0; i < known.size(); ++i) {
    if (!known[i].isEmpty())
      continue;
    try {
      RegisterServer(FScanners.FilePath(i));
    } catch (const EVnError &) {
      // A file that cannot register serves no class: the answer stays "no".
    }
  }
  FClassIds.reset(); // read again with what the files have registered
}

bool TVnFileSniffer::IsInstalled(const QString &classId) {
  // An empty ID never counts as installed; otherwise it would match the empty entries of
  // unregistered files.
  if (classId.isEmpty())
    return false;
  if (ClassIds().contains(classId))
    return true;
  // Once registration has been tried, a missing ID stays missing and registration is not retried.
  if (FRegistered)
    return false;
  RegisterFolderOnce();
  return ClassIds().contains(classId);
}

bool TVnFileSniffer::Sniff(const QString &fileName, TVnSnifferInfo &info) {
  info = {};
  // The suffix is lowered, so "Help.CHM" is looked up as ".chm"; a name with no suffix gives false
  // with an empty kind.
  const QString suffix = QFileInfo(fileName).suffix().toLower();
  if (suffix.isEmpty())
    return false;
  const QString extension = QLatin1Char('.') + suffix;

  if (!IsExecutableExtension(extension)) {
    const TVnSnifferInfo *first = nullptr;
    for (const TVnSnifferInfo &kind : kKinds) {
      if (kind.Name == kTextKind || !KindClaims(kind, extension))
        continue;
      if (IsInstalled(kind.ClassId)) {
        info = kind;
        return true;
      }
      if (!first)
        first = &kind;
    }
    // For ".xml", MSXML, XML and XMLAttribute all claim it and the first installed one has already
    // returned; if none is installed, MSXML is reported with false, so the caller still learns
    // which kind is missing.
    info = first ? *first : FindKind(kTextKind);
    return IsInstalled(info.ClassId);
  }

  TVnMappedFile file(fileName);
  const TVnPeImage image(file.Bytes());
  // A file the loader would not take as an image has no MUI resources either.
  if (image.IsValid() && VnHasMuiResources(image)) {
    // The answer is false even when the PE scanner is installed; sfMui tells the caller why.
    info = FindKind(kPeKind);
    info.Flag = sfMui;
    return false;
  }
  // The first probe that answers yes decides, so an image that is both VCL and .NET is reported as
  // VCL.
  if (VnIsVclImage(image))
    info = FindKind(QStringLiteral("VCL"));
  else if (VnIsVbImage(image))
    info = FindKind(QStringLiteral("VB"));
  else if (VnIsNetImage(image))
    info = FindKind(QStringLiteral("NetAssembly"));
  else {
    info = FindKind(kPeKind);
    // Only plain PE images are measured: an entropy of 7.2 is at or above 6.5, which sets
    // sfPacked, but the kind stays PE and the answer still depends on installation.
    if (StreamedEntropy(file) >= kVnPackedEntropy)
      info.Flag = sfPacked;
  }
  return IsInstalled(info.ClassId);
}

void TVnFileSniffer::BuildFilter(TVnFileSnifferODFilter &filter) {
  QStringList patterns;
  QString filters;
  for (const TVnSnifferInfo &kind : kKinds) {
    // Only installed kinds add to the combined pattern, while every kind gets a filter entry of
    // its own.
    if (IsInstalled(kind.ClassId))
      patterns << kind.Extensions;
    // For CHM this appends "CHMScanner files (.chm)|.chm|", which the wildcard step below turns
    // into "CHMScanner files (*.chm)|*.chm|". Text's ".*" becomes "*.*", and the trailing "|" is
    // kept.
    filters += QStringLiteral("%1 files (%2)|%2|").arg(kind.Name + QStringLiteral("Scanner"), kind.Extensions);
  }
  const auto wildcards = [](QString text) { return text.replace(QLatin1Char('.'), QLatin1String("*.")); };
  filter.AllPatterns = wildcards(patterns.join(QLatin1String("; ")));
  filter.Filters = wildcards(filters);
}

bool TVnFileSniffer::HasNoMuiResources(const QString &fileName) {
  // An image that is not valid counts as having no MUI resources, the same way Sniff treats it.
  return ProbeFile(fileName, [](const TVnPeImage &image) { return !image.IsValid() || !VnHasMuiResources(image); });
}

bool TVnFileSniffer::IsVclFile(const QString &fileName) {
  return ProbeFile(fileName, VnIsVclImage);
}

bool TVnFileSniffer::IsVbFile(const QString &fileName) {
  return ProbeFile(fileName, VnIsVbImage);
}

bool TVnFileSniffer::IsNetAssembly(const QString &fileName) {
  return ProbeFile(fileName, VnIsNetImage);
}

double TVnFileSniffer::Entropy(const QString &fileName) {
  TVnMappedFile file(fileName);
  return StreamedEntropy(file);
}

// This uses the same threshold Sniff uses to set sfPacked.
bool TVnFileSniffer::IsPacked(const QString &fileName) {
  return Entropy(fileName) >= kVnPackedEntropy;
}
