#include "ui/history/VnDescriptionPane.h"

#include <QDesktopServices>
#include <QImage>
#include <QTextDocument>
#include <QUrl>

TVnDescriptionPane::TVnDescriptionPane(QWidget *parent) : QTextBrowser(parent) {
  setObjectName(QStringLiteral("DescriptionPane"));
  setOpenLinks(false);
  setOpenExternalLinks(false);
  setVisible(false);
  connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl &url) {
    if (!IsOpenableLink(url))
      return;
    emit LinkOpened(url);
    QDesktopServices::openUrl(url);
  });
}

void TVnDescriptionPane::SetDescription(const std::optional<QString> &description) {
  if (description == FShown)
    return; // asked on every refresh of the window: keep the scroll position
  FShown = description;
  if (!description) {
    clear();
    setVisible(false);
    return;
  }
  setHtml(QStringLiteral("<html>") + *description + QStringLiteral("</html>"));
  setVisible(true);
}

QVariant TVnDescriptionPane::loadResource(int type, const QUrl &name) {
  (void)name;
  ++FRefused;
  // Never nothing: given a null value or a null image, the document and its
  // image handler read the named file themselves. A blank pixel and an empty
  // text stand in for whatever was named.
  if (type == QTextDocument::ImageResource) {
    QImage blank(1, 1, QImage::Format_ARGB32);
    blank.fill(Qt::transparent);
    return blank;
  }
  return QByteArray();
}

bool TVnDescriptionPane::IsOpenableLink(const QUrl &url) {
  const QString scheme = url.scheme().toLower();
  return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
                           scheme == QLatin1String("mailto"));
}

#include "moc_VnDescriptionPane.cpp"
