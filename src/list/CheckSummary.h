#pragma once

#include "hashfile/ChecksumLine.h"

#include <QString>

// What checking one row against the digests it held found.
enum class CheckVerdict { Matched, Changed, Missing, Unreadable, NotChecked };

// The kinds a line carries that no check can compare, joined by ", " ("" for
// none): a value not obtained ("*") or not of its kind's length, and a kind
// the program does not compute.
QString UncheckedKinds(const ChecksumEntry& entry);

// The verdict of a row: a file that is gone or cannot be read comes first, then
// a digest that changed, then a digest that could not be compared.
CheckVerdict VerdictOf(bool bMissing, bool bFailedRead, bool bChanged, bool bUnchecked);

// The verdicts of a check, and the lines of the hash file that gave no row.
struct CheckTally {
    qint64 matched = 0;
    qint64 changed = 0;
    qint64 missing = 0;
    qint64 unreadable = 0;
    qint64 notChecked = 0;
    qint64 skippedLines = 0;

    void Add(CheckVerdict verdict);
    qint64 Files() const { return matched + changed + missing + unreadable + notChecked; }
    // Every file matched and no line was passed over.
    bool AllMatched() const { return Files() == matched && skippedLines == 0; }
};

// The text of the box that ends a check: a first line that says whether all
// files matched (or that the check was stopped), then one line per count.
QString CheckSummaryText(const CheckTally& tally, bool bStopped);
