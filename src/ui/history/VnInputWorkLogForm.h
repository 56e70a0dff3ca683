#pragma once

#include <QDialog>
#include <QString>

#include <optional>

class QPlainTextEdit;
class QPushButton;

/// Asks for a short description of the work done: when a logged project is
/// saved, and when an event's description is edited in Project Info.
class TVnInputWorkLogForm : public QDialog {
  Q_OBJECT
public:
  explicit TVnInputWorkLogForm(QWidget *parent = nullptr);

  QString Text() const;
  void SetText(const QString &text);

  QPlainTextEdit *Memo() const { return FMemo; }
  QPushButton *SkipButton() const { return FSkip; }

private:
  QPlainTextEdit *FMemo;
  QPushButton *FSkip;
};

/// Shows the work-log dialog with `text`; the text typed when the user
/// confirms, nothing when the prompt was skipped.
std::optional<QString> VnPromptWorkLog(QWidget *parent, const QString &text = {});
