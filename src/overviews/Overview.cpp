/*
 * Turns a schedule state into everything the overview window shows, without widgets, and links
 * overview errors to the message dialog. prepareOverview checks the schedule mode and the kind,
 * refills the player work tables, then builds the heading, the lines and the layout. It sets show
 * only after all of these succeed. lineText and lineTexts decode the Windows-1252 lines into
 * QStrings.
 */
#include "overviews/Overview.h"

#include "messages/MessageTable.h"
#include "messages/Messages.h"
#include "overviews/OverviewTexts.h"
#include "records/Cp1252.h"

namespace tandemx::overviews {

PreparedOverview prepareOverview(OverviewKind kind, engine::ScheduleState& state, const FillHooks& hooks,
                                 int matchNumber)
{
    // The group headings come from the state's group codes.
    return prepareOverview(kind, state, groupHeadings(state), hooks, matchNumber);
}

PreparedOverview prepareOverview(OverviewKind kind, engine::ScheduleState& state, const GroupHeadings& headings,
                                 const FillHooks& hooks, int matchNumber)
{
    PreparedOverview result;
    const engine::ScheduleMode mode = state.Settings.ScheduleMode;
    // Any other mode returns show = false without a message.
    if (mode != engine::ScheduleMode::Names && mode != engine::ScheduleMode::Numbered)
        return result;
    // Accepted kinds are PairSchedule through ChangeGrid, plus GamesOverview.
    if ((kind < PairSchedule || kind > ChangeGrid) && kind != GamesOverview)
        return result;
    result.kind = kind;
    result.captionRow = CaptionRow(kind, mode);
    // The work tables are refilled before the change-grid refusal, so they are refreshed even when
    // it is refused. They must be filled before buildOverview, which reads PlayerCourtTable and
    // PlayerGamesTable for the court and games overviews.
    FillPlayerTables(state, hooks);
    result.heading = overviewHeading(kind, matchNumber);
    result.headingWidth = overviewHeadingWidth(kind);
    const int rounds = totalRounds(state);
    if (kind == ChangeGrid) {
        if (mode != engine::ScheduleMode::Names) {
            // Without an error hook the refusal is silent; show stays false either way.
            if (hooks.error)
                hooks.error(messageText(34));
            return result;
        }
        result.gridHeader = changeGridHeader(rounds);
    }
    result.lines = buildOverview(kind, state, headings);
    result.layout = overviewLayout(kind, mode, rounds, state.players(engine::Men), state.players(engine::Ladies));
    result.show = true;
    return result;
}

FillHooks messageHooks(Messages& messages, std::function<int(int, int, int)> games)
{
    FillHooks hooks;
    // The lambda holds a reference, so the Messages object must outlive the returned hooks.
    hooks.error = [&messages](const std::string& text) {
        messages.showBericht(fromCp1252(QByteArrayView(text.data(), qsizetype(text.size()))), Error, Btn::OK);
    };
    hooks.games = std::move(games);
    return hooks;
}

QString lineText(const std::string& line) { return fromCp1252(QByteArrayView(line.data(), qsizetype(line.size()))); }

QStringList lineTexts(const OverviewLines& lines)
{
    QStringList texts;
    texts.reserve(qsizetype(lines.size()));
    for (const std::string& line : lines)
        texts.append(lineText(line));
    return texts;
}

} // namespace tandemx::overviews
