#pragma once

#include <QTextBrowser>

#include <optional>

class QUrl;

/// The project's description above the grid, shown as rich text. The text
/// comes from a project file anyone may have written: the pane fetches
/// nothing it names (no image, style sheet, file or address is loaded), and
/// a link opens in the browser only when the user clicks it, and only for
/// web and mail addresses.
class TVnDescriptionPane : public QTextBrowser {
  Q_OBJECT
public:
  explicit TVnDescriptionPane(QWidget *parent = nullptr);

  /// Shows a description (hidden when there is none).
  void SetDescription(const std::optional<QString> &description);

  /// How often the text asked for a resource (always refused).
  int RefusedResources() const { return FRefused; }

  QVariant loadResource(int type, const QUrl &name) override;

  /// Whether a clicked link may be handed to the desktop: http, https and mailto only.
  static bool IsOpenableLink(const QUrl &url);

signals:
  /// A link the user clicked that may be opened (the pane opens it itself).
  void LinkOpened(const QUrl &url);

private:
  std::optional<QString> FShown;
  int FRefused = 0;
};
