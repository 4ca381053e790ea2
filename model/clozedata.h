#pragma once

#include "model/mcoption.h"

#include "markup/stylerun.h"

#include <QString>

#include <memory>
#include <vector>

class ClozeBlankField;
class Question;
class UberWriteable;

// The blanks of a fill-in or cloze question, derived from the underlined runs of its text: the
// text with one "~" per blank, the words in blank order and the same words as a shuffled bank.
class ClozeData
{
public:
    // Builds all three parts from the question's HTML; run fills in what the HTML leaves open.
    ClozeData(const QString& html, const StyleRun& run);
    // The same parts with the bank in blank order, for Reshuffle to shuffle. Draws nothing and
    // touches no state of the model, so it may be made on a worker thread.
    struct Unshuffled {};
    ClozeData(const QString& html, const StyleRun& run, Unshuffled);
    // Shuffles the bank anew, as reading the HTML that made it again would: the text and the
    // words stay.
    void Reshuffle();
    // Whether the constructor above made this from the HTML and run.
    bool IsMadeFrom(const QString& html, const StyleRun& run) const;
    // Read from the content of an Answer element; also sets the question's text.
    ClozeData(const QString& answerContent, Question& question);

    void HandleSave(UberWriteable& writer) const;
    void HandleOpen(const QString& answerContent, Question& question);
    QString ToHTML(bool wordBank, bool answerKey, const StyleRun& run) const;
    qint32 GetLengthOfLongestChoice() const;
    QString TI_GetText(qint32 minorIndex) const;

    const QString& GetHTMLText() const { return mHTMLText; }
    const std::vector<QString>& GetChoices() const { return mChoices; }
    const std::vector<MCOptionPtr>& GetShuffledChoices() const { return mChoicesShuffled; }

    static bool HasClozeBlankStyle(const StyleRun& run);
    static bool HasClozeBlankStyle(const ClozeBlankField& field);
    static void SetClozeBlankStyle(ClozeBlankField& field);
    static QString GetClozeBlankAsHTML(const QString& word);

    static QString xmlTag_Choice() { return QStringLiteral("Choice"); }
    static QString xmlTag_Text() { return QStringLiteral("Text"); }
    static QString xmlParam_index() { return QStringLiteral("index"); }

private:
    ClozeData() = default;
    void SortChoices();
    bool IsValidChoiceIndex(qint32 index) const;
    void ShuffleChoices();
    // One bank entry for each word, in blank order.
    std::vector<MCOptionPtr> BankInBlankOrder() const;

    QString mHTMLText;
    std::vector<QString> mChoices;
    std::vector<MCOptionPtr> mChoicesShuffled;
    // What the parts were made from; a read answer, as every answer of a quiz just opened, has
    // none and so takes no room for it.
    struct Source
    {
        QString html;
        StyleRun run;
    };
    std::unique_ptr<const Source> mSource;
    // The plain text as the document holds it, made at the first save.
    mutable QString mCodedPlainText;
};

using ClozeDataPtr = std::shared_ptr<ClozeData>;
