#include "ui/widgets/VnIconTheme.h"

#include <QApplication>
#include <QIcon>
#include <QPalette>

#include <gtest/gtest.h>

namespace {

TEST(VnIconTheme, WithoutADesktopThemeBreezeServesInTheColoursOfThePalette) {
  const QPalette saved = QGuiApplication::palette();
  // No desktop theme, as on a bare X session or a virtual screen.
  QIcon::setThemeName(QString());
  VnUseIconTheme();
  EXPECT_EQ(QIcon::themeName(), QStringLiteral("breeze"));
  EXPECT_FALSE(QIcon::fromTheme(QStringLiteral("document-open")).pixmap(22, 22).isNull());
  // A dark palette takes the light icons.
  QPalette dark = saved;
  dark.setColor(QPalette::Window, QColor(45, 45, 45));
  QApplication::setPalette(dark);
  VnUseIconTheme();
  EXPECT_EQ(QIcon::themeName(), QStringLiteral("breeze-dark"));
  QApplication::setPalette(saved);
  // The desktop's own choice stays.
  QIcon::setThemeName(QStringLiteral("Adwaita"));
  VnUseIconTheme();
  EXPECT_EQ(QIcon::themeName(), QStringLiteral("Adwaita"));
  QIcon::setThemeName(QString());
  VnUseIconTheme();
}

} // namespace
