#include "ui/scanning/VnLocalizedFileActions.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>

std::unique_ptr<QMimeData> VnFileListMimeData(const QString &file) {
  const QUrl url = QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath());
  auto data = std::make_unique<QMimeData>();
  data->setUrls({url});
  // Without it, GNOME's file managers see no file to paste.
  data->setData(QStringLiteral("x-special/gnome-copied-files"),
                "copy\n" + url.toString(QUrl::FullyEncoded).toUtf8());
  return data;
}

void VnCopyFileToClipboard(const QString &file) {
  QGuiApplication::clipboard()->setMimeData(VnFileListMimeData(file).release()); // the clipboard owns it
}
