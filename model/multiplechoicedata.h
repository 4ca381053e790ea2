#pragma once

#include "model/mcoption.h"
#include "model/modeltypes.h"

#include <QString>

#include <memory>
#include <vector>

class Answer;
class ShortAnswerData;
struct StyleRun;
class UberWriteable;

// The options of a multiple-choice question (or of a true-or-false question), which of them are
// correct and whether they are presented in random order. Editing keeps one correct option, the
// first entry of the correct list; a document may mark several.
class MultipleChoiceData
{
public:
    // optionCount default options ("option a", ...), the first correct; -1 takes the default count.
    explicit MultipleChoiceData(qint32 optionCount = -1);
    // The true-or-false options "True" and "False".
    explicit MultipleChoiceData(bool trueIsCorrect);
    // Default options with the short answer as the correct one at a random place.
    explicit MultipleChoiceData(const ShortAnswerData& shortAnswer);
    // The data of an answer that has none: from its short answer when it has one.
    explicit MultipleChoiceData(const Answer& answer);
    // Read from the content of an Answer element.
    explicit MultipleChoiceData(const QString& answerContent);

    qint32 Get1Answer() const;
    void Set1Answer(qint32 index);
    bool IsAnswerCorrect(qint32 index) const;
    // The whole correct list, Get1Answer's entry first. Setting it touches no option object, so
    // that whoever holds an option keeps the one the data shows.
    const std::vector<qint32>& GetCorrectAnswers() const { return mCorrectAnswers; }
    void SetCorrectAnswers(std::vector<qint32> indexes) { mCorrectAnswers = std::move(indexes); }

    QString GetAnswerChoiceText(qint32 index, Globals::MCOptionComponent component) const;
    void SetAnswerChoiceText(qint32 index, Globals::MCOptionComponent component, const QString& text);

    // Inserts the option object itself (a default one for nullptr); returns the position used.
    qint32 AddChoice(qint32 position, MCOptionPtr option);
    qint32 AddChoice(qint32 position, const QString& text, bool isCorrect);
    // A new option describing the one removed, or nullptr when there are none.
    MCOptionPtr RemoveChoice(qint32 position);
    // Copies the option's fields into the stored one; the correct list is not touched.
    void ChangeChoice(qint32 index, const MCOption& option);
    // The stored option itself, or nullptr.
    MCOptionPtr GetMCOption(qint32 index) const;
    qint32 GetChoiceCount() const;
    // The option indexes in presentation order: when randomised, shuffled in an order that
    // depends only on the options' texts.
    std::vector<qint32> GetMCIndexArray() const;

    bool GetRandomizeProperty() const { return mRandomize; }
    void SetRandomizeProperty(bool value) { mRandomize = value; }
    QString GetDetailedExplanationCaption(qint32 index) const;

    // The user's last choices, kept in the application-default quiz settings.
    static bool GetDefaultRandomizeProperty();
    static void SetDefaultRandomizeProperty(bool value);
    static qint32 GetDefaultMCOptionCount();
    static void SetDefaultMCOptionCount(qint32 count);

    void HandleSave(UberWriteable& writer) const;
    void HandleOpen(const QString& answerContent);
    QString ToHTML(bool answerKey, const StyleRun& run) const;

    qint32 TI_GetNextMinorIndex(qint32 minorIndex) const;
    QString TI_GetText(qint32 minorIndex) const;
    static void GetChoiceIndexFromMinorIndex(qint32 minorIndex, qint32& option, qint32& part);

    static QString xmlTag_Choice() { return QStringLiteral("Choice"); }
    static QString xmlParam_isCorrect() { return QStringLiteral("isCorrect"); }
    static QString xmlParam_explanation() { return QStringLiteral("explanation"); }
    static QString xmlTag_Randomize() { return QStringLiteral("Randomize"); }

private:
    qint32 GetIntendedIndex(Globals::IsAddRemoveOrChange kind, qint32 index) const;
    static QString IndexToLetter(qint32 index);
    QString GetChoiceLetterText(qint32 index) const;
    QString GetChoiceBoxText(qint32 index, bool answerKey) const;
    bool IsValidIndex(qint32 index) const;

    std::vector<MCOptionPtr> mChoices;
    std::vector<qint32> mCorrectAnswers;
    bool mRandomize = false;
};

using MultipleChoiceDataPtr = std::shared_ptr<MultipleChoiceData>;
