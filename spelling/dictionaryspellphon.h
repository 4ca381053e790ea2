#pragma once

#include "spelling/spellingsuggestion.h"

#include <QList>
#include <QString>

// The built-in spelling engine: words grouped by their primary Double Metaphone key, read
// from the resource accessor PhoneticDict(). All state is shared by every spelling check of
// the run and is not guarded: one call runs to its end before the next begins.
namespace DictionarySpellPhon {

// False when the word is accepted (mSuggestions is then left as it was), a word of a script other
// than the dictionary's among them; true when it is misspelled, with its ranked suggestions (possibly none) in mSuggestions. Loads the
// dictionary on first need.
bool SuggestSpelling(const QString& word);

// (Re)builds the dictionary from the resource text; a missing file gives an empty one.
void LoadPhonDictionary();

// Inserts the suggestion in ascending score order, after suggestions of equal score, unless
// an equal word (letter case ignored) stands before its place.
void AddSuggestion(const QString& text, double score);

// True once LoadPhonDictionary has run, whatever it found.
extern bool sPhonDictionaryLoaded;
// Suggestions for the last word judged misspelled, closest first, at most ten.
extern QList<SpellingSuggestion> mSuggestions;

} // namespace DictionarySpellPhon
