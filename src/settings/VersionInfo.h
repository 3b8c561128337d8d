#pragma once

// The program's version information.
namespace VersionInfo {

inline constexpr int Major = TALLYFERN_VERSION_MAJOR;
inline constexpr int Minor = TALLYFERN_VERSION_MINOR;
inline constexpr int Revision = TALLYFERN_VERSION_PATCH;
inline constexpr const char* ProductName = "Tallyfern";
// Short enough for the about box's frame in its design font.
inline constexpr const char* LegalCopyright = "Copyright (C) 2013 Tallyfern";
inline constexpr const char* ContactCaption = "Mail:";
inline constexpr const char* ContactAddress = "tallyfern@example.org";

} // namespace VersionInfo
