/*
 * Runs one user command under a catch-all guard and shows whatever it throws in an error box.
 */
#include "ui/commands/VnCommandGuard.h"

#include "core/VnError.h"
#include "core/VnMessages.h"

#include <new>

bool VnRunCommand(const std::function<void()> &command) {
  QString message;
  try {
    command();
    return true;
  } catch (const EVnError &e) {
    message = e.Message();
  } catch (const std::bad_alloc &) {
    // Caught before std::exception, since std::bad_alloc derives from it and would otherwise show
    // the library's own text.
    message = QStringLiteral("There is not enough memory to finish this command.");
  } catch (const std::exception &e) {
    message = QString::fromLocal8Bit(e.what());
  } catch (...) {
    message = QStringLiteral("The command failed for a reason the program cannot name.");
  }
  // Shown outside the handler: the box runs an event loop of its own.
  VnMessageDlg(message, TVnMsgType::Error);
  return false;
}
