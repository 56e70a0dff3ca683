#pragma once

// What validation reads of a target's options: the hotkey character its
// framework writes, the encoding of its native texts and the encoding each
// output language is written in. The build's validation reads them from the
// build document, the grid from the current target; both set a validation
// context from them.

#include <QChar>
#include <QString>

#include <map>

namespace pugi {
class xml_node;
} // namespace pugi

class TVnConfigTestValidations;

struct TVnTargetValidationOptions {
  /// "_" for targets of version 3 of their framework ("netversion"), else "&".
  QChar Hotkey = QLatin1Char('&');
  QString NativeEncoding;
  /// The encoding of each output language, by code folded to lower case;
  /// the first entry of a code counts.
  std::map<QString, QString> OutputEncodings;

  /// Reads an "options" element; a null one gives the defaults.
  static TVnTargetValidationOptions Read(pugi::xml_node options);
  /// The encoding language `code` is written in (compared without regard to
  /// case); empty when the options name none.
  QString OutputEncoding(const QString &code) const;
  /// Makes `context` judge translations into `code` as this target writes them:
  /// hotkey, native encoding, the language's encoding and the language.
  void Apply(TVnConfigTestValidations &context, const QString &code) const;
};
