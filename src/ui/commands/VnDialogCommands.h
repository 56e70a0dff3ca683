#pragma once

// The dialog commands: ten commands share one handler that picks a dialog by
// the command's tag and shows it modally, then has the window repaint. The
// dialogs belong to the features that own them; each feature registers its
// dialog under its tag. A command whose dialog nobody registered stays
// disabled.

#include <QHash>
#include <QObject>

#include <functional>
#include <span>

class TVnCommandList;

/// The tags of the dialog commands.
enum class TVnDialogTag {
  Import = 1,
  Export,
  Exchange,
  Options,
  Importers,
  Memories,
  Excludes,
  Filter,
  Tips,
  ProjectInfo,
};

/// Which command carries each tag.
struct TVnDialogCommand {
  TVnDialogTag Tag;
  const char *Command;
};

/// The ten dialog commands, in tag order.
std::span<const TVnDialogCommand> VnDialogCommands();

class TVnDialogCommands : public QObject {
  Q_OBJECT
public:
  /// Connects the ten commands of `commands` to Show.
  explicit TVnDialogCommands(TVnCommandList &commands, QObject *parent = nullptr);

  /// Registers the dialog of `tag`: `show` runs it modally and does what its
  /// feature does afterwards. `context` unregisters it when destroyed.
  void SetDialog(TVnDialogTag tag, QObject *context, std::function<void()> show);
  /// Whether a dialog is registered under `tag`.
  bool Ready(TVnDialogTag tag) const { return FDialogs.contains(int(tag)); }
  /// One bit per registered tag (bit n for tag n), for the command rules.
  unsigned ReadyMask() const;

  /// Shows the dialog of `tag`, then runs AfterDialog. A tag outside 1 to
  /// 10 is a programming error; a tag without a dialog does nothing.
  void Show(int tag);
  /// Runs after every dialog: the window repaints.
  std::function<void()> AfterDialog;

signals:
  /// A dialog was registered or went: the commands' availability changes.
  void DialogsChanged();

private:
  struct TDialog {
    QObject *Context;
    std::function<void()> Show;
  };
  QHash<int, TDialog> FDialogs;
};
