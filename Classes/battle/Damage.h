// The arithmetic of damage.
#pragma once

/// The damage of one plain hit, at least 1. A fifth of the attack always counts, what exceeds the defence counts the
/// more the greater it is, and every 100 attack add one percent.
int plainHitDamage(int attack, int defence);

/// So many percent of an amount, cut towards zero and kept within an int.
int percentOf(int amount, int percent);
