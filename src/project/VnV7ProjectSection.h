#pragma once

#include <QByteArray>
#include <QString>

#include <pugixml.hpp>

class TVnV7Project;

/// A named list of items kept as the children of one container element under
/// the root ("target" items in "targets", "language" in "languages", "exclude"
/// in "excludes", "info" in "infos"), with a current item. The list itself is
/// the same for every kind; what adding, removing or selecting an item means
/// beyond that is each kind's own (TVnV7TargetSection, TVnV7LanguageSection).
class TVnV7ProjectSection {
public:
  TVnV7ProjectSection(TVnV7Project &project, QString name);
  virtual ~TVnV7ProjectSection();
  TVnV7ProjectSection(const TVnV7ProjectSection &) = delete;
  TVnV7ProjectSection &operator=(const TVnV7ProjectSection &) = delete;

  const QString &Name() const { return FName; }
  /// The container element; null when it does not exist.
  pugi::xml_node Container() const;
  /// Number of items; 0 when the container does not exist.
  int Count() const;
  /// The item element at `index`; null when there is none.
  pugi::xml_node Item(int index) const;

  int ItemIndex() const { return FItemIndex; }
  /// Selects an item: an index past the end selects item 0 (none when the
  /// section is empty, without notification); a negative index is kept.
  void SetItemIndex(int index);

  /// Appends an item and returns its index; the caller selects it itself.
  /// A plain item keeps `value` as its text and `kind` as its "type".
  int Add(const QString &value, const QString &kind = {});
  /// Deletes an item and returns the new count. The current item moves to
  /// the one before (item 0 stays 0); none stays none.
  int Delete(int index);

protected:
  TVnV7Project &Project() const { return FProject; }
  /// Gives a newly appended item its content.
  virtual void ItemAdded(pugi::xml_node item, int index, const QString &value, const QString &kind);
  /// Runs before an item element is removed from the container.
  virtual void ItemRemoving(pugi::xml_node item) { (void)item; }
  /// Runs once a deletion is complete, the current item adjusted.
  virtual void ItemRemoved() {}
  /// Runs when the current item changed; `announced` is false when an
  /// emptied section dropped it without telling anyone.
  virtual void CurrentChanged(bool announced) { (void)announced; }

private:
  TVnV7Project &FProject;
  QString FName;
  QByteArray FItemElement;      // FName as an element name
  QByteArray FContainerElement; // FName followed by "s"
  int FItemIndex = -1;
};
