#pragma once

#include <QString>

// One ranked suggestion of the built-in engine.
class SpellingSuggestion
{
public:
    SpellingSuggestion(const QString& word, double score)
        : word(word)
        , score(score)
    {
    }

    QString word;
    // Weighted edit distance from the misspelled word: lower is closer.
    double score = 0;
};
