#pragma once

// Matching a target's rows against the row-specific rules quickly: the rules
// that apply to one target are sorted once into hash sets keyed without
// regard to case (exact rules) and into lists of wildcard patterns keyed by
// their leading literal, so a row costs a few lookups instead of a walk over
// every rule, and a text is upper-cased only as far as a lookup needs. The answer is the one the rules give
// taken one by one in order: any match excludes the row, so the order decides nothing.

#include "tools/VnExcludeRules.h"

#include <QHashFunctions>
#include <QString>

#include <unordered_map>
#include <unordered_set>
#include <vector>

/// The wildcard patterns of one kind ("context" or "native").
class TVnWildcardIndex {
public:
  /// Adds a pattern. An empty pattern matches nothing: MatchesWildcard would
  /// let it match every text, and one cleared rule must not empty a project.
  void Add(const QString &pattern);
  bool Empty() const { return FByLiteral.empty() && FOthers.empty(); }
  /// Whether some pattern matches `text`, without regard to case (as
  /// MatchesWildcard compares: both sides upper-cased).
  bool Matches(const QString &text) const;

private:
  struct THash {
    using is_transparent = void;
    size_t operator()(QStringView s) const noexcept { return qHash(s); }
  };
  struct TEqual {
    using is_transparent = void;
    bool operator()(QStringView a, QStringView b) const noexcept { return a == b; }
  };
  // The matcher is anchored at the start: a pattern made of q "?" and then
  // a literal run (q may be 0) matches only texts holding that run at an
  // offset of at most q. Such patterns are looked up by their run, at each
  // run length and offset that occurs among them; the others (those that
  // begin with "*", or hold no literal before one) are tried on every text.
  struct TEntry {
    QString Pattern; // upper-cased
    qsizetype Lead;  // the "?" before the run
  };
  struct TLength {
    qsizetype Length;
    qsizetype MaxLead;
  };
  std::unordered_map<QString, std::vector<TEntry>, THash, TEqual> FByLiteral;
  std::vector<TLength> FLengths; // ascending by length, each length once
  qsizetype FHeadLength = 0;     // how much of a text the lookups read
  std::vector<QString> FOthers;
};

/// The row-specific rules that apply to one target, indexed.
class TVnExcludeMatcher {
public:
  /// Takes the "context" and "native" rules of `rules` that apply to the
  /// target whose file name part is `targetFileName` (global ones and those
  /// naming it without regard to case). "validation" rules never match.
  TVnExcludeMatcher(const std::vector<TVnExcludeInfo> &rules, const QString &targetFileName);

  /// Whether a rule matches a row by its context (name) or its native text.
  bool Matches(const QString &context, const QString &native) const;
  bool Empty() const;

private:
  /// Keys compared as QString::compare without regard to case does: by
  /// the simple case folding of each character.
  struct TFoldHash {
    using is_transparent = void;
    size_t operator()(QStringView s) const noexcept;
  };
  struct TFoldEqual {
    using is_transparent = void;
    bool operator()(QStringView a, QStringView b) const noexcept {
      return a.compare(b, Qt::CaseInsensitive) == 0;
    }
  };
  struct TKind {
    std::unordered_set<QString, TFoldHash, TFoldEqual> Exact;
    TVnWildcardIndex Wildcards;

    void Add(const TVnExcludeInfo &rule);
    bool Matches(const QString &text) const;
    bool Empty() const { return Exact.empty() && Wildcards.Empty(); }
  };
  TKind FContext;
  TKind FNative;
};
