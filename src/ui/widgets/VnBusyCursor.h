#pragma once

#include <QCursor>
#include <QGuiApplication>

/// Shows the hourglass while a long step runs, also when the step fails.
class TVnBusyCursor {
public:
  TVnBusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~TVnBusyCursor() { QGuiApplication::restoreOverrideCursor(); }
  TVnBusyCursor(const TVnBusyCursor &) = delete;
  TVnBusyCursor &operator=(const TVnBusyCursor &) = delete;
};
