#ifndef TOLVANE_REPORT_ROWS_PROFILE_H
#define TOLVANE_REPORT_ROWS_PROFILE_H

// A platform profile, a [[profile]] of the budget file: the files as an engine that loads
// no side longer than a cap holds them (see capped_size.h), on a platform with less memory.

#include "report/patterns/pattern.h"
#include "report/rows/file_row.h"
#include "report/rows/source_line.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct Profile {
    std::string name;
    std::uint64_t maxSide = 1;
    Pattern path;            // the files it caps, relative to `folder`
    bool pathStated = false; // false: the default "**"
    std::string folder;      // an identity
    SourceLine source;

    Profile();
};

// Whether the profile caps the file of that identity.
bool ProfileCaps(const Profile& profile, std::string_view identity);

// The profile of that name, if the list has one.
const Profile* ProfileNamed(const std::vector<Profile>& profiles, std::string_view name);

// The row as a cap of maxSide holds it: a row larger than that takes the capped size and
// its estimate, by the calculator's arithmetic for its kind, and keeps what it was in
// `cappedFrom`. A row already capped is capped from what it was.
void CapRow(FileRow& row, std::uint64_t maxSide);

// The row as the file is, undoing CapRow.
void UncapRow(FileRow& row);

// The rows as the profile holds them (currentFolder: the identity their paths start from);
// none: as the files are.
void ApplyProfile(std::vector<FileRow>& rows, const Profile* profile,
                  std::string_view currentFolder);

#endif
