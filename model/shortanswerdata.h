#pragma once

#include <QString>

#include <memory>

class Answer;
class MultipleChoiceData;
struct StyleRun;
class UberWriteable;

// The expected answer of a short-answer question, plain text.
class ShortAnswerData
{
public:
    ShortAnswerData() = default;
    // The text of the data's correct option (empty when none is correct).
    explicit ShortAnswerData(const MultipleChoiceData& choices);
    // The data of an answer that has none: from its multiple-choice data.
    explicit ShortAnswerData(const Answer& answer);
    // Read from the content of an Answer element.
    explicit ShortAnswerData(const QString& answerContent);

    void HandleSave(UberWriteable& writer) const;
    void HandleOpen(const QString& answerContent);
    QString TI_GetText(qint32 minorIndex) const;
    // The answer line of print HTML; data may be null.
    static QString ToHTML(const ShortAnswerData* data, bool answerKey, const StyleRun& run);

    QString mText;
};

using ShortAnswerDataPtr = std::shared_ptr<ShortAnswerData>;
