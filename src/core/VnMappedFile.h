#pragma once

// A file whose contents the program examines without trusting them: opened
// read-only, mapped for random access to its structures and streamed for
// passes over every byte, so memory stays the same whatever its size.

#include <QFile>
#include <QString>

#include <cstdint>
#include <functional>
#include <span>

class TVnMappedFile {
public:
  /// Opens `fileName`. Raises EVnError naming it when it does not exist, is
  /// no regular file (a folder, pipe or device is never opened: reading one
  /// could block or never end) or cannot be read.
  explicit TVnMappedFile(const QString &fileName);
  ~TVnMappedFile();
  TVnMappedFile(const TVnMappedFile &) = delete;
  TVnMappedFile &operator=(const TVnMappedFile &) = delete;

  const QString &FileName() const { return FFileName; }
  std::int64_t Size() const { return FSize; }
  /// The whole file; empty for an empty file.
  std::span<const unsigned char> Bytes() const { return {FMapped, std::size_t(FMapped ? FSize : 0)}; }
  /// Hands the whole file to `chunk` in order, in pieces of a fixed size read
  /// into one buffer. Raises EVnError naming the file when a read fails.
  void Stream(const std::function<void(std::span<const unsigned char>)> &chunk);

private:
  QString FFileName;
  QFile FFile;
  std::int64_t FSize = 0;
  const unsigned char *FMapped = nullptr;
};
