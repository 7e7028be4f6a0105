// Loading and dropping the tables and registries as a whole. Pointers handed out before a drop stay readable.
#pragma once

/// Loads the buffs, the item catalogue, the equipment and the heroes, in that order. Each would also load at first use.
void loadGameData();

/// Forgets the heroes and the equipment without saving them. Call it when the store has been replaced or emptied.
void dropOwnedInstances();

/// Forgets those, the catalogue and every table: after a hot update, and between two games in one process.
void resetGameData();
