#pragma once

// A project of two targets with rows of every shape the exclusion rules
// look at: empty texts, markers with tabs and blanks between them, blanks
// only, texts that differ by case, string and custom data rows.

#include "project/VnV7Project.h"

#include <QBuffer>
#include <QByteArray>

inline QByteArray VnExcludeProjectText(const char *excludes) {
  return QByteArray(R"(<?xml version="1.0" encoding="UTF-8"?>
<xml version="1.0.0.0">
  <targets>
    <target>
      <options><filename>C:\work\One.rc</filename></options>
      <stringdata>
        <row name="s-empty" status="new"><native>&quot;&quot;</native></row>
        <row name="s-marks" status="changed"><native>&quot;{[vnz.a]}{[vnz.b]}&quot;</native></row>
        <row name="s-tab" status="removed"><native>&quot;{[vnz.a]}&#9;{[vnz.b]}&quot;</native></row>
        <row name="s-blank"><native>&quot;{[vnz.a]} {[vnz.b]}&quot;</native></row>
        <row name="s-spaces"><native>&quot;   &quot;</native></row>
        <row name="s-open" status="active"><native>&quot;Open&quot;</native></row>
        <row name="Menu.File"><native>&quot;File&quot;</native></row>
        <row name="Menu.Edit"><native>&quot;edit&quot;</native></row>
      </stringdata>
      <customdata>
        <row name="c-empty"><native>&quot;&quot;</native></row>
        <row name="c-marks"><native>&quot;{[vnz.a]}&quot;</native></row>
      </customdata>
    </target>
    <target>
      <options><filename>sub/two.txt</filename></options>
      <stringdata>
        <row name="t-open" status="active"><native>&quot;OPEN&quot;</native></row>
        <row name="t-spaces"><native>&quot;  &quot;</native></row>
      </stringdata>
    </target>
  </targets>
  <languages active="0"><language>de</language></languages>
)") + excludes +
         "\n</xml>\n";
}

/// Loads the fixture with `excludes` as its "excludes" element.
inline void VnLoadExcludeProject(TVnV7Project &project, const char *excludes) {
  QByteArray bytes = VnExcludeProjectText(excludes);
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  project.LoadFromStream(buffer);
}
