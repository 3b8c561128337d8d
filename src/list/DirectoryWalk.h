#pragma once

#include "digest/DigestKinds.h"
#include "digest/mod_Hash.h"

#include <QString>

// What the walk hands its files to; the calculation run implements it.
class WalkTarget {
public:
    virtual ~WalkTarget() = default;
    // The digest kinds the walk reads ahead for every file it hands over.
    virtual DigestKindSet WalkKinds() const = 0;
    // Takes one accepted file with its digests, already computed.
    virtual void AddHash_File(const QString& path, const mod_Hash::FileHashes& hashes) = 0;
    virtual void Yield() = 0; // let the message loop run once
};

// Hands the files of a folder to the target, depth-first and in the order the
// system lists them, as Settings.CalcType, CalcFilter, FilterType and RemoveDir
// ask, until RunState.StopRequested is set. Entries that are neither folders nor
// regular files go to the target too; the walk never opens them. Symbolic links
// to folders are followed, but never into a folder already on the way down from
// the start, and folders that cannot be listed are passed over.
// The listing and the digests run ahead of the target on worker threads
// (ReadAhead); the target's calls, the yields and the stop tests come in the
// walk's order on the calling thread, and a stop discards what was read ahead.
// False when the stop was already requested or the folder cannot be listed.
bool WalkDirectory(const QString& path, WalkTarget& target);
