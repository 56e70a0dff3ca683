#pragma once

#include "ui/scanners/VnLocTemplates.h"

#include <QDialog>

#include <functional>
#include <vector>

class QDialogButtonBox;
class QKeyEvent;
class QPushButton;
class QTreeWidget;

/// The help context of the templates dialog.
inline constexpr int hcLocTemplates = 1200;

/// Picks the localisation template a new project starts from. Templates no
/// installed scanner can take are shown grey and cannot be chosen.
class TVnLocTemplatesForm : public QDialog {
  Q_OBJECT
public:
  /// Lists the templates of `folder` for the scanners whose base names are
  /// `installedScanners`.
  explicit TVnLocTemplatesForm(const QStringList &installedScanners, QWidget *parent = nullptr,
                               const QString &folder = VnLocTemplatesFolder());

  /// The full path of the selected template; empty when none is selected.
  QString SelectedPath() const;
  /// What a double click on row `row` does: accepts a usable template, warns
  /// about an unusable one.
  void Confirm(int row);

  QTreeWidget *List() const { return FList; }
  QPushButton *OkButton() const;
  /// Opens the dialog's help topic; tests replace it.
  std::function<void()> ShowHelp;

protected:
  void keyPressEvent(QKeyEvent *event) override;

private:
  void Fill();
  void UpdateButtons();

  std::vector<TVnLocTemplate> FTemplates;
  QTreeWidget *FList;
  QDialogButtonBox *FButtons;
};
