/*
 * Keeps what the scanner selection window shows, apart from its widgets. The constructor lists
 * every kind the sniffer knows, with caption, extensions, icon if present and whether it is
 * installed. Open must succeed for a file before Message and Proposed describe that file. Open
 * sniffs the file, stops on a read error or MUI file, asks about a packed one, then sets the
 * message and the proposed row.
 */
#include "ui/scanners/VnScannerSelection.h"

#include "ui/help/VnWebAddresses.h"

#include "plugins/VnFileSniffer.h"

#include "core/VnError.h"
#include "core/VnMessages.h"

#include <QFileInfo>
#include <QUrlQuery>

namespace {

const char *const kPackedQuestion =
    "Seems this file is packed. Vantria doesn't support packed files, it should be unpacked before using Vantria, "
    "but you may try to continue scan.\r\nDo you wish to continue?";
const char *const kMuiError =
    "This application uses MUI architecture for localization, which is currently not supported by Vantria.\r\n"
    "Please check Vantria online help topics for more information.";

// Strips one pair of surrounding double quotes: "\"*.xml\"" becomes "*.xml". A lone quote
// character is left as it is by the size check.
QString WithoutQuotes(const QString &text) {
  if (text.size() >= 2 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"')))
    return text.mid(1, text.size() - 2);
  return text;
}

} // namespace

TVnScannerSelection::TVnScannerSelection(TVnFileSniffer &sniffer, const QString &iconFolder) : FSniffer(sniffer) {
  for (const TVnSnifferInfo &kind : TVnFileSniffer::Kinds()) {
    // The folder is joined without a separator, so it must end in one. The icon path is kept only
    // when that file exists.
    const QString icon = iconFolder + kind.ClassId + QStringLiteral(".ico");
    FChoices.append({kind.Name, QStringLiteral("  ") + kind.Name + QStringLiteral(" Scanner"),
                     WithoutQuotes(kind.Extensions), kind.ClassId, QFileInfo(icon).isFile() ? icon : QString(),
                     FSniffer.IsInstalled(kind.ClassId)});
  }
}

bool TVnScannerSelection::Open(const QString &fileName) {
  TVnSnifferInfo info;
  try {
    FSniffer.Sniff(fileName, info);
  } catch (const EVnError &e) {
    VnMessageDlg(e.Message(), TVnMsgType::Error);
    return false;
  }
  // For a packed file, any answer but Yes ends the selection.
  if (info.Flag == sfPacked &&
      VnMessageDlg(QLatin1String(kPackedQuestion), TVnMsgType::Confirmation,
                   TVnMsgButton::Yes | TVnMsgButton::No) != TVnMsgButton::Yes)
    return false;
  if (info.Flag == sfMui) {
    // A MUI application is always refused after the error message.
    VnMessageDlg(QLatin1String(kMuiError), TVnMsgType::Error, TVnMsgButton::OK, 0, QStringLiteral("Error"));
    return false;
  }
  FMessage = info.ClassId.isEmpty()
                 ? QStringLiteral("Please select a scanner.")
                 : QStringLiteral("Vantria suggests using the %1 scanner for this file.").arg(info.Name);
  // Reset on each Open so an earlier file's proposal does not carry over. An empty sniffed name
  // never matches, so row 0 stays proposed.
  FProposed = 0;
  for (int row = 0; row < FChoices.size(); ++row)
    if (!info.Name.isEmpty() && FChoices[row].Name.compare(info.Name, Qt::CaseInsensitive) == 0) {
      FProposed = row;
      break;
    }
  return true;
}

QUrl TVnScannerSelection::FeedbackMail() {
  // A mailto URL with the subject as a query item.
  QUrl mail(QStringLiteral("mailto:") + QLatin1String(kVnScannerFeedbackAddress));
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("subject"), QStringLiteral("Vn Scanners"));
  mail.setQuery(query);
  return mail;
}
