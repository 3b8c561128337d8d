#pragma once

#include "digest/DigestKinds.h"
#include "digest/mod_Hash.h"

#include <QString>
#include <QStringList>

// What a run hands its files to: the window, which writes the rows.
class RunTarget {
public:
    virtual ~RunTarget() = default;
    // The digest kinds the run reads ahead for every file it hands over.
    virtual DigestKindSet RunKinds() const = 0;
    // Takes one file with its digests, already computed, as a new or refreshed row.
    virtual void AddHash_File(const QString& path, const mod_Hash::FileHashes& hashes) = 0;
    // Recomputes one row (from 1) in place from its file's digests.
    virtual void RecalcRow(int row, const mod_Hash::FileHashes& hashes) = 0;
    // The paths of the rows from this one (from 1) on: to the last, or a round
    // of them that a run reads ahead before it asks for the next.
    virtual QStringList RowPaths(int from) const = 0;
    virtual void Yield() = 0; // let the message loop run once
};
