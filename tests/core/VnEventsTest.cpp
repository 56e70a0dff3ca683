/*
 * Tests the event log, which keeps an XML document whose "root" element holds one "event" per
 * entry, each with time, type, general_description and detailed_description children. Each test
 * saves the log to text and reads it back two ways: through VnXmlLoad, the program's own pugixml
 * loading, and through a strict QXmlStreamReader. ReadEvent then checks that each event has the
 * right shape. Helpers run jobs on threads with a deadline, pin the process time zone, and make
 * pugixml refuse large allocations, so that locking, local time and out-of-memory paths can be
 * tested.
 */
#include "core/VnEvents.h"

#include "core/VnXml.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QLocale>
#include <QStringList>
#include <QXmlStreamReader>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <future>
#include <initializer_list>
#include <latch>
#include <new>
#include <string>
#include <vector>

namespace {

// An event counts as Complete only when its children's names equal this list as a whole, so a
// missing, extra or reordered child fails the check.
const QStringList kChildNames = {QStringLiteral("time"), QStringLiteral("type"),
                                 QStringLiteral("general_description"),
                                 QStringLiteral("detailed_description")};

/// One "event" element as read back.
struct TReadEvent {
  bool Complete = false; // exactly the four children, in order, each holding text only
  QString Time;
  QString Type;
  QString General;
  QString Detailed;
};

// Records child names in document order and requires every grandchild to be PCDATA. An empty child
// has no grandchildren and still counts as text only. The four texts are looked up by name, so
// they are filled in even when Complete is false, for example when the children are out of order.
TReadEvent ReadEvent(pugi::xml_node event) {
  TReadEvent read;
  QStringList names;
  bool textOnly = true;
  for (pugi::xml_node child : event.children()) {
    names << QString::fromUtf8(child.name());
    for (pugi::xml_node grandChild : child.children())
      textOnly = textOnly && grandChild.type() == pugi::node_pcdata;
  }
  // The element itself must be named "event". ReadEvents passes every child of the root here, so a
  // stray element is reported as incomplete rather than skipped.
  read.Complete = QString::fromUtf8(event.name()) == u"event" && names == kChildNames && textOnly;
  read.Time = VnXmlText(event.child("time"));
  read.Type = VnXmlText(event.child("type"));
  read.General = VnXmlText(event.child("general_description"));
  read.Detailed = VnXmlText(event.child("detailed_description"));
  return read;
}

// Keeps every child of the root in document order, non-events included, so the vector's size can
// be compared directly with the number of Add calls.
std::vector<TReadEvent> ReadEvents(pugi::xml_node root) {
  std::vector<TReadEvent> events;
  for (pugi::xml_node child : root.children())
    events.push_back(ReadEvent(child));
  return events;
}

/// A text of the given UTF-16 units, well-formed or not.
QString Units(std::initializer_list<char16_t> units) {
  QString text;
  // Each unit is appended without any check, so lone surrogates and non-characters reach the log
  // unchanged, as the escaping cases need.
  for (char16_t unit : units)
    text.append(QChar(unit));
  return text;
}

/// A text as a failure message shows it: its length and its start, with
/// every unit outside printable ASCII as \uXXXX.
std::string Shown(const QString &text) {
  // The length comes first so that texts shown only by their start can still be told apart; 200 *
  // 1024 units of 'g' show as "204800 units: \"ggg…\"..." with 60 g's.
  std::string shown = std::to_string(text.size()) + " units: \"";
  // Caps the shown part at 60 units; std::min keeps the count within the size of shorter texts.
  for (QChar unit : text.first(std::min<qsizetype>(text.size(), 60))) {
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, "\\u%04X", unsigned(unit.unicode()));
    shown += unit.unicode() >= 0x20 && unit.unicode() < 0x7F ? std::string(1, char(unit.unicode())) : escaped;
  }
  return shown + (text.size() > 60 ? "\"..." : "\"");
}

/// Parses a saved log the way the program reads XML.
pugi::xml_document Parse(const QString &text) {
  pugi::xml_document doc;
  // Goes through VnXmlLoad, the program's own reading path, with the text as UTF-8 bytes, so these
  // tests see what the program would make of a saved log.
  VnXmlLoad(doc, text.toUtf8(), QStringLiteral("event log"));
  return doc;
}

/// The error a strict XML 1.0 parser (one that checks characters and
/// character references, as the report styles' parser does) finds; empty when none.
std::string StrictParseError(const QString &text) {
  QXmlStreamReader reader(text);
  // QXmlStreamReader reports atEnd once an error has stopped it, so this loop ends at the end of
  // the text or at the first error.
  while (!reader.atEnd())
    reader.readNext();
  // Returning "" for success lets tests use EXPECT_EQ against "", which prints the reader's
  // message when parsing fails.
  return reader.hasError() ? reader.errorString().toStdString() : std::string();
}

/// Runs every job on its own thread and waits at most a minute for all of
/// them: a lock left held, or a deadlock, ends the test program instead of
/// hanging it. Failures thrown by a job reach the caller.
void RunOnThreads(const std::vector<std::function<void()>> &jobs) {
  std::vector<std::future<void>> running;
  for (const auto &job : jobs)
    running.push_back(std::async(std::launch::async, job));
  // A single deadline is shared by all jobs, so the whole wait lasts at most a minute, not a
  // minute per job.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  for (auto &job : running)
    if (job.wait_until(deadline) != std::future_status::ready) {
      std::fputs("Threads using an event log did not finish within a minute: a lock is still held.\n",
                 stderr);
      // Aborts instead of failing the test: the destructor of a future from std::async waits for
      // its thread, so returning would hang on a stuck job anyway.
      std::abort();
    }
  // get() runs only after every job is ready; it rethrows a job's exception, so gtest failures and
  // exceptions reach the caller once all threads have finished.
  for (auto &job : running)
    job.get();
}

/// Sets the local time zone of the process while it lives.
class TScopedTimeZone {
public:
  // Remembers whether TZ was set at all, not only its value, so that an unset TZ is unset again
  // rather than left empty.
  explicit TScopedTimeZone(const char *zone) : FHad(qEnvironmentVariableIsSet("TZ")), FOld(qgetenv("TZ")) {
    qputenv("TZ", zone);
    // tzset makes the C runtime read TZ again; without it, local-time conversions could go on
    // using the previous zone.
    tzset();
  }
  ~TScopedTimeZone() {
    if (FHad)
      qputenv("TZ", FOld);
    else
      qunsetenv("TZ");
    // Reads TZ again after restoring it, so later tests see the process's original zone.
    tzset();
  }
  // Copying is deleted so that only one destructor restores TZ.
  TScopedTimeZone(const TScopedTimeZone &) = delete;
  TScopedTimeZone &operator=(const TScopedTimeZone &) = delete;

private:
  bool FHad;
  QByteArray FOld;
};

/// While it lives, pugixml gets no memory for any block larger than 64 KB, as
/// when memory runs out in the middle of an operation: node pages are
/// smaller, a long text needs a block of its own.
class TRefuseLargePugiBlocks {
public:
  // Saves the current pugixml functions before replacing them, so the destructor puts back exactly
  // those.
  TRefuseLargePugiBlocks()
      : FOldAllocate(pugi::get_memory_allocation_function()),
        FOldFree(pugi::get_memory_deallocation_function()) {
    Forward = FOldAllocate;
    // Only allocation is replaced; deallocation stays the same, so blocks allocated before or
    // during the guard are freed by the function that matches them.
    pugi::set_memory_management_functions(&Allocate, FOldFree);
  }
  ~TRefuseLargePugiBlocks() { pugi::set_memory_management_functions(FOldAllocate, FOldFree); }
  TRefuseLargePugiBlocks(const TRefuseLargePugiBlocks &) = delete;
  TRefuseLargePugiBlocks &operator=(const TRefuseLargePugiBlocks &) = delete;

private:
  // Requests above 65536 bytes get nullptr. The tests expect the refusal to surface from Add and
  // MoveTo as std::bad_alloc. A 200 * 1024-unit text is far above the limit.
  static void *Allocate(std::size_t size) { return size > 64 * 1024 ? nullptr : Forward(size); }
  // Static because Allocate is a plain function pointer with no object; it holds the allocator
  // that was current when the guard was built.
  static inline pugi::allocation_function Forward = nullptr;
  pugi::allocation_function FOldAllocate;
  pugi::deallocation_function FOldFree;
};

// A fresh log saves as a declared, strictly valid document whose "root" has no children.
TEST(VnEvents, NewLogIsADocumentWithAnEmptyRoot) {
  TVnEvents log;
  const QString text = log.SaveToText();
  // The declaration must be followed by exactly CRLF; the whole text is printed if it is not.
  EXPECT_TRUE(text.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n")))
      << text.toStdString();
  EXPECT_EQ(StrictParseError(text), "");
  const pugi::xml_document doc = Parse(text);
  EXPECT_STREQ(doc.document_element().name(), "root");
  EXPECT_FALSE(doc.document_element().first_child());
  EXPECT_EQ(log.Count(), 0);

  // The global log is one instance for the whole program.
  EXPECT_EQ(&VnEventLog(), &VnEventLog());
}

// Add has two forms, a bare general text or a TVnEvent with both descriptions. The cases alternate
// between them, and the bare form must read back with an empty detailed description.
TEST(VnEvents, AddWritesTheFourChildrenInOrderWithTheTypeText) {
  const struct {
    TVnEventType Type;
    bool AsRecord;
    QString General;
    QString Detailed;
    QString TypeText;
  } cases[] = {
      {TVnEventType::Info, false, QStringLiteral("Starting Validation..."), {}, QStringLiteral("Info")},
      {TVnEventType::Warning, true, QStringLiteral("Importer differs"), QStringLiteral("row 4"),
       QStringLiteral("Warning")},
      {TVnEventType::Error, true, QStringLiteral("Build failed"), QStringLiteral("disk full"),
       QStringLiteral("Error")},
      {TVnEventType::Hint, false, QStringLiteral("Several translations"), {}, QStringLiteral("Hint")},
  };
  TVnEvents log;
  for (const auto &c : cases) {
    if (c.AsRecord)
      log.Add(c.Type, TVnEvent{c.General, c.Detailed});
    else
      log.Add(c.Type, c.General);
  }
  EXPECT_EQ(log.Count(), 4);

  const pugi::xml_document doc = Parse(log.SaveToText());
  const std::vector<TReadEvent> events = ReadEvents(doc.document_element());
  ASSERT_EQ(events.size(), std::size(cases));
  for (std::size_t i = 0; i < events.size(); ++i) {
    SCOPED_TRACE(cases[i].TypeText.toStdString());
    EXPECT_TRUE(events[i].Complete);
    EXPECT_FALSE(events[i].Time.isEmpty());
    EXPECT_EQ(events[i].Type, cases[i].TypeText);
    // Checks the type both against the literal and against VnEventTypeText, so the table and what
    // Add writes cannot drift apart.
    EXPECT_EQ(events[i].Type, VnEventTypeText(cases[i].Type));
    EXPECT_EQ(events[i].General, cases[i].General);
    EXPECT_EQ(events[i].Detailed, cases[i].Detailed);
  }
}

TEST(VnAppendEvent, AppendsLastWithTheLocalTimeInTheSystemFormat) {
  const TScopedTimeZone kolkata("Asia/Kolkata"); // UTC+05:30 all year: local and UTC differ
  pugi::xml_document doc;
  pugi::xml_node log = doc.append_child("validation_log");
  log.append_child("earlier");
  // 14:05:07 UTC plus the zone's 5:30 offset is 19:35:07 local time on the same date.
  const QDateTime utc(QDate(2024, 3, 9), QTime(14, 5, 7), Qt::UTC);

  const pugi::xml_node event =
      VnAppendEvent(log, utc, TVnEventType::Warning, {QStringLiteral("g"), QStringLiteral("d")});
  // The event goes after the existing "earlier" child, as the last child of whatever node is
  // passed, not only a log's root.
  EXPECT_EQ(event, log.last_child());
  EXPECT_STREQ(event.previous_sibling().name(), "earlier");
  const TReadEvent read = ReadEvent(event);
  EXPECT_TRUE(read.Complete);
  EXPECT_EQ(read.Type, u"Warning");

  // The system's short date and long time (seconds included) of the local moment, 19:35:07.
  const QLocale locale = QLocale::system();
  const QDateTime local(QDate(2024, 3, 9), QTime(19, 35, 7), Qt::LocalTime);
  // Built from the system locale rather than written as a literal, because the short date and long
  // time format depend on the machine running the test.
  const QString expected = locale.toString(local.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
                           locale.toString(local, locale.timeFormat(QLocale::LongFormat));
  EXPECT_EQ(read.Time.toStdString(), expected.toStdString());

  // A type outside the table is a programming error, and nothing is appended.
  EXPECT_THROW(VnAppendEvent(log, utc, static_cast<TVnEventType>(4), {}), EVnAssertion);
  // The failed call left the last child unchanged, so it appended nothing before throwing.
  EXPECT_EQ(log.last_child(), event);
}

// Every case's text goes into both descriptions of one Warning event. All three readers (pugixml
// through VnXmlLoad, and the strict reader) must read the Expected text back.
TEST(VnEvents, TextsComeOutEscapedAndWellFormed) {
  const QChar replacement(QChar::ReplacementCharacter);
  // Each "<&> " is four units, so 25 * 1024 repeats give 102400 units with no line break.
  const QString longLine = QStringLiteral("<&> ").repeated(25 * 1024); // 100 KB in one line
  const struct {
    const char *Name;
    QString Text;
    // Equals Text except where Text holds a unit XML 1.0 cannot carry: C0 controls other than tab,
    // CR and LF, NUL, lone or misordered surrogates, and U+FFFE/U+FFFF. Each such unit reads back
    // as one U+FFFD, so two bad units give two. DEL (0x7F) is allowed and kept.
    QString Expected;
  } cases[] = {
      {"markup", QStringLiteral("<b class=\"x\">bold</b> & 'q'"),
       QStringLiteral("<b class=\"x\">bold</b> & 'q'")},
      {"entities stay text", QStringLiteral("&amp; &lt; &#65; &#x1F600; &nbsp;"),
       QStringLiteral("&amp; &lt; &#65; &#x1F600; &nbsp;")},
      {"CDATA markers", QStringLiteral("]]> <![CDATA[x]]>"), QStringLiteral("]]> <![CDATA[x]]>")},
      {"line breaks and tabs", QStringLiteral("a\r\nb\tc\rd\n"), QStringLiteral("a\r\nb\tc\rd\n")},
      {"control characters", Units({'a', 0x01, 'b', 0x08, 'c', 0x0B, 'd', 0x0C, 'e', 0x1F, 'f', 0x7F}),
       QStringLiteral("a%1b%1c%1d%1e%1f\x7F").arg(replacement)},
      {"NUL", QString::fromUtf8("a\0b", 3), QStringLiteral("a%1b").arg(replacement)},
      {"unpaired high surrogate", QStringLiteral("x") + QChar(0xD800), QStringLiteral("x") + replacement},
      {"unpaired low surrogate", QChar(0xDC00) + QStringLiteral("y"), replacement + QStringLiteral("y")},
      {"surrogates in the wrong order", Units({0xDC00, 0xD800}), QString(2, replacement)},
      {"non-characters U+FFFE and U+FFFF", Units({0xFFFE, 0xFFFF}), QString(2, replacement)},
      {"pairs and other scripts", QString::fromUtf8("😀 Grüße € \xF4\x8F\xBF\xBF"),
       QString::fromUtf8("😀 Grüße € \xF4\x8F\xBF\xBF")},
      {"100 KB line", longLine, longLine},
  };
  TVnEvents log;
  for (const auto &c : cases)
    log.Add(TVnEventType::Warning, TVnEvent{c.Text, c.Text});
  const QString text = log.SaveToText();

  // A strict parser reads the whole log: no raw markup, no reference to a
  // character XML forbids.
  ASSERT_EQ(StrictParseError(text), "");
  QXmlStreamReader strict(text);
  QStringList strictTexts;
  // Collects every general_description text in document order; the loop also stops if the reader
  // turns Invalid.
  while (strict.readNext() != QXmlStreamReader::Invalid && !strict.atEnd())
    if (strict.isStartElement() && strict.name() == u"general_description")
      strictTexts << strict.readElementText();

  const pugi::xml_document doc = Parse(text);
  const std::vector<TReadEvent> events = ReadEvents(doc.document_element());
  ASSERT_EQ(events.size(), std::size(cases));
  ASSERT_EQ(strictTexts.size(), qsizetype(std::size(cases)));
  for (std::size_t i = 0; i < events.size(); ++i) {
    SCOPED_TRACE(cases[i].Name);
    EXPECT_TRUE(events[i].Complete);
    // Compared with == so that a failure prints Shown's length and escaped start instead of the
    // whole text, which for the long line is 100 KB.
    EXPECT_TRUE(events[i].General == cases[i].Expected) << Shown(events[i].General);
    EXPECT_TRUE(events[i].Detailed == cases[i].Expected) << Shown(events[i].Detailed);
    EXPECT_TRUE(strictTexts[qsizetype(i)] == cases[i].Expected) << Shown(strictTexts[qsizetype(i)]);
  }
}

// MoveTo replaces the target's document element with the log's root and its events, in order, and
// leaves the log empty but usable.
TEST(VnEvents, MoveToHandsOverEveryEventInOrderAndEmptiesTheLog) {
  TVnEvents log;
  log.Add(TVnEventType::Info, QStringLiteral("Starting Validation..."));
  log.Add(TVnEventType::Warning, TVnEvent{QStringLiteral("differs"), QStringLiteral("row 2")});
  log.Add(TVnEventType::Info, QStringLiteral("Validation Finished"));

  pugi::xml_document target;
  // A comment before the element shows that MoveTo replaces only the document element and leaves
  // the document's other children in place.
  target.append_child(pugi::node_comment).set_value(" kept ");
  target.append_child("old").append_child("stale");
  log.MoveTo(target);

  EXPECT_STREQ(target.first_child().value(), " kept ");
  const pugi::xml_node root = target.document_element();
  EXPECT_STREQ(root.name(), "root");
  // The old element and its child are gone, so "root" is the only element left.
  EXPECT_FALSE(target.child("old"));
  const std::vector<TReadEvent> moved = ReadEvents(root);
  ASSERT_EQ(moved.size(), 3u);
  EXPECT_EQ(moved[0].General, u"Starting Validation...");
  EXPECT_EQ(moved[1].Type, u"Warning");
  EXPECT_EQ(moved[1].Detailed, u"row 2");
  EXPECT_EQ(moved[2].General, u"Validation Finished");
  for (const TReadEvent &event : moved)
    EXPECT_TRUE(event.Complete);

  EXPECT_EQ(log.Count(), 0);
  const pugi::xml_document emptied = Parse(log.SaveToText());
  EXPECT_STREQ(emptied.document_element().name(), "root");
  EXPECT_FALSE(emptied.document_element().first_child());

  // The log goes on by itself; the target keeps what it was given.
  log.Add(TVnEventType::Error, QStringLiteral("later"));
  EXPECT_EQ(log.Count(), 1);
  // The target's root still has three events after the log grows again, so the moved events no
  // longer belong to the log.
  EXPECT_EQ(ReadEvents(root).size(), 3u);
}

// After Clear the log saves as an empty "root", and new events start from there with nothing of
// the old ones left.
TEST(VnEvents, ClearRemovesEveryEventAndKeepsTheRoot) {
  TVnEvents log;
  log.Add(TVnEventType::Info, QStringLiteral("one"));
  log.Add(TVnEventType::Hint, QStringLiteral("two"));
  log.Clear();
  EXPECT_EQ(log.Count(), 0);
  const pugi::xml_document cleared = Parse(log.SaveToText());
  EXPECT_STREQ(cleared.document_element().name(), "root");
  EXPECT_FALSE(cleared.document_element().first_child());

  log.Add(TVnEventType::Error, QStringLiteral("three"));
  const std::vector<TReadEvent> events = ReadEvents(Parse(log.SaveToText()).document_element());
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].General, u"three");
}

// Two writers append 2000 events each while a reader keeps saving snapshots. Every snapshot must
// hold only whole events, and the final log must hold each writer's events in that writer's order;
// how the two writers interleave is left open.
TEST(VnEvents, ThreadsAppendingAtOnceLeaveWholeEventsInTheirOrder) {
  constexpr int kWriters = 2;
  constexpr int kEach = 2000;
  TVnEvents log;
  // The count includes the reader, so all three threads start together and the reader's snapshots
  // overlap the writes.
  std::latch start(kWriters + 1);
  // The reader loops until this reaches zero, that is, until both writers have made their last
  // Add.
  std::atomic<int> writersLeft = kWriters;
  std::atomic<int> brokenSnapshots = 0;
  std::atomic<int> snapshots = 0;

  std::vector<std::function<void()>> jobs;
  for (int writer = 0; writer < kWriters; ++writer)
    jobs.push_back([&, writer] {
      start.arrive_and_wait();
      for (int i = 0; i < kEach; ++i) {
        const QString general = QStringLiteral("w%1 #%2").arg(writer).arg(i);
        // Odd i adds a Warning with details and even i a bare Info; writer 1 at i = 3 writes "w1
        // #3" and "w1 #3 details".
        if (i % 2)
          log.Add(TVnEventType::Warning, TVnEvent{general, general + QStringLiteral(" details")});
        else
          log.Add(TVnEventType::Info, general);
      }
      --writersLeft;
    });
  // A reader saves the log while it grows: every snapshot is a whole document
  // of whole events.
  jobs.push_back([&] {
    start.arrive_and_wait();
    while (writersLeft > 0) {
      const pugi::xml_document doc = Parse(log.SaveToText());
      for (const TReadEvent &event : ReadEvents(doc.document_element()))
        if (!event.Complete)
          ++brokenSnapshots;
      ++snapshots;
    }
  });
  RunOnThreads(jobs);

  EXPECT_EQ(brokenSnapshots, 0) << "of " << snapshots << " snapshots";
  EXPECT_EQ(log.Count(), kWriters * kEach);
  const pugi::xml_document doc = Parse(log.SaveToText());
  const std::vector<TReadEvent> events = ReadEvents(doc.document_element());
  ASSERT_EQ(events.size(), std::size_t(kWriters * kEach));
  std::vector<int> next(kWriters, 0);
  int wrong = 0;
  for (const TReadEvent &event : events) {
    // "w1 #37" splits into "w1" and "37"; mid(1) drops the 'w' to give writer 1, index 37.
    const QStringList parts = event.General.split(QStringLiteral(" #"));
    const int writer = parts.value(0).mid(1).toInt();
    const int index = parts.value(1).toInt();
    const bool odd = index % 2;
    // The index must be the next one expected from that writer, which proves per-writer order. The
    // type and the detailed text must match the parity, which proves that the parts of one event
    // were not mixed with another's.
    const bool whole = event.Complete && parts.size() == 2 && writer >= 0 && writer < kWriters &&
                       index == next[std::size_t(writer)] && event.Type == (odd ? u"Warning" : u"Info") &&
                       event.Detailed == (odd ? event.General + QStringLiteral(" details") : QString());
    if (!whole) {
      // Only the first five bad events are reported, to keep the output short when many go wrong.
      if (++wrong <= 5)
        ADD_FAILURE() << "event out of place or mixed: " << event.General.toStdString() << " / "
                      << event.Detailed.toStdString();
      // The counter is not advanced, so one bad event also makes the final per-writer comparison
      // fail.
      continue;
    }
    ++next[std::size_t(writer)];
  }
  EXPECT_EQ(wrong, 0);
  // Each writer's counter must have reached 2000, so no event was lost.
  EXPECT_EQ(next, std::vector<int>(kWriters, kEach));
}

TEST(VnEvents, AppendThatRunsOutOfMemoryLeavesNoPartialEventAndTheLogUsable) {
  TVnEvents log;
  log.Add(TVnEventType::Info, QStringLiteral("before"));
  // The saved text before the failing Add is the reference; the log must return to exactly this.
  const QString before = log.SaveToText();
  {
    const TRefuseLargePugiBlocks refuse;
    // The general description needs a block of its own and is refused, after
    // "time" and "type" are already in the event.
    EXPECT_THROW(log.Add(TVnEventType::Error, TVnEvent{QString(200 * 1024, u'g'), QStringLiteral("d")}),
                 std::bad_alloc);
    // The text is identical, so the "time" and "type" children already built for the refused event
    // were removed again.
    EXPECT_TRUE(log.SaveToText() == before) << Shown(log.SaveToText());
  }
  EXPECT_EQ(log.Count(), 1);

  // The lock was given back: another thread appends.
  RunOnThreads({[&] { log.Add(TVnEventType::Hint, QString(200 * 1024, u'h')); }});
  const std::vector<TReadEvent> events = ReadEvents(Parse(log.SaveToText()).document_element());
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].General, u"before");
  EXPECT_TRUE(events[1].General == QString(200 * 1024, u'h')) << Shown(events[1].General);
  for (const TReadEvent &event : events)
    EXPECT_TRUE(event.Complete);
}

TEST(VnEvents, MoveToThatRunsOutOfMemoryLeavesBothDocumentsAsTheyWere) {
  TVnEvents log;
  log.Add(TVnEventType::Info, QStringLiteral("small"));
  // The detailed text is over 64 KB, so moving it needs a block the guard refuses.
  log.Add(TVnEventType::Warning, TVnEvent{QStringLiteral("large"), QString(200 * 1024, u'x')});
  const QString before = log.SaveToText();
  pugi::xml_document target;
  target.append_child("old").append_child("stale");
  {
    const TRefuseLargePugiBlocks refuse;
    EXPECT_THROW(log.MoveTo(target), std::bad_alloc);
  }
  // The target still has its old element, with its child and no sibling, so a failed move changes
  // neither document.
  EXPECT_STREQ(target.document_element().name(), "old");
  EXPECT_TRUE(target.document_element().child("stale"));
  EXPECT_FALSE(target.document_element().next_sibling());
  EXPECT_EQ(log.Count(), 2);
  EXPECT_TRUE(log.SaveToText() == before) << Shown(log.SaveToText());

  // The lock was given back: another thread appends, and the move succeeds.
  RunOnThreads({[&] { log.Add(TVnEventType::Hint, QStringLiteral("after")); }});
  // Once the guard is gone, the same move hands over all three events, the large text included.
  log.MoveTo(target);
  const std::vector<TReadEvent> moved = ReadEvents(target.document_element());
  ASSERT_EQ(moved.size(), 3u);
  EXPECT_TRUE(moved[1].Detailed == QString(200 * 1024, u'x')) << Shown(moved[1].Detailed);
  EXPECT_EQ(moved[2].General, u"after");
  EXPECT_EQ(log.Count(), 0);
}

} // namespace
