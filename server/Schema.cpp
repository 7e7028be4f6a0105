/*
 * Upgrades a database by running, in order and in one transaction, the steps it has not had yet.
 * The user_version that SQLite keeps in the file counts the steps it has had, so the number of
 * steps is also the newest version known here. A new file reads 0 and goes through them all. A
 * step may change data as well as tables: the second marks the accounts that show signs of play
 * before it rebuilds the tallies from them.
 */
#include "server/Schema.h"

#include <array>
#include <stdexcept>
#include <string>

#include "server/core/Database.h"

namespace server {
namespace {

/// Step n takes the schema from version n to n + 1. A step that has been released is never edited.
constexpr std::array Steps{R"sql(
    CREATE TABLE players (
        id     INTEGER PRIMARY KEY,
        name   TEXT UNIQUE COLLATE NOCASE,  -- NULL until the player chooses one
        icon   INTEGER NOT NULL DEFAULT 0,
        wins   INTEGER NOT NULL DEFAULT 0,
        losses INTEGER NOT NULL DEFAULT 0
    );

    CREATE TABLE scores (
        player INTEGER NOT NULL REFERENCES players,
        board  INTEGER NOT NULL,
        value  INTEGER NOT NULL,
        PRIMARY KEY (player, board)
    ) WITHOUT ROWID;
    CREATE INDEX scores_by_value ON scores (board, value DESC, player);

    -- How many scores of a board have each value of `score >> shift`.
    CREATE TABLE score_counts (
        board   INTEGER NOT NULL,
        shift   INTEGER NOT NULL,
        prefix  INTEGER NOT NULL,
        players INTEGER NOT NULL,
        PRIMARY KEY (board, shift, prefix)
    ) WITHOUT ROWID;

    CREATE TABLE saves (
        id           INTEGER PRIMARY KEY,
        player       INTEGER NOT NULL REFERENCES players,
        created      INTEGER NOT NULL,
        code_hash    TEXT UNIQUE,  -- NULL for an automatic upload
        locked_until INTEGER NOT NULL DEFAULT 0,
        content      TEXT NOT NULL
    );
    CREATE INDEX saves_by_player ON saves (player);

    CREATE TABLE logs (
        id      INTEGER PRIMARY KEY,
        player  INTEGER NOT NULL REFERENCES players,
        created INTEGER NOT NULL,
        content TEXT NOT NULL
    );
    CREATE INDEX logs_by_player ON logs (player);

    CREATE TABLE sign_ins (
        player        INTEGER PRIMARY KEY REFERENCES players,
        month         INTEGER NOT NULL,  -- yyyymm
        count         INTEGER NOT NULL,
        last_free_day INTEGER NOT NULL
    );

    CREATE TABLE mail (
        position  INTEGER PRIMARY KEY,
        id        INTEGER NOT NULL UNIQUE,
        player    INTEGER NOT NULL REFERENCES players,
        type      INTEGER NOT NULL,
        created   INTEGER NOT NULL,
        title     TEXT NOT NULL,
        content   TEXT NOT NULL,
        gives     TEXT NOT NULL,
        vs_player INTEGER NOT NULL,
        vs_name   TEXT NOT NULL,
        vs_icon   INTEGER NOT NULL
    );
    CREATE INDEX mail_by_player ON mail (player);

    CREATE TABLE arena (
        player      INTEGER PRIMARY KEY REFERENCES players,
        level       INTEGER NOT NULL,
        line_up     TEXT,  -- a JSON array, or NULL while the player has fielded nobody
        last_result TEXT NOT NULL
    );
    CREATE INDEX arena_by_level ON arena (level) WHERE line_up IS NOT NULL;

    CREATE TABLE boss_fights (
        id       INTEGER PRIMARY KEY,
        seq      TEXT NOT NULL UNIQUE,
        player   INTEGER NOT NULL REFERENCES players,
        begun    INTEGER NOT NULL,
        damage   INTEGER,  -- NULL until the result is in
        prestige INTEGER
    );
    CREATE INDEX boss_fights_by_time ON boss_fights (begun);
    CREATE INDEX boss_fights_by_player ON boss_fights (player, begun);

    CREATE TABLE boss_boxes (
        player INTEGER PRIMARY KEY REFERENCES players,
        round  INTEGER NOT NULL,
        earned INTEGER NOT NULL,
        opened INTEGER NOT NULL
    );
)sql",
                           R"sql(
    -- Set by the first summary. Until then an account stays out of the rankings, the arena's draw and the boss's lists:
    -- a device logs in before it restores a save, and so makes an account that nobody plays.
    ALTER TABLE players ADD COLUMN is_listed INTEGER NOT NULL DEFAULT 0;

    -- The accounts from before that show any sign of play: a name, a level above the first, some power or prestige,
    -- or a team.
    UPDATE players SET is_listed = 1 WHERE name IS NOT NULL
        OR id IN (SELECT player FROM scores WHERE value > (board = 1))
        OR id IN (SELECT player FROM arena WHERE line_up IS NOT NULL);

    -- The tallies count listed players alone, by the same shifts as the rankings.
    DELETE FROM score_counts;
    INSERT INTO score_counts
        SELECT board, shift, value >> shift, count(*)
        FROM scores JOIN players ON id = player,
            (SELECT 24 AS shift UNION ALL SELECT 16 UNION ALL SELECT 8 UNION ALL SELECT 0)
        WHERE is_listed
        GROUP BY board, shift, value >> shift;
)sql",
                           R"sql(
    -- The computer's teams that fight the boss beside the people, settled for a round when it is first asked about:
    -- kept here, a server started again in the middle of the round goes on with the same ones, whatever the board
    -- holds by then.
    CREATE TABLE boss_rivals (
        round INTEGER NOT NULL,
        place INTEGER NOT NULL,
        level INTEGER NOT NULL,
        blow  INTEGER NOT NULL,
        PRIMARY KEY (round, place)
    ) WITHOUT ROWID;
)sql"};

}  // namespace

// A new step goes at the end of the array, since a database skips as many from the front as its
// version says. Queries on the tables can be prepared only once this has returned.
void prepareSchema(Database& database) {
    // A power cut may still undo this commit, but the file stays consistent: the next start finds
    // the old version and runs the same steps again.
    Transaction transaction(database, Durability::SurvivesKill);
    // Read inside the transaction, so that the version and the tables come from one snapshot. A
    // negative version would become a huge number here and be turned away below.
    const auto found = static_cast<std::size_t>(database.number("PRAGMA user_version").value_or(0));
    // With three steps, version 3 passes and version 4 throws before any table is touched.
    if (found > Steps.size()) throw std::runtime_error("the server's database was written by a newer version");
    // A database at version 1 runs Steps[1], is marked 2, runs Steps[2] and is marked 3; one at 3
    // skips the loop.
    for (std::size_t version = found; version < Steps.size(); ++version) {
        // A step must hold no BEGIN or COMMIT of its own: the first would fail, and the second
        // would end the transaction around all the steps early.
        database.runScript(Steps[version]);
        database.runScript(("PRAGMA user_version = " + std::to_string(version + 1)).c_str());
    }
    // When a step throws, this is not reached and the destructor undoes the whole run: a failed
    // upgrade from 0 leaves version 0 and no tables.
    transaction.commit();
}

}  // namespace server
