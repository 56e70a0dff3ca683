#pragma once

// Writing values into a properties file so that Java reads back exactly the
// text that was written, in a file that keeps the layout of its source.

#include "VnPropertiesEncoding.h"
#include "VnPropertiesParser.h"

#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

/// `value` escaped to follow a key and its separator on one line: backslash,
/// TAB, LF, CR and FF as \\ \t \n \r \f; a leading blank, "=" or ":" escaped
/// (else Java would skip it as part of the separator); other control
/// characters, and whatever `encoding` cannot hold (above U+00FF for
/// ISO-8859-1, unpaired surrogates for UTF-8), as \uXXXX.
QString VnEscapePropertyValue(QStringView value, TVnPropertiesEncoding encoding);

/// The text of `source` with the value of entry i replaced by `values[i]`
/// where that is set and differs; every other character (comments, blank
/// lines, keys, separators, line ends, unchanged values with their
/// continuation lines) stays as it was. `values` may be shorter than the
/// entries; missing ones keep their value.
QString VnReplacePropertyValues(const TVnProperties &source,
                                const std::vector<std::optional<QString>> &values,
                                TVnPropertiesEncoding encoding);
