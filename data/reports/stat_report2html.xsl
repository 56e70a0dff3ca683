<?xml version="1.0" encoding="UTF-8"?>
<!--
  The report style for statistics: the summary, then the figures of the
  project, of each language and of each target, one table per group. A
  figure row holds its label in Msg1 and up to three numbers: rows (Value1),
  words (Value2) and, for translations, native words (Value3).
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">

  <xsl:include href="report-common.xsl"/>
  <xsl:output method="html" encoding="UTF-8"/>

  <!-- Figures are the rows with a number of rows; the others are events of
       the run (the start of each target). Groups are found once through keys:
       by target, then by target and language. -->
  <xsl:key name="figures-by-target"
           match="TVnReportProjectRow[string(number(Value1)) != 'NaN']"
           use="Target"/>
  <xsl:key name="figures-by-group"
           match="TVnReportProjectRow[string(number(Value1)) != 'NaN']"
           use="concat(Target, '&#10;', Language)"/>

  <xsl:template match="/">
    <html>
      <head>
        <!-- The program puts its media folder here. -->
        <base href="%s"/>
        <title><xsl:value-of select="$vn-title"/></title>
        <xsl:call-template name="vn-style"/>
      </head>
      <body>
        <xsl:call-template name="vn-summary"/>
        <xsl:if test="$vn-details">
          <xsl:call-template name="vn-details-begin"/>
          <xsl:call-template name="figures"/>
          <xsl:call-template name="vn-details-end"/>
        </xsl:if>
      </body>
    </html>
  </xsl:template>

  <xsl:template name="figures">
    <xsl:variable name="rows" select="$vn-project/Rows/TVnReportProjectRow"/>
    <xsl:if test="not($rows[string(number(Value1)) != 'NaN'])">
      <p>The report holds no figures.</p>
    </xsl:if>
    <!-- The first figure of each target opens that target's section. -->
    <xsl:for-each select="$rows[string(number(Value1)) != 'NaN']
                               [generate-id() = generate-id(key('figures-by-target', Target)[1])]">
      <xsl:variable name="target" select="Target"/>
      <h3>
        <xsl:choose>
          <xsl:when test="normalize-space($target) = ''">Project</xsl:when>
          <xsl:otherwise><xsl:value-of select="$target"/></xsl:otherwise>
        </xsl:choose>
      </h3>
      <xsl:for-each select="key('figures-by-target', $target)
                              [generate-id() = generate-id(key('figures-by-group', concat(Target, '&#10;', Language))[1])]">
        <xsl:call-template name="group">
          <xsl:with-param name="figures" select="key('figures-by-group', concat(Target, '&#10;', Language))"/>
        </xsl:call-template>
      </xsl:for-each>
    </xsl:for-each>
  </xsl:template>

  <!-- One table: the figures of one target in one language (or none). -->
  <xsl:template name="group">
    <xsl:param name="figures"/>
    <xsl:variable name="language" select="$figures[1]/Language"/>
    <xsl:variable name="native-words" select="boolean($figures[normalize-space(Value3) != ''])"/>
    <xsl:if test="normalize-space($language) != ''">
      <p><b>
        <xsl:call-template name="vn-language-name">
          <xsl:with-param name="code" select="$language"/>
        </xsl:call-template>
      </b></p>
    </xsl:if>
    <table xsl:use-attribute-sets="vn-table">
      <tr>
        <xsl:call-template name="vn-head"><xsl:with-param name="text"/></xsl:call-template>
        <xsl:call-template name="vn-head"><xsl:with-param name="text">Rows</xsl:with-param></xsl:call-template>
        <xsl:call-template name="vn-head"><xsl:with-param name="text">Words</xsl:with-param></xsl:call-template>
        <xsl:if test="$native-words">
          <xsl:call-template name="vn-head"><xsl:with-param name="text">Native words</xsl:with-param></xsl:call-template>
        </xsl:if>
      </tr>
      <xsl:for-each select="$figures">
        <tr>
          <xsl:call-template name="vn-cell"><xsl:with-param name="text" select="Msg1"/></xsl:call-template>
          <xsl:call-template name="vn-cell">
            <xsl:with-param name="text" select="Value1"/>
            <xsl:with-param name="align" select="'right'"/>
          </xsl:call-template>
          <xsl:call-template name="vn-cell">
            <xsl:with-param name="text" select="Value2"/>
            <xsl:with-param name="align" select="'right'"/>
          </xsl:call-template>
          <xsl:if test="$native-words">
            <xsl:call-template name="vn-cell">
              <xsl:with-param name="text" select="Value3"/>
              <xsl:with-param name="align" select="'right'"/>
            </xsl:call-template>
          </xsl:if>
        </tr>
      </xsl:for-each>
    </table>
  </xsl:template>

</xsl:stylesheet>
