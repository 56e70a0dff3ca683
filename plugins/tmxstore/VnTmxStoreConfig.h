#pragma once

// The configuration string of the TMX memory: which file it keeps and how
// alike a text must be to be offered.
//
//   <?xml version="1.0"?>
//   <options><filename>/path/memory.tmx</filename><threshold>70</threshold>
//   <candidates>5</candidates></options>
//
// A plain file path is accepted too (threshold and count then default). The
// program shows the "filename" child, as for every configuration string.

#include <QString>

/// What a configuration string holds.
struct TVnTmxStoreConfig {
  static constexpr int DefaultThreshold = 70;
  static constexpr int DefaultCandidates = 5;

  QString FileName;
  int Threshold = DefaultThreshold;   ///< lowest score offered, 1 to 100
  int Candidates = DefaultCandidates; ///< most candidates per lookup, 1 to 50
  bool operator==(const TVnTmxStoreConfig &) const = default;
};

/// Reads a configuration string: an XML options document or a plain path.
/// Out-of-range numbers are brought into range; missing ones default. Throws
/// EVnError for XML that does not parse or names no file.
TVnTmxStoreConfig VnTmxStoreParseConfig(const QString &configuration);
/// The configuration string of `config` (the XML form).
QString VnTmxStoreConfigText(const TVnTmxStoreConfig &config);
