#pragma once

// Paths as project files store them. A project made on Windows holds paths
// such as "sub\a.rc" or "C:\work\a.rc": relative ones are read with "/" for
// "\", while drive ("C:...") and network ("\\server\...") paths are kept as
// stored and count as absolute, since nothing here can resolve them.

#include <QString>

/// True when a stored path is absolute: absolute here ("/..."), or a Windows
/// drive ("C:...") or network ("\\server\...") path.
bool VnIsStoredPathAbsolute(const QString &path);
/// True for a Windows drive ("C:...") or network ("\\server\...") path: one
/// that is kept as stored, never opened or created here.
bool VnIsWindowsPath(const QString &path);

/// A stored path made absolute against `baseFolder` (the project file's
/// folder): an absolute path comes back as stored; a relative one has its "\"
/// read as "/" and is joined to the base and cleaned ("sub\..\a.rc" ->
/// "<base>/a.rc"). Without a base a relative path stays relative (with "/").
/// Empty stays empty.
QString VnResolveStoredPath(const QString &path, const QString &baseFolder);

/// The form in which two stored paths compare: "\" read as "/", cleaned ("."
/// and ".." parts and doubled or trailing separators removed); letter case
/// is kept, as this system's file names differ by case.
QString VnCanonicalPath(const QString &path);

/// True when two stored paths are the same in canonical form. Neither is made
/// absolute first: resolve relative paths against their base before.
bool VnSamePath(const QString &a, const QString &b);

/// The file-name part of a stored path, without its folder: what follows the
/// last "/" or "\" ("sub\a.rc" and "C:\work\a.rc" give "a.rc"), or a drive
/// ("C:a.rc" gives "a.rc"); the whole path when it has neither.
QString VnStoredFileName(const QString &path);
/// The folder part of a stored path with its trailing separator, as stored
/// ("C:\work\a.rc" gives "C:\work\", "/p/a.rc" gives "/p/", "C:a.rc" gives
/// "C:"); empty when the path has no folder. Folder plus VnStoredFileName is
/// the path again.
QString VnStoredFolder(const QString &path);
