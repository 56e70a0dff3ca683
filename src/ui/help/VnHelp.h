#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

/// The help context of the legend of the grid's and the tree's colours.
inline constexpr int hcGridColours = 3001;

/// Every help context that has a page of its own.
QList<int> VnHelpContexts();
/// The bundled help page of a help context (its path under the help folder);
/// the contents page for an unknown context.
QString VnHelpPageOf(int context);
/// Shows the help page of a context in the help viewer.
void VnShowHelp(int context, QWidget *parent = nullptr);

/// Every help keyword (the topic names dialogs ask for) that has a page.
QStringList VnHelpKeywords();
/// The bundled help page of a help keyword; the contents page for an unknown one.
QString VnHelpPageOfKeyword(const QString &keyword);
/// Shows the help page of a keyword in the help viewer.
void VnShowHelpKeyword(const QString &keyword, QWidget *parent = nullptr);
