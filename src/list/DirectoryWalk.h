#pragma once

#include <QString>

// What the walk hands its files to; the calculation run implements it.
class WalkTarget {
public:
    virtual ~WalkTarget() = default;
    virtual void AddHash_File(const QString& path) = 0;
    virtual void Yield() = 0; // let the message loop run once
};

// Hands the files of a folder to the target, depth-first and in the order the
// system lists them, as Settings.CalcType, CalcFilter, FilterType and RemoveDir
// ask, until RunState.StopRequested is set. Entries that are neither folders nor
// regular files go to the target too; the walk never opens them. Symbolic links
// to folders are followed, but never into a folder already on the way down from
// the start, and folders that cannot be listed are passed over.
// False when the stop was already requested or the folder cannot be listed.
bool WalkDirectory(const QString& path, WalkTarget& target);
