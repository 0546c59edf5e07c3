#pragma once
// The match list commands on the open club: the match file beside the member file, its records fitted to
// the members in the grid and the unsaved-changes mark kept with what is on disk.
#include "matches/MatchFile.h"

namespace tandemx {

struct AppState;

// CreateMatch for the open club: the member count, the schedule's rounds and today's date.
bool CreateMatch(AppState& state, MatchData& data, int n);
// LoadMatchFile for the open club; the program's own list is marked saved when it reflects the file.
bool LoadMatchFile(AppState& state, MatchData& data);
// SaveMatchFile for the open club, in member order, each record with its member's club number.
bool SaveMatchFile(AppState& state, MatchData& data);
// DeleteLastMatch for the open club.
bool DeleteLastMatch(AppState& state, MatchData& data, bool confirm);

} // namespace tandemx
