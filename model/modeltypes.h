#pragma once

#include <QtGlobal>

// The enumerations shared by the quiz model and its callers.
namespace Globals {

// The kind of a question; the values are stored nowhere but are part of the editors' contract.
enum class AnswerType : qint32 {
    None = 0,
    Multiple = 1,
    FillIn = 2,
    Short = 3,
    TrueFalse = 4,
    Cloze = 5,
    Essay = 6,
    TitleText = 7,
};

// Relative moves of a quiz's current position.
enum class RelativePosition : qint32 { First = 0, Previous = 1, Next = 2, Last = 3 };

// The part of a multiple-choice option.
enum class MCOptionComponent : qint32 { Text = 0, Explanation = 1 };

// The kind of an option edit.
enum class IsAddRemoveOrChange : qint32 { Add = 0, Remove = 1, Change = 2 };

// The kind of a media file.
enum class MediaType : qint32 {
    None = 0,
    JpegImage = 1,
    Sound = 2,
    FlashMovie = 3,
    FlashInteractive = 4,
    OtherImage = 5,
};

} // namespace Globals
