#pragma once

// What the contents of a file say about the scanner that suits it. The
// questions about executables are asked of an image read by the
// bounds-checked reader, so a damaged or hostile file only ever answers "no".

#include <cstdint>
#include <span>

class TVnPeImage;

/// True when the image carries resources of the type named "MUI": its texts
/// live in separate language files that no scanner of ours can localise.
bool VnHasMuiResources(const TVnPeImage &image);
/// True when the image has an RCDATA resource named "DVCLAL", the mark of
/// the form-based framework's run-time library.
bool VnIsVclImage(const TVnPeImage &image);
/// True when one of the modules the image imports begins with "msvbvm" (the
/// run-time of the old Basic compiler), compared without regard to case.
bool VnIsVbImage(const TVnPeImage &image);
/// True when the image's CLR header entry (data directory 14) has a non-zero
/// address and size.
bool VnIsNetImage(const TVnPeImage &image);

/// Counts byte values over any number of pieces of one file.
class TVnByteHistogram {
public:
  void Add(std::span<const unsigned char> bytes);
  std::uint64_t Total() const { return FTotal; }
  /// The Shannon entropy in bits per byte: 0 for no bytes or one repeated
  /// value, 8 for uniformly distributed values.
  double Entropy() const;

private:
  std::uint64_t FCounts[256] = {};
  std::uint64_t FTotal = 0;
};

/// From this entropy on, a file's bytes look compressed or encrypted: packed.
inline constexpr double kVnPackedEntropy = 6.5;
