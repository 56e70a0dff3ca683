/*
 * Turns the memory's configuration string into a TVnTmxStoreConfig and back. Trimmed text that
 * does not start with '<' is a plain file path, and the numbers keep their defaults. Otherwise the
 * XML options document is loaded and its filename, threshold and candidates children are read.
 */
#include "VnTmxStoreConfig.h"

#include "core/VnError.h"
#include "core/VnXml.h"

#include <algorithm>

TVnTmxStoreConfig VnTmxStoreParseConfig(const QString &configuration) {
  TVnTmxStoreConfig config;
  const QString trimmed = configuration.trimmed();
  if (!trimmed.startsWith(QLatin1Char('<'))) {
    // A blank string gives an empty FileName here without throwing; Setup reports that case
    // itself.
    config.FileName = trimmed;
    return config;
  }
  pugi::xml_document doc;
  VnXmlLoad(doc, trimmed.toUtf8(), QStringLiteral("the memory's configuration"));
  const pugi::xml_node root = doc.document_element();
  config.FileName = VnXmlText(root.child("filename")).trimmed();
  if (config.FileName.isEmpty())
    throw EVnError(QStringLiteral("The memory's configuration names no file."));
  // A number VnXmlParseInt yields nothing for keeps its default; others are clamped, so threshold
  // 0 becomes 1 and candidates 80 becomes 50.
  config.Threshold =
      std::clamp(VnXmlParseInt(VnXmlText(root.child("threshold"))).value_or(config.Threshold), 1, 100);
  config.Candidates =
      std::clamp(VnXmlParseInt(VnXmlText(root.child("candidates"))).value_or(config.Candidates), 1, 50);
  return config;
}

QString VnTmxStoreConfigText(const TVnTmxStoreConfig &config) {
  // Only the file name needs escaping; the numbers are written as decimal text.
  return QStringLiteral("<?xml version=\"1.0\"?><options><filename>%1</filename><threshold>%2</threshold>"
                        "<candidates>%3</candidates></options>")
      .arg(QString::fromStdString(VnXmlEscapeText(config.FileName)))
      .arg(config.Threshold)
      .arg(config.Candidates);
}
