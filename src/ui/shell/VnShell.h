#pragma once

#include <QString>

class QDBusConnection;

/// Opens a document, folder or program with the desktop's default handler,
/// showing the busy cursor meanwhile. False when the desktop could not.
bool OpenWithShell(const QString &fileName);

/// Shows a file in its folder: selected, through the file manager's
/// org.freedesktop.FileManager1 service on the session bus when one runs or
/// can be started there; else (and when the file manager answers with an
/// error) the folder opens as OpenWithShell opens it. The file manager is not
/// waited for. False when nothing could be asked to show it.
bool VnShowInFolder(const QString &fileName);
/// The same on another bus.
bool VnShowInFolder(const QString &fileName, const QDBusConnection &bus);
