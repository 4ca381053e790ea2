#pragma once

#include <QString>

#include <functional>

class QObject;

// Settling, at the start, what saves of this computer that were cut short left (SaveNotes).
namespace CutShortSaves {

// Each noted folder is first looked at on a thread of its own, so that the start is never held up:
// one that does not answer within a few seconds (a network disk that is gone) is left for the next
// start, as is one that is not there (a stick that is not plugged in). The others are settled as
// the next open there would (SettleLeftoversBeside), their notes forgotten, and the teacher is
// told once what was found and where. done, when given, runs once every note is settled or left.
void SettleInBackground(QObject* context, std::function<void()> done = {});

// What looks at a folder (0, or the errno), in place of the plain look; empty restores it. For
// tests, which stand for a folder that never answers.
void SetLookForTesting(std::function<int(const QString&)> look);

} // namespace CutShortSaves
