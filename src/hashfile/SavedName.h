#pragma once

#include <QString>

// The name a hash file in folder gives the file at path: relative to that
// folder ("sub/a.txt", "../other/b.txt"), so that the list checks the same
// files wherever `md5sum -c` runs in that folder. A name that climbs out of the
// folder is taken from the real folders (links resolved), as the system
// follows ".." there; when those cannot be found the absolute path is given.
QString SavedName(const QString& path, const QString& folder);
