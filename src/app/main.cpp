// vantriadesk: the desktop program.

#include "com/VnComLoader.h"
#include "config/VnConfiguration.h"
#include "core/VnCustomLanguages.h"
#include "core/VnError.h"
#include "core/VnFileDialogs.h"
#include "core/VnLanguages.h"
#include "core/VnMessages.h"
#include "core/VnVersion.h"
#include "project/VnBookmarks.h"
#include "ui/commands/VnCommandCatalogue.h"
#include "ui/settings/VnOptionsForm.h"
#include "ui/shell/VnBookmarkCommands.h"
#include "ui/shell/VnDataModule.h"
#include "ui/shell/VnInstanceMessage.h"
#include "ui/shell/VnMainForm.h"
#include "ui/widgets/VnIconTheme.h"
#include "ui/widgets/VnWidgetFileDialogs.h"
#include "ui/widgets/VnWidgetMessageBoxes.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <QTimer>

namespace {

// For scripts/screenshot: $VANTRIA_START_COMMAND names a command run once the
// window shows; $VANTRIA_START_PAGE a page of the Options dialog to show.
void RunStartCommand(TVnDataModule &data) {
  const QString command = qEnvironmentVariable("VANTRIA_START_COMMAND");
  if (command.isEmpty())
    return;
  QTimer::singleShot(0, &data, [&data, command] {
    const QString page = qEnvironmentVariable("VANTRIA_START_PAGE");
    if (!page.isEmpty())
      QTimer::singleShot(0, &data, [page] {
        if (auto *form = qobject_cast<TVnOptionsForm *>(QApplication::activeModalWidget()))
          form->SelectPage(page);
      });
    if (QAction *action = data.Commands().Actions().value(command); action && action->isEnabled())
      action->trigger();
  });
}

// For scripts/screenshot: $VANTRIA_PALETTE=dark shows the program as a desktop
// with a dark colour scheme would, to check that every colour stays readable.
void UseDarkPaletteWhenAsked() {
  if (qEnvironmentVariable("VANTRIA_PALETTE") != QLatin1String("dark"))
    return;
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  QPalette dark;
  const QColor window(53, 53, 53), base(35, 35, 35), text(230, 230, 230), disabled(127, 127, 127);
  dark.setColor(QPalette::Window, window);
  dark.setColor(QPalette::WindowText, text);
  dark.setColor(QPalette::Base, base);
  dark.setColor(QPalette::AlternateBase, window);
  dark.setColor(QPalette::ToolTipBase, base);
  dark.setColor(QPalette::ToolTipText, text);
  dark.setColor(QPalette::PlaceholderText, disabled);
  dark.setColor(QPalette::Text, text);
  dark.setColor(QPalette::Button, window);
  dark.setColor(QPalette::ButtonText, text);
  dark.setColor(QPalette::Link, QColor(110, 170, 255));
  dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
  dark.setColor(QPalette::HighlightedText, Qt::black);
  for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    dark.setColor(QPalette::Disabled, role, disabled);
  QApplication::setPalette(dark);
}

} // namespace

int main(int argc, char *argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("vantria"));
  QApplication::setApplicationDisplayName(VnProgramName());
  QApplication::setApplicationVersion(VnProgramVersion());
  // A bookmark file for a program that already runs is shown there.
  const QStringList arguments = QApplication::arguments().mid(1);
  if (const QString bookmark = GetBookmarkParam(arguments);
      !bookmark.isEmpty() && VnHandToRunningInstance(VnInstanceSocketName(), QFileInfo(bookmark).absoluteFilePath()))
    return 0;
  UseDarkPaletteWhenAsked();
  VnUseIconTheme(); // after the palette: a dark one takes light icons

  TVnWidgetMessageBoxes messageBoxes;
  TVnWidgetFileDialogs fileDialogs;
  VnSetMessageBoxes(&messageBoxes);
  VnSetFileDialogs(&fileDialogs);

  VnInstallLanguageTable();
  VnInstallPluginVersionReader(); // plug-ins tell their own versions
  try {
    LoadCustomLanguages();
  } catch (const EVnError &e) {
    VnMessageDlg(e.Message(), TVnMsgType::Warning); // the built-in languages still serve
  }

  int result = 0;
  {
    // The data module outlives the main window and saves the settings when it goes.
    TVnDataModule data(VnConfig());
    TMainForm window(data, arguments);
    window.show();
    // Later starts with a bookmark file hand it to this window.
    TVnInstanceServer instances;
    instances.Listen(VnInstanceSocketName());
    QObject::connect(&instances, &TVnInstanceServer::BookmarkReceived, &window, [&window](const QString &path) {
      window.raise();
      window.activateWindow();
      window.Bookmarks().OpenBookmark(path);
    });
    RunStartCommand(data);
    result = app.exec();
  }
  VnSetFileDialogs(nullptr);
  VnSetMessageBoxes(nullptr);
  return result;
}
