#include "ui/grid/VnBookmarkImage.h"

#include "ui/grid/VnGridModel.h"

#include "project/VnBookmarks.h"
#include "project/VnV7Project.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <array>

namespace {

/// A tag shaped like a ribbon bookmark, dark enough for white digits on
/// light and dark palettes alike.
QPixmap BookmarkPixmap(int number, int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  const qreal w = size, h = size;
  QPainterPath ribbon;
  ribbon.moveTo(w * 0.12, 0);
  ribbon.lineTo(w * 0.88, 0);
  ribbon.lineTo(w * 0.88, h);
  ribbon.lineTo(w * 0.5, h * 0.78);
  ribbon.lineTo(w * 0.12, h);
  ribbon.closeSubpath();
  painter.fillPath(ribbon, QColor(30, 100, 200));
  QFont font;
  font.setBold(true);
  font.setPixelSize(int(h * 0.7));
  painter.setFont(font);
  painter.setPen(Qt::white);
  painter.drawText(QRectF(0, 0, w, h * 0.8), Qt::AlignCenter, QString::number(number));
  return pixmap;
}

} // namespace

QIcon VnBookmarkIcon(int number) {
  if (number < 0 || number >= TVnBookmarks::kCount)
    return {};
  // Kept to the end of the process: pixmaps must not outlive the application object.
  static auto *icons = new std::array<QIcon, TVnBookmarks::kCount>;
  QIcon &icon = (*icons)[std::size_t(number)];
  if (icon.isNull())
    for (const int size : {16, 24, 32})
      icon.addPixmap(BookmarkPixmap(number, size));
  return icon;
}

void VnConnectBookmarkImages(TVnGridModel &model) {
  TVnV7Project &project = model.Project();
  model.BookmarkImage = [&project](int row) -> QVariant {
    const int number = project.Bookmarks().BookmarkOfRow(project.GetRowValue(row, rfName));
    return number < 0 ? QVariant() : QVariant(VnBookmarkIcon(number));
  };
}
