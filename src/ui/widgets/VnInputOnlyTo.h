#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>

/// While it lives, the user's input reaches only `window` and its children.
/// A long walk that lets pending events run (so that its Cancel button
/// works) holds one, so that no click or key elsewhere changes or closes
/// what the walk is reading. Painting, timers and the window's own controls
/// go on as usual.
class TVnInputOnlyTo : public QObject {
public:
  explicit TVnInputOnlyTo(QWidget &window) : FWindow(&window) {
    QCoreApplication::instance()->installEventFilter(this);
  }
  ~TVnInputOnlyTo() override { QCoreApplication::instance()->removeEventFilter(this); }
  TVnInputOnlyTo(const TVnInputOnlyTo &) = delete;
  TVnInputOnlyTo &operator=(const TVnInputOnlyTo &) = delete;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (!IsUserInput(event->type()) || !watched->isWidgetType())
      return false;
    auto *widget = static_cast<QWidget *>(watched);
    return !FWindow || !(widget == FWindow || FWindow->isAncestorOf(widget));
  }

private:
  static bool IsUserInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::Drop:
    case QEvent::Close: return true;
    default: return false;
    }
  }

  QPointer<QWidget> FWindow;
};
