#pragma once

#include <QString>

#include <memory>

// One option of a multiple-choice or true-or-false question, or one word of a cloze word bank.
// Options are shared: the data that holds one and anyone who fetched it see the same object.
class MCOption
{
public:
    MCOption() = default;
    MCOption(qint32 index, const QString& text, bool isCorrect, const QString& explanation);

    // Copies the other option's four fields into this one.
    void Copy(const MCOption& other);
    std::shared_ptr<MCOption> Clone() const;

    // The position the option was made for; in a word bank the position of the word's blank.
    qint32 mIndex = 0;
    QString mText;
    // Carried into AddChoice and out of RemoveChoice; the data's correct list is the authority.
    bool mIsCorrect = false;
    QString mExplanation;
};

using MCOptionPtr = std::shared_ptr<MCOption>;
