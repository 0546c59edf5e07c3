// The Actie codes an organiser can have written from "speelt vanaf ronde", "tot en met ronde" and
// "hoogstens .. ronden", what a code says in words, and the wishes no code can hold.
#include "state/ActivityCode.h"

#include <gtest/gtest.h>

namespace tandemx {
namespace {

TEST(ActivityCode, WishesBecomeTheCodesThatMeanThem)
{
    struct Case {
        ActivityWish wish;
        const char* code;
        const char* words;
    };
    const Case cases[] = {
        {{1, 0, 0}, "X", "doet mee, zonder beperking"},
        {{1, 0, 3}, "3", "doet mee, hoogstens 3 ronden"},
        {{1, 0, 1}, "1", "doet mee, hoogstens 1 ronde"},
        {{3, 0, 4}, "42", "doet mee, hoogstens 4 ronden, speelt vanaf ronde 3"},
        {{2, 0, 6}, "61", "doet mee, hoogstens 6 ronden, speelt vanaf ronde 2"},
        {{1, 1, 0}, "A", "speelt alleen ronde 1"},
        {{1, 3, 0}, "C", "speelt ronde 1 t/m 3"},
        {{3, 4, 0}, "D2", "speelt ronde 3 t/m 4"},
        {{2, 2, 0}, "B1", "speelt alleen ronde 2"},
        {{1, 4, 9}, "D", "speelt ronde 1 t/m 4"}, // a limit the rounds cannot reach says nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const ActivityCode got = codeForWish(c.wish);
        EXPECT_EQ(got.code.toStdString(), c.code);
        EXPECT_TRUE(got.problem.isEmpty());
        EXPECT_EQ(describeActivityCode(got.code).toStdString(), c.words);
        // And back: the code's wish gives the same code.
        EXPECT_EQ(codeForWish(wishForCode(got.code)).code.toStdString(), c.code);
    }
}

TEST(ActivityCode, WishesNoCodeCanHoldAreSaidSo)
{
    const ActivityWish wishes[] = {
        {3, 0, 0}, // late start without a limit of its own
        {5, 0, 7}, // 74: beyond what a code holds
        {4, 6, 0}, // a letter skips at most two rounds
        {1, 12, 0}, // letters reach round 9
        {1, 0, 12}, // at most 12 rounds
        {5, 3, 0}, // until before from
        {1, 5, 2}, // until and a smaller limit together
    };
    for (const ActivityWish& w : wishes) {
        const ActivityCode got = codeForWish(w);
        EXPECT_TRUE(got.code.isEmpty()) << got.code.toStdString();
        EXPECT_FALSE(got.problem.isEmpty());
    }
}

TEST(ActivityCode, CodesThatAreNoCodeHaveNoWords)
{
    for (const char* code : {"Z", "99", "C7", "X2x"})
        EXPECT_TRUE(describeActivityCode(QString::fromLatin1(code)).isEmpty()) << code;
    for (const char* code : {"", "-", "0"})
        EXPECT_EQ(describeActivityCode(QString::fromLatin1(code)).toStdString(), "doet niet mee");
    EXPECT_EQ(describeActivityCode(QStringLiteral("c2")).toStdString(), "speelt alleen ronde 3");
}

} // namespace
} // namespace tandemx
