<?xml version="1.0" encoding="UTF-8"?>
<!--
  The report style for validation reports: the summary, then the checks that
  ran (number, severity, time to fix, how often each fired) and the issues
  found, target by target.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">

  <xsl:include href="report-common.xsl"/>
  <xsl:output method="html" encoding="UTF-8"/>

  <!-- Rows named "validation" describe the checks; the others are the run's
       events in order: the start of each target, the issues and messages such
       as a cancellation. An issue of the project-wide run carries its severity
       in Msg2, its time to fix in Value1 and its check number in Value2; one
       of the build-time run says "Fatal" in Value1 and names no check, so only
       numeric ones count per check. -->
  <xsl:variable name="events"
                select="$vn-project/Rows/TVnReportProjectRow[normalize-space(Target) != 'validation']"/>
  <xsl:variable name="issues"
                select="$events[normalize-space(Msg2) != ''
                                or translate(normalize-space(Value1), $vn-upper, $vn-lower) = 'fatal']"/>
  <xsl:key name="issues-by-check"
           match="TVnReportProjectRow[normalize-space(Target) != 'validation'][string(number(Value1)) != 'NaN']"
           use="normalize-space(Value2)"/>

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
        <p>Issues found: <b><xsl:value-of select="count($issues)"/></b></p>
        <xsl:if test="$vn-details">
          <xsl:call-template name="vn-details-begin"/>
          <xsl:call-template name="checks"/>
          <xsl:call-template name="issues"/>
          <xsl:call-template name="vn-details-end"/>
        </xsl:if>
      </body>
    </html>
  </xsl:template>

  <xsl:template name="checks">
    <xsl:variable name="checks" select="$vn-project/Validations/TVnReportProjectValidation"/>
    <xsl:if test="$checks">
      <h3>Checks</h3>
      <table xsl:use-attribute-sets="vn-table">
        <tr>
          <xsl:call-template name="vn-head"><xsl:with-param name="text">No.</xsl:with-param></xsl:call-template>
          <xsl:call-template name="vn-head"><xsl:with-param name="text">Check</xsl:with-param></xsl:call-template>
          <xsl:call-template name="vn-head"><xsl:with-param name="text">Severity</xsl:with-param></xsl:call-template>
          <xsl:call-template name="vn-head"><xsl:with-param name="text">Time to fix (s)</xsl:with-param></xsl:call-template>
          <xsl:call-template name="vn-head"><xsl:with-param name="text">Per language</xsl:with-param></xsl:call-template>
          <xsl:call-template name="vn-head"><xsl:with-param name="text">Issues</xsl:with-param></xsl:call-template>
        </tr>
        <xsl:for-each select="$checks">
          <tr>
            <xsl:call-template name="vn-cell">
              <xsl:with-param name="text" select="Number"/>
              <xsl:with-param name="align" select="'right'"/>
            </xsl:call-template>
            <xsl:call-template name="vn-cell"><xsl:with-param name="text" select="ValidationName"/></xsl:call-template>
            <xsl:call-template name="vn-typed-cell"><xsl:with-param name="text" select="Severity"/></xsl:call-template>
            <xsl:call-template name="vn-cell">
              <xsl:with-param name="text" select="TimeToFix"/>
              <xsl:with-param name="align" select="'right'"/>
            </xsl:call-template>
            <xsl:call-template name="vn-cell">
              <xsl:with-param name="text">
                <xsl:if test="translate(normalize-space(LangDependent), $vn-upper, $vn-lower) = 'true'">yes</xsl:if>
              </xsl:with-param>
            </xsl:call-template>
            <xsl:call-template name="vn-count-cell">
              <xsl:with-param name="count" select="count(key('issues-by-check', normalize-space(Number)))"/>
              <xsl:with-param name="class">warning</xsl:with-param>
            </xsl:call-template>
          </tr>
        </xsl:for-each>
      </table>
    </xsl:if>
  </xsl:template>

  <xsl:template name="issues">
    <h3>Issues</h3>
    <xsl:choose>
      <xsl:when test="not($events)">
        <p>No issues were found.</p>
      </xsl:when>
      <xsl:otherwise>
        <table xsl:use-attribute-sets="vn-table" width="100%">
          <tr>
            <xsl:call-template name="vn-head"><xsl:with-param name="text">Severity</xsl:with-param></xsl:call-template>
            <xsl:call-template name="vn-head"><xsl:with-param name="text">Target</xsl:with-param></xsl:call-template>
            <xsl:call-template name="vn-head"><xsl:with-param name="text">Language</xsl:with-param></xsl:call-template>
            <xsl:call-template name="vn-head"><xsl:with-param name="text">Row</xsl:with-param></xsl:call-template>
            <xsl:call-template name="vn-head"><xsl:with-param name="text">Issue</xsl:with-param></xsl:call-template>
          </tr>
          <xsl:for-each select="$events">
            <!-- An issue names its severity; an event of the run its type. -->
            <xsl:variable name="severity">
              <xsl:choose>
                <xsl:when test="normalize-space(Msg2) != ''"><xsl:value-of select="Msg2"/></xsl:when>
                <xsl:when test="string(number(Value1)) = 'NaN'"><xsl:value-of select="Value1"/></xsl:when>
              </xsl:choose>
            </xsl:variable>
            <tr>
              <xsl:call-template name="vn-typed-cell"><xsl:with-param name="text" select="$severity"/></xsl:call-template>
              <xsl:call-template name="vn-cell"><xsl:with-param name="text" select="Target"/></xsl:call-template>
              <xsl:call-template name="vn-cell">
                <xsl:with-param name="text">
                  <xsl:if test="normalize-space(Language) != ''">
                    <xsl:call-template name="vn-language-name">
                      <xsl:with-param name="code" select="Language"/>
                    </xsl:call-template>
                  </xsl:if>
                </xsl:with-param>
              </xsl:call-template>
              <xsl:call-template name="vn-cell"><xsl:with-param name="text" select="Msg3"/></xsl:call-template>
              <xsl:call-template name="vn-cell"><xsl:with-param name="text" select="Msg1"/></xsl:call-template>
            </tr>
          </xsl:for-each>
        </table>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

</xsl:stylesheet>
