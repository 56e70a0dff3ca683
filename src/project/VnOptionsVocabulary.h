#pragma once

// The words a target's "options" element is written in. The output settings
// are read by the program to find the localised files; the other vocabularies
// belong to the scanners, which store and read them, and are kept here so that
// every scanner and dialog spells them alike.

#include <QStringView>

#include <span>

/// How the localised file of a language is named: a folder per language
/// ("de/App.exe"), the language in the name ("App_de.exe"), the language as
/// the extension ("App.de"), or both folder and extension.
enum class TVnOutputType { Subdirectory, BundleName, FileExtension, SubdirAndExtension };
/// How a scanner writes language codes in the names it makes.
enum class TVnOutputCoding { Iso, DotNet, Windows, Vcl };
/// What a build produces: a localised copy of the file, a resource library,
/// or one file holding every language.
enum class TVnOutputFileType { Localized, Resource, MultiLingual };

/// The stored names of each enumeration, in index order.
inline constexpr const char *kVnOutputTypes[] = {"subdirectory", "bundle_name", "file_extension",
                                                 "subdir_and_extension"};
inline constexpr const char *kVnOutputCodings[] = {"ISO", ".NET", "Windows", "VCL"};
inline constexpr const char *kVnOutputFileTypes[] = {"localized", "resource", "multi_lingual"};

// Scanner vocabularies: the program stores them and never interprets them.
inline constexpr const char *kVnResourceTypes[] = {"bitmap", "cursor",   "form",     "group_cursor",
                                                   "group_icon", "icon", "menu",     "string",
                                                   "dialog", "manifest", "version"};
inline constexpr const char *kVnPropertyTypes[] = {"binary",       "boolean",  "color",
                                                   "currency",     "floating_point_number",
                                                   "font",         "ime",      "integer_number",
                                                   "short_cut",    "string_localization"};
inline constexpr const char *kVnFontMatching[] = {"Never", "FontNameAndSizeMatch", "FontNameMatch", "Always"};
/// A scanner's choice for a value it cannot keep as it is.
inline constexpr const char *kVnDisableScaleIgnore[] = {"disable", "scale", "ignore"};

/// The index of `stored` in `names`, compared without regard to case; 0, the
/// first value, for an empty or unknown name, so that a file written by a
/// newer scanner still reads.
int VnVocabularyIndex(std::span<const char *const> names, QStringView stored);

TVnOutputType VnOutputTypeOf(QStringView stored);
TVnOutputCoding VnOutputCodingOf(QStringView stored);
TVnOutputFileType VnOutputFileTypeOf(QStringView stored);
