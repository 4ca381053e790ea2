#pragma once

#include <QString>

#include <functional>

class QObject;

// Settling, at the start, what saves of this computer that were cut short left (SaveNotes).
namespace CutShortSaves {

// Each noted folder is settled on a thread of its own, so that the window is never held up: its
// look, the wait for its lock, the listing, the digests and the moves. One that does not answer
// within a few seconds (a network disk that is gone), or whose lock another holds, keeps its
// note for the next start or an open there; one that is not there waits too (a stick that is not
// plugged in), unless its disk is there without it (the teacher deleted it). The others are
// settled as the next open there would (SettleLeftoversBeside), and the teacher is told in one
// box what was found and where; their notes are forgotten once told. done, when given, runs once
// every note is settled or left.
void SettleInBackground(QObject* context, std::function<void()> done = {});

// Settles, at the open of the item, what saves cut short left beside it, unless a settling of
// this process works in its folder now; false then.
bool SettleAtOpen(const QString& item);

// What looks at a folder (0, or the errno), in place of the plain look; empty restores it. For
// tests, which stand for a folder that never answers.
void SetLookForTesting(std::function<int(const QString&)> look);

} // namespace CutShortSaves
