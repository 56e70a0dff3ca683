#include "core/VnGuiThread.h"

#include <QCoreApplication>
#include <QThread>

bool VnCanShowDialog() {
  // Asked by name: the core does not link the widgets library.
  const QCoreApplication *app = QCoreApplication::instance();
  return app && app->inherits("QApplication") && QThread::currentThread() == app->thread();
}
