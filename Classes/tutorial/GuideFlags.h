// The flags by which one stretch of the tutorial hands over to the next. Those that other screens know as well are in
// data/TutorialFlags.h, and the development guide's is with its screen, which ends it.
#pragma once

#include "data/TutorialFlags.h"

namespace tutorial {

inline const StoredKey<bool> RecruitGuideDue{"召唤武将"};
inline const StoredKey<bool> EquipmentGuideDue{"装备引导"};
inline const StoredKey<bool> BlacksmithGuideDue{"镶嵌引导"};
inline const StoredKey<bool> CompletionGiftDue{"引导奖励1"};

/// The two lessons of the development guide that come with a gift, and so are given only once.
inline const StoredKey<bool> StarUpLessonDue{"升星引导", true};
inline const StoredKey<bool> AdvancementLessonDue{"进阶引导", true};

/// The campaign guide has no flag: it goes on until this many stages of the first chapter are cleared.
inline constexpr int GuidedStages = 4;

/// The quality, A, of the three heroes whom the tutorial gives.
inline constexpr int GivenHeroLabel = 2;

}  // namespace tutorial
