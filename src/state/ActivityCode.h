#pragma once
// The Actie code of a member in words, and the code for what an organiser knows in advance: "speelt
// vanaf ronde ..", "tot en met ronde ..", "hoogstens .. ronden". A wish no code can hold is said so; on
// the evening itself "Herplannen vanaf ronde..." is the way.
#include <QString>

namespace tandemx {

struct ActivityWish {
    int fromRound = 1; // 1: from the start
    int untilRound = 0; // 0: to the end of the evening
    int mostRounds = 0; // 0: no limit of its own
};

struct ActivityCode {
    QString code; // empty when no code holds the wish
    QString problem; // why not, for the organiser
};

// The code for a wish: "X", a digit, two digits (at most, late start), a letter (only the first
// rounds) or a letter with 1 or 2 (and a late start).
ActivityCode codeForWish(const ActivityWish& wish);

// What a code means, in Dutch ("doet mee, hoogstens 3 ronden"); "" for a code that is no code.
QString describeActivityCode(const QString& code);

// The wish a code stands for (a code that is no code, or "not present", gives the plain wish).
ActivityWish wishForCode(const QString& code);

} // namespace tandemx
