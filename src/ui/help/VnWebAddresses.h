#pragma once

// Web pages the program opens in the user's browser; each address lives here only.

/// Instructions for upgrading projects of an old version.
inline constexpr const char *kVnUpgradeInstructionsAddress = "https://vantriadesk.example.org/help/upgrade-old-projects";
/// The animated tutorials offered by the start-up dialog.
inline constexpr const char *kVnAnimatedTutorialsAddress = "https://vantriadesk.example.org/tutorials";
/// Where a user asks for a scanner plug-in the installation lacks.
inline constexpr const char *kVnSalesContactAddress = "https://vantriadesk.example.org/contact-sales";
/// Where "Send Feedback..." of the scanner selection sends its mail.
inline constexpr const char *kVnScannerFeedbackAddress = "scanner-feedback@vantriadesk.example.org";
/// The importers a user can add to the assisted translation, and where to get them.
inline constexpr const char *kVnImportersAddress = "https://vantriadesk.example.org/help/importers";
