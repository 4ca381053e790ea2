#pragma once

#include "model/clozedata.h"
#include "model/modeltypes.h"
#include "model/multiplechoicedata.h"
#include "model/shortanswerdata.h"

#include <QString>

#include <memory>

class Question;
struct StyleRun;
class UberWriteable;

// The kind of a question and the answer data of every kind it has had, so that changing the
// kind and back loses nothing. The data objects are shared with the editors and actions.
class Answer
{
public:
    explicit Answer(Globals::AnswerType type);
    // Read from the content of an Answer element: the plain answer, then HandleOpen.
    Answer(const QString& answerContent, Globals::AnswerType type, Question& question);

    // Stores data as the options of the current kind (multiple choice or true or false).
    void SetMultipleChoiceData(MultipleChoiceDataPtr data);
    // The options of each kind; the defaults (from the preferences) are made at the first call.
    MultipleChoiceDataPtr GetMultipleChoiceData() const;
    MultipleChoiceDataPtr GetTrueFalseData() const;
    void SetShortAnswerData(ShortAnswerDataPtr data);
    ShortAnswerDataPtr GetShortAnswerData() const { return mShortAnswerData; }
    void SetClozeData(ClozeDataPtr data);
    ClozeDataPtr GetClozeData() const { return mClozeData; }
    // Changes the kind, making the data that the new kind lacks.
    void ConvertAnswerData(Globals::AnswerType newType);
    bool IsEmpty() const { return mEmpty; }

    // The kind named by a type string; None for a string that names no kind.
    static Globals::AnswerType GetTypeFromString(const QString& typeString);
    // The type string of a kind; "unknown" for a value that no kind has.
    static QString GetStringFromType(Globals::AnswerType type);

    void HandleOpen(const QString& answerContent, Globals::AnswerType type, Question& question);
    void HandleSave(UberWriteable& writer) const;
    QString ToHTML(bool answerKey, const StyleRun& run) const;
    qint32 TI_GetNextMinorIndex(qint32 minorIndex) const;
    QString TI_GetText(qint32 minorIndex) const;

    static QString xmlTag() { return QStringLiteral("Answer"); }
    static QString xmlParam_type() { return QStringLiteral("type"); }

    Globals::AnswerType mType = Globals::AnswerType::None;

private:
    // Null until asked for or set: most answers of a large quiz never need the other kinds'
    // options, and making them for every question would cost more memory than the texts.
    mutable MultipleChoiceDataPtr mMultipleChoiceData;
    ShortAnswerDataPtr mShortAnswerData;
    ClozeDataPtr mClozeData;
    bool mEmpty = true;
    mutable MultipleChoiceDataPtr mTrueFalseData;
};

using AnswerPtr = std::shared_ptr<Answer>;
