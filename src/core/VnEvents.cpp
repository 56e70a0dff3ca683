#include "core/VnEvents.h"

#include "core/VnError.h"
#include "core/VnXml.h"
#include "core/VnXmlWriter.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QLocale>

#include <pugixml.hpp>

#include <cstring>
#include <iterator>
#include <mutex>
#include <new>
#include <string>

namespace {

const char *const kTypeTexts[] = {"Info", "Warning", "Error", "Hint"};

constexpr const char *kRootName = "root";
constexpr const char *kEventName = "event";
constexpr QByteArrayView kBom = "\xEF\xBB\xBF";

// An event's values, already in their stored form.
struct TPreparedEvent {
  std::string Time;
  std::string Type;
  std::string General;
  std::string Detailed;
};

// All the work of an append that may throw (formatting, escaping, memory for
// the texts) happens here, before any document is touched.
TPreparedEvent PrepareEvent(const QDateTime &time, TVnEventType type, const TVnEvent &event) {
  return {VnXmlEscapeText(VnEventTimeText(time)), VnXmlEscapeText(VnEventTypeText(type)),
          VnXmlEscapeText(VnXmlCharsOnly(event.General)), VnXmlEscapeText(VnXmlCharsOnly(event.Detailed))};
}

// pugixml does not throw when memory runs out: it hands back empty nodes and
// false. An event that could not be built whole is taken out again, so that a
// log never holds an event without all four children.
pugi::xml_node AppendPrepared(pugi::xml_node parent, const TPreparedEvent &prepared) {
  pugi::xml_node event = parent.append_child(kEventName);
  if (!event)
    throw std::bad_alloc();
  const struct {
    const char *Name;
    const std::string &Value;
  } children[] = {
      {"time", prepared.Time},
      {"type", prepared.Type},
      {"general_description", prepared.General},
      {"detailed_description", prepared.Detailed},
  };
  for (const auto &child : children) {
    pugi::xml_node element = event.append_child(child.Name);
    const bool written = element && (child.Value.empty() ||
                                     element.append_child(pugi::node_pcdata).set_value(child.Value.c_str()));
    if (!written) {
      parent.remove_child(event);
      throw std::bad_alloc();
    }
  }
  return event;
}

bool SameAttributes(pugi::xml_node a, pugi::xml_node b) {
  pugi::xml_attribute x = a.first_attribute(), y = b.first_attribute();
  for (; x && y; x = x.next_attribute(), y = y.next_attribute())
    if (std::strcmp(x.name(), y.name()) != 0 || std::strcmp(x.value(), y.value()) != 0)
      return false;
  return !x && !y;
}

bool SameNode(pugi::xml_node a, pugi::xml_node b) {
  return a.type() == b.type() && std::strcmp(a.name(), b.name()) == 0 &&
         std::strcmp(a.value(), b.value()) == 0 && SameAttributes(a, b);
}

// Whether `copy` holds everything `original` does. A copy into another
// document that runs out of memory leaves nodes or texts out without saying
// so; walking both trees side by side is the only way to know. No recursion,
// like every walk over documents here.
bool SameTree(pugi::xml_node original, pugi::xml_node copy) {
  pugi::xml_node x = original, y = copy;
  for (;;) {
    if (!SameNode(x, y))
      return false;
    if (x.first_child() || y.first_child()) {
      if (!x.first_child() || !y.first_child())
        return false;
      x = x.first_child();
      y = y.first_child();
      continue;
    }
    while (x != original && !x.next_sibling()) {
      if (y.next_sibling())
        return false;
      x = x.parent();
      y = y.parent();
    }
    if (x == original)
      return true;
    if (!y.next_sibling())
      return false;
    x = x.next_sibling();
    y = y.next_sibling();
  }
}

} // namespace

QString VnEventTypeText(TVnEventType type) {
  const auto index = static_cast<std::size_t>(type);
  VnAssert(index < std::size(kTypeTexts), "An event type is out of range.");
  return QString::fromLatin1(kTypeTexts[index]);
}

QString VnEventTimeText(const QDateTime &time) {
  const QLocale locale = QLocale::system();
  return locale.toString(time.toLocalTime(), locale.dateFormat(QLocale::ShortFormat) + QLatin1Char(' ') +
                                                 locale.timeFormat(QLocale::LongFormat));
}

pugi::xml_node VnAppendEvent(pugi::xml_node parent, const QDateTime &time, TVnEventType type,
                             const TVnEvent &event) {
  VnAssert(parent.type() == pugi::node_element, "An event is appended to an element.");
  return AppendPrepared(parent, PrepareEvent(time, type, event));
}

struct TVnEvents::TImpl {
  // One lock for every operation. The document is only ever changed under it,
  // and each change either completes or is undone before the lock is left.
  mutable std::mutex Mutex;
  pugi::xml_document Document;
  pugi::xml_node Root; // in Document; never renamed or removed
  int Count = 0;
};

TVnEvents::TVnEvents() : FImpl(std::make_unique<TImpl>()) {
  FImpl->Root = FImpl->Document.append_child(kRootName);
  if (!FImpl->Root)
    throw std::bad_alloc();
}

TVnEvents::~TVnEvents() = default;

void TVnEvents::Add(TVnEventType type, const QString &text) {
  Add(type, TVnEvent{text, {}});
}

void TVnEvents::Add(TVnEventType type, const TVnEvent &event) {
  const TPreparedEvent prepared = PrepareEvent(QDateTime::currentDateTime(), type, event);
  const std::lock_guard lock(FImpl->Mutex);
  AppendPrepared(FImpl->Root, prepared);
  ++FImpl->Count;
}

QString TVnEvents::SaveToText() const {
  QByteArray bytes;
  {
    const std::lock_guard lock(FImpl->Mutex);
    bytes = VnXmlSerialize(FImpl->Document);
  }
  QByteArrayView text(bytes);
  if (text.startsWith(kBom))
    text = text.sliced(kBom.size());
  return QString::fromUtf8(text);
}

void TVnEvents::MoveTo(pugi::xml_document &document) {
  const std::lock_guard lock(FImpl->Mutex);
  const pugi::xml_node old = document.document_element();
  pugi::xml_node copy =
      old ? document.insert_copy_after(FImpl->Root, old) : document.append_copy(FImpl->Root);
  if (!copy || !SameTree(FImpl->Root, copy)) {
    if (copy)
      document.remove_child(copy);
    throw std::bad_alloc();
  }
  // The old root goes only now that its replacement is complete.
  for (pugi::xml_node child = document.first_child(); child;) {
    const pugi::xml_node next = child.next_sibling();
    if (child != copy && child.type() == pugi::node_element)
      document.remove_child(child);
    child = next;
  }
  FImpl->Root.remove_children();
  FImpl->Count = 0;
}

void TVnEvents::Clear() {
  const std::lock_guard lock(FImpl->Mutex);
  FImpl->Root.remove_children();
  FImpl->Count = 0;
}

int TVnEvents::Count() const {
  const std::lock_guard lock(FImpl->Mutex);
  return FImpl->Count;
}

TVnEvents &VnEventLog() {
  // Never destroyed: a scan or build thread may still append while the
  // program's statics are being torn down at exit.
  static TVnEvents *const log = new TVnEvents;
  return *log;
}
