#pragma once

#include "list/RunTarget.h"

#include <QString>

// Hands the files of a folder to the target, depth-first and in the order the
// system lists them, as Settings.CalcType, CalcFilter, FilterType and RemoveDir
// ask, until RunState.StopRequested is set. Entries that are neither folders nor
// regular files go to the target too; the walk never opens them. Symbolic links
// to folders are followed, but each folder is listed once, and a link to a
// folder above the start is not followed; that link, and a folder that cannot
// be listed, go to the target as a failed file with the reason.
// The listing and the digests run ahead of the target on worker threads
// (CalcRun::Walk); the target's calls, the yields and the stop tests come in
// the walk's order on the calling thread, and a stop discards what was read ahead.
// False when the stop was already requested or the path is no folder.
bool WalkDirectory(const QString& path, RunTarget& target);
