#include "validation/VnKeyNames.h"

#include <QLatin1String>
#include <QString>

#include <iterator>

namespace {

// Names of keys that are no letter or digit, as shortcut texts spell them on
// the desktops we know, with the common short and long forms of each.
constexpr const char *kKeyNames[] = {
    "Esc",    "Escape",   "Tab",      "Backtab", "BkSp",    "Backspace", "Enter",  "Return", "Ins",
    "Insert", "Del",      "Delete",   "Pause",   "Print",   "SysReq",    "Home",   "End",    "Left",
    "Up",     "Right",    "Down",     "PgUp",    "PgDn",    "PgDown",    "Page Up", "Page Down",
    "Space",  "CapsLock", "NumLock",  "ScrollLock", "Menu", "Help",      "Clear",  "Num +",  "Num -",
    "Num *",  "Num /",    "Num Del",  "Num Enter",
};

// "^" stands for Ctrl in older menus.
constexpr const char *kModifiers[] = {"Shift+", "Ctrl+", "Alt+", "Meta+", "^"};

bool StartsWithIgnoringCase(QStringView text, const char *prefix) {
  return text.startsWith(QLatin1String(prefix), Qt::CaseInsensitive);
}

bool IsFunctionKey(QStringView text) {
  if (text.size() < 2 || text.size() > 3 || text[0].toUpper() != QLatin1Char('F'))
    return false;
  bool number = false;
  const int n = text.mid(1).toInt(&number);
  return number && text[1] != QLatin1Char('0') && n >= 1 && n <= 24;
}

bool IsKeyName(QStringView text, bool afterModifier) {
  if (text.size() == 1) {
    const char16_t c = text[0].unicode();
    if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'))
      return true;
    // A punctuation key only with a modifier: a lone "+" or "," is text.
    return afterModifier && c > u' ' && c < 127;
  }
  if (IsFunctionKey(text))
    return true;
  for (const char *name : kKeyNames)
    if (text.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
      return true;
  return false;
}

} // namespace

bool VnIsKeyboardShortcut(QStringView text) {
  bool modified = false;
  for (bool stripped = true; stripped && !text.isEmpty();) {
    stripped = false;
    for (const char *modifier : kModifiers) {
      const qsizetype length = qsizetype(qstrlen(modifier));
      // "Ctrl++" is Ctrl and the plus key: a modifier never takes the last character.
      if (text.size() > length && StartsWithIgnoringCase(text, modifier)) {
        text = text.mid(length);
        modified = stripped = true;
        break;
      }
    }
  }
  return IsKeyName(text, modified);
}
