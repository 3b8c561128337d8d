#pragma once

#include "digest/DigestKinds.h"

#include <QString>
#include <array>

// What a recalculation found, for the row's result cell. Both functions know
// nothing of the list: the caller hands in the row's digest cells as they were
// and the digests just computed, both indexed by IndexOf.
namespace HashChange {

// A digest of that kind: hexadecimal digits, as many as the kind gives.
bool IsDigestOf(const QString& text, DigestKind kind);

// "Hash Changed: " and the kinds whose new digest differs from the one held,
// in the digest order, joined by ", "; "" when none changed. Letter case does
// not count, and neither does a kind where either text is no digest ("" for a
// kind not computed or without a column, "*" for one not obtained): a file
// that cannot be read has failed, not changed.
QString ChangedText(const std::array<QString, DigestKindCount>& held,
                    const std::array<QString, DigestKindCount>& fresh);

// The result cell: the platform's error text, then the change text after a
// space, then "Not Checked: " and the kinds a row carries that were not
// compared, after "; "; "*" when all are empty.
QString ResultText(const QString& errorText, const QString& changedText, const QString& uncheckedKinds = {});

} // namespace HashChange
