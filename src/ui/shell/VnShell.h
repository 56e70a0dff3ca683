#pragma once

#include <QString>

#include <QDBusConnection>

/// Opens a document, folder or program with the desktop's default handler,
/// showing the busy cursor meanwhile. False when the desktop could not.
bool OpenWithShell(const QString &fileName);

/// Shows a file in its folder: selected, through the file manager's
/// org.freedesktop.FileManager1 service on `bus` when one answers there;
/// else the folder opens as OpenWithShell opens it. False when neither could.
bool VnShowInFolder(const QString &fileName, QDBusConnection bus = QDBusConnection::sessionBus());
