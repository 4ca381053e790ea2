#include "model/mcoption.h"

MCOption::MCOption(qint32 index, const QString& text, bool isCorrect, const QString& explanation)
    : mIndex(index), mText(text), mIsCorrect(isCorrect), mExplanation(explanation)
{
}

void MCOption::Copy(const MCOption& other)
{
    mExplanation = other.mExplanation;
    mIndex = other.mIndex;
    mIsCorrect = other.mIsCorrect;
    mText = other.mText;
}

std::shared_ptr<MCOption> MCOption::Clone() const
{
    auto copy = std::make_shared<MCOption>();
    copy->Copy(*this);
    return copy;
}
