<?xml version="1.0" encoding="UTF-8"?>
<!--
  The report style for scans, builds, translation validations and general
  reports: the summary, then every event of the run as one table row.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">

  <xsl:include href="report-common.xsl"/>
  <xsl:output method="html" encoding="UTF-8"/>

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
          <xsl:call-template name="events"/>
          <xsl:call-template name="vn-details-end"/>
        </xsl:if>
      </body>
    </html>
  </xsl:template>

  <xsl:template name="events">
    <xsl:variable name="rows" select="$vn-project/Rows/TVnReportProjectRow"/>
    <!-- A language column only for reports whose events name languages. -->
    <xsl:variable name="languages" select="boolean($rows[normalize-space(Language) != ''])"/>
    <h3>Events</h3>
    <xsl:choose>
      <xsl:when test="not($rows)">
        <p>The report holds no events.</p>
      </xsl:when>
      <xsl:otherwise>
        <table xsl:use-attribute-sets="vn-table" width="100%">
          <tr>
            <xsl:call-template name="vn-head"><xsl:with-param name="text">Type</xsl:with-param></xsl:call-template>
            <xsl:call-template name="vn-head"><xsl:with-param name="text">Time</xsl:with-param></xsl:call-template>
            <xsl:call-template name="vn-head"><xsl:with-param name="text">Target</xsl:with-param></xsl:call-template>
            <xsl:if test="$languages">
              <xsl:call-template name="vn-head"><xsl:with-param name="text">Language</xsl:with-param></xsl:call-template>
            </xsl:if>
            <xsl:call-template name="vn-head"><xsl:with-param name="text">Message</xsl:with-param></xsl:call-template>
            <xsl:call-template name="vn-head"><xsl:with-param name="text">Details</xsl:with-param></xsl:call-template>
          </tr>
          <xsl:for-each select="$rows">
            <tr>
              <xsl:call-template name="vn-typed-cell"><xsl:with-param name="text" select="Value1"/></xsl:call-template>
              <xsl:call-template name="vn-cell"><xsl:with-param name="text" select="Value2"/></xsl:call-template>
              <xsl:call-template name="vn-cell"><xsl:with-param name="text" select="Target"/></xsl:call-template>
              <xsl:if test="$languages">
                <xsl:call-template name="vn-cell">
                  <xsl:with-param name="text" select="Language"/>
                </xsl:call-template>
              </xsl:if>
              <xsl:call-template name="vn-cell"><xsl:with-param name="text" select="Msg1"/></xsl:call-template>
              <xsl:call-template name="vn-cell">
                <xsl:with-param name="text">
                  <xsl:value-of select="Msg2"/>
                  <xsl:if test="normalize-space(Msg2) != '' and normalize-space(Msg3) != ''">
                    <xsl:text>&#10;</xsl:text>
                  </xsl:if>
                  <xsl:value-of select="Msg3"/>
                </xsl:with-param>
              </xsl:call-template>
            </tr>
          </xsl:for-each>
        </table>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

</xsl:stylesheet>
