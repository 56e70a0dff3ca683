<?xml version="1.0" encoding="UTF-8"?>
<!--
  What every report style shares: the looks, the summary (title, counts,
  times, result, languages, targets), the cells and the switch that leaves
  the details out.

  The output is read by a rich-text viewer that knows a subset of HTML only:
  layout tables with HTML attributes, borders on cells, no scripts, floats or
  hidden content. Tinted cells set their own dark text colour so that they
  stay readable when the viewer's palette is dark; untinted text keeps the
  palette's colour.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">

  <!-- "1" (or "true", "yes") leaves the details out: the summary of a report
       with 100,000 rows must not pay for rendering them. -->
  <xsl:param name="summary-only" select="''"/>
  <xsl:variable name="vn-details"
                select="not($summary-only = '1' or $summary-only = 'true' or $summary-only = 'yes')"/>

  <xsl:variable name="vn-upper" select="'ABCDEFGHIJKLMNOPQRSTUVWXYZ'"/>
  <xsl:variable name="vn-lower" select="'abcdefghijklmnopqrstuvwxyz'"/>

  <xsl:variable name="vn-summary" select="/TVnReport/Summary"/>
  <xsl:variable name="vn-project" select="/TVnReport/Project"/>

  <!-- The page's title: the report's own, or a plain one for general reports. -->
  <xsl:variable name="vn-title">
    <xsl:choose>
      <xsl:when test="normalize-space($vn-summary/Title) != ''">
        <xsl:value-of select="$vn-summary/Title"/>
      </xsl:when>
      <xsl:otherwise>Report</xsl:otherwise>
    </xsl:choose>
  </xsl:variable>

  <!-- The looks, once per page rather than on every cell: a report of
       100,000 events has 600,000 cells. Layout stays in HTML attributes
       (cellspacing, cellpadding, width, align); borders are on cells only. -->
  <xsl:template name="vn-style">
    <style type="text/css">
      table { border-collapse: collapse }
      th, td { border: 1px solid #9a9a9a; white-space: pre-wrap }
      th { background-color: #e2e2e2; color: #1a1a1a; text-align: left }
      .error { background-color: #f4cccc; color: #1a1a1a }
      .warning { background-color: #fbe5b6; color: #1a1a1a }
      .hint { background-color: #d6e4f5; color: #1a1a1a }
      .ok { background-color: #d4edd4; color: #1a1a1a }
    </style>
  </xsl:template>

  <!-- The start of a table; its rows follow. -->
  <xsl:attribute-set name="vn-table">
    <xsl:attribute name="cellspacing">0</xsl:attribute>
    <xsl:attribute name="cellpadding">4</xsl:attribute>
  </xsl:attribute-set>

  <!-- A header cell. -->
  <xsl:template name="vn-head">
    <xsl:param name="text"/>
    <th><xsl:value-of select="$text"/></th>
  </xsl:template>

  <!-- A data cell, tinted by `class` (error, warning, hint, ok) when given. -->
  <xsl:template name="vn-cell">
    <xsl:param name="text"/>
    <xsl:param name="class" select="''"/>
    <xsl:param name="align" select="''"/>
    <td>
      <xsl:if test="string($class) != ''">
        <xsl:attribute name="class"><xsl:value-of select="$class"/></xsl:attribute>
      </xsl:if>
      <xsl:if test="string($align) != ''">
        <xsl:attribute name="align"><xsl:value-of select="$align"/></xsl:attribute>
      </xsl:if>
      <xsl:value-of select="$text"/>
    </td>
  </xsl:template>

  <!-- The tint of an event type, severity or result text, compared without case. -->
  <xsl:template name="vn-type-class">
    <xsl:param name="type"/>
    <xsl:variable name="t" select="translate(normalize-space($type), $vn-upper, $vn-lower)"/>
    <xsl:choose>
      <xsl:when test="$t = 'error' or $t = 'fatal' or $t = 'failed'">error</xsl:when>
      <xsl:when test="$t = 'warning' or $t = 'normal'">warning</xsl:when>
      <xsl:when test="$t = 'hint'">hint</xsl:when>
      <xsl:when test="$t = 'ok'">ok</xsl:when>
    </xsl:choose>
  </xsl:template>

  <!-- A cell tinted after its own text (a type, severity or result). -->
  <xsl:template name="vn-typed-cell">
    <xsl:param name="text"/>
    <xsl:call-template name="vn-cell">
      <xsl:with-param name="text" select="$text"/>
      <xsl:with-param name="class">
        <xsl:call-template name="vn-type-class">
          <xsl:with-param name="type" select="$text"/>
        </xsl:call-template>
      </xsl:with-param>
    </xsl:call-template>
  </xsl:template>

  <!-- A target's result: tinted, with its sign from the media folder. -->
  <xsl:template name="vn-result-cell">
    <xsl:param name="result"/>
    <xsl:variable name="class">
      <xsl:call-template name="vn-type-class">
        <xsl:with-param name="type" select="$result"/>
      </xsl:call-template>
    </xsl:variable>
    <td>
      <xsl:if test="string($class) != ''">
        <xsl:attribute name="class"><xsl:value-of select="$class"/></xsl:attribute>
      </xsl:if>
      <xsl:choose>
        <xsl:when test="$class = 'ok'"><img src="ok.svg" width="12" height="12" alt=""/><xsl:text> </xsl:text></xsl:when>
        <xsl:when test="$class = 'error'"><img src="failed.svg" width="12" height="12" alt=""/><xsl:text> </xsl:text></xsl:when>
      </xsl:choose>
      <xsl:value-of select="$result"/>
    </td>
  </xsl:template>

  <!-- A count, right-aligned; tinted with `class` when it is above zero. -->
  <xsl:template name="vn-count-cell">
    <xsl:param name="count"/>
    <xsl:param name="class" select="''"/>
    <xsl:variable name="n" select="number(normalize-space($count))"/>
    <xsl:call-template name="vn-cell">
      <xsl:with-param name="text">
        <xsl:choose>
          <xsl:when test="$n = $n"><xsl:value-of select="$n"/></xsl:when>
          <xsl:otherwise>0</xsl:otherwise>
        </xsl:choose>
      </xsl:with-param>
      <xsl:with-param name="class">
        <xsl:if test="$n &gt; 0"><xsl:value-of select="$class"/></xsl:if>
      </xsl:with-param>
      <xsl:with-param name="align" select="'right'"/>
    </xsl:call-template>
  </xsl:template>

  <!-- A time, or a dash when the report has none. -->
  <xsl:template name="vn-time-cell">
    <xsl:param name="time"/>
    <xsl:call-template name="vn-cell">
      <xsl:with-param name="text">
        <xsl:choose>
          <xsl:when test="normalize-space($time) != ''"><xsl:value-of select="$time"/></xsl:when>
          <xsl:otherwise>&#8212;</xsl:otherwise>
        </xsl:choose>
      </xsl:with-param>
    </xsl:call-template>
  </xsl:template>

  <!-- The summary: what the log pane shows of every report. -->
  <xsl:template name="vn-summary">
    <xsl:variable name="targets" select="$vn-project/Targets/TVnReportProjectTarget"/>
    <xsl:variable name="errors" select="number(normalize-space($vn-summary/ErrorCount))"/>
    <xsl:variable name="failed" select="$targets[normalize-space(TargetResult) = 'Failed']"/>

    <h2><xsl:value-of select="$vn-title"/></h2>
    <xsl:if test="normalize-space($vn-project/Filename) != ''">
      <p>Project: <b><xsl:value-of select="$vn-project/Filename"/></b></p>
    </xsl:if>

    <table xsl:use-attribute-sets="vn-table">
      <tr>
        <xsl:call-template name="vn-head"><xsl:with-param name="text">Errors</xsl:with-param></xsl:call-template>
        <xsl:call-template name="vn-head"><xsl:with-param name="text">Warnings</xsl:with-param></xsl:call-template>
        <xsl:call-template name="vn-head"><xsl:with-param name="text">Messages</xsl:with-param></xsl:call-template>
        <xsl:call-template name="vn-head"><xsl:with-param name="text">Hints</xsl:with-param></xsl:call-template>
        <xsl:call-template name="vn-head"><xsl:with-param name="text">Started</xsl:with-param></xsl:call-template>
        <xsl:call-template name="vn-head"><xsl:with-param name="text">Finished</xsl:with-param></xsl:call-template>
        <xsl:call-template name="vn-head"><xsl:with-param name="text">Elapsed</xsl:with-param></xsl:call-template>
        <xsl:call-template name="vn-head"><xsl:with-param name="text">Result</xsl:with-param></xsl:call-template>
      </tr>
      <tr>
        <xsl:call-template name="vn-count-cell">
          <xsl:with-param name="count" select="$vn-summary/ErrorCount"/>
          <xsl:with-param name="class">error</xsl:with-param>
        </xsl:call-template>
        <xsl:call-template name="vn-count-cell">
          <xsl:with-param name="count" select="$vn-summary/WarningCount"/>
          <xsl:with-param name="class">warning</xsl:with-param>
        </xsl:call-template>
        <xsl:call-template name="vn-count-cell">
          <xsl:with-param name="count" select="$vn-summary/MessageCount"/>
        </xsl:call-template>
        <xsl:call-template name="vn-count-cell">
          <xsl:with-param name="count" select="$vn-summary/HintCount"/>
          <xsl:with-param name="class">hint</xsl:with-param>
        </xsl:call-template>
        <xsl:call-template name="vn-time-cell">
          <xsl:with-param name="time" select="$vn-summary/StartTime"/>
        </xsl:call-template>
        <xsl:call-template name="vn-time-cell">
          <xsl:with-param name="time" select="$vn-summary/FinishTime"/>
        </xsl:call-template>
        <xsl:call-template name="vn-time-cell">
          <xsl:with-param name="time" select="$vn-summary/ElapsedTime"/>
        </xsl:call-template>
        <!-- The report's own final result when it has one (a cancelled run);
             otherwise what its errors and targets say. -->
        <xsl:choose>
          <xsl:when test="normalize-space(/TVnReport/FinalResult) != ''">
            <xsl:call-template name="vn-cell">
              <xsl:with-param name="text" select="/TVnReport/FinalResult"/>
              <xsl:with-param name="class">error</xsl:with-param>
            </xsl:call-template>
          </xsl:when>
          <xsl:when test="$errors &gt; 0 or $failed">
            <xsl:call-template name="vn-cell">
              <xsl:with-param name="text">Finished with errors</xsl:with-param>
              <xsl:with-param name="class">error</xsl:with-param>
            </xsl:call-template>
          </xsl:when>
          <xsl:otherwise>
            <xsl:call-template name="vn-cell">
              <xsl:with-param name="text">Finished</xsl:with-param>
              <xsl:with-param name="class">ok</xsl:with-param>
            </xsl:call-template>
          </xsl:otherwise>
        </xsl:choose>
      </tr>
    </table>

    <xsl:variable name="languages" select="$vn-project/Languages/TVnReportProjectLanguage"/>
    <xsl:if test="$languages">
      <p>
        <xsl:text>Languages: </xsl:text>
        <xsl:for-each select="$languages">
          <xsl:if test="position() &gt; 1">, </xsl:if>
          <xsl:call-template name="vn-language-name">
            <xsl:with-param name="code" select="LanguageCode"/>
          </xsl:call-template>
        </xsl:for-each>
      </p>
    </xsl:if>

    <xsl:if test="$targets">
      <h3>Targets</h3>
      <table xsl:use-attribute-sets="vn-table">
        <tr>
          <xsl:call-template name="vn-head"><xsl:with-param name="text">Target</xsl:with-param></xsl:call-template>
          <xsl:call-template name="vn-head"><xsl:with-param name="text">Result</xsl:with-param></xsl:call-template>
          <xsl:call-template name="vn-head"><xsl:with-param name="text">Errors</xsl:with-param></xsl:call-template>
        </tr>
        <xsl:for-each select="$targets">
          <tr>
            <xsl:call-template name="vn-cell">
              <xsl:with-param name="text" select="TargetName"/>
            </xsl:call-template>
            <xsl:call-template name="vn-result-cell">
              <xsl:with-param name="result" select="TargetResult"/>
            </xsl:call-template>
            <xsl:call-template name="vn-count-cell">
              <xsl:with-param name="count" select="TargetErrors"/>
              <xsl:with-param name="class">error</xsl:with-param>
            </xsl:call-template>
          </tr>
        </xsl:for-each>
      </table>
    </xsl:if>
  </xsl:template>

  <!-- A language's name as the report lists it, else its code. -->
  <xsl:template name="vn-language-name">
    <xsl:param name="code"/>
    <xsl:variable name="language"
                  select="$vn-project/Languages/TVnReportProjectLanguage[LanguageCode = $code][1]"/>
    <xsl:choose>
      <xsl:when test="normalize-space($language/LanguageName) != ''">
        <xsl:value-of select="$language/LanguageName"/>
      </xsl:when>
      <xsl:otherwise><xsl:value-of select="$code"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- The details markers: the log pane cuts what lies between them. -->
  <xsl:template name="vn-details-begin">
    <xsl:comment>vnz_details_begin</xsl:comment>
  </xsl:template>
  <xsl:template name="vn-details-end">
    <xsl:comment>vnz_details_end</xsl:comment>
  </xsl:template>

</xsl:stylesheet>
