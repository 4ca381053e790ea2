#pragma once

// What the media-load sentry needs of the quiz being read. The quiz implements it.
class QuestionCounter
{
public:
    virtual ~QuestionCounter() = default;
    // Questions read so far (the quiz's question count).
    virtual int GetQuestionCount() const = 0;
};
