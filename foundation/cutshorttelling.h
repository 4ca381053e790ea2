#pragma once

#include <QString>
#include <QStringList>

// What the teacher is told of a version that settling a save cut short put somewhere: one wording
// for a settling at a save, at an open and at the start.
namespace CutShortTelling {

// The destination as the teacher finds it: its name and the folder it is in.
QString Named(const QString& destination);
// A version put beside the destination at beside: the work of the save (work), else the version
// it was replacing. A web quiz, which the program does not open, is told as what it is; work that
// lacks files (missing, its paths inside the version, missing or shorter than written) as incomplete.
QString PutBeside(const QString& destination, const QString& beside, bool work, const QStringList& missing = {});
// A save whose work was put at the destination's missing name.
QString Finished(const QString& destination);

} // namespace CutShortTelling
