#pragma once

#include "model/answer.h"
#include "model/modeltypes.h"

#include "markup/stylerun.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

class MultiMediaContainer;
class Quiz;
class StyledText;
class UberWriteable;

// One item of a quiz: its text in the HTML subset, its answer, its place in the quiz, the index
// of its media entry and how it is graded.
class Question
{
public:
    explicit Question(Globals::AnswerType type);
    // Read from one QAPair element. A media path (one-question form) is honoured only when
    // acceptMediaPath is set, as for a question pasted or copied between open quizzes.
    Question(const QString& xml, Quiz& quiz, bool acceptMediaPath = true);

    StyledText GetStyledText(bool useAbsoluteSizes, const StyleRun& defaultRun) const;
    const QString& GetHTMLText() const { return mHTMLText; }
    // The text without its tags; kept while the text stays, for the lists that show every question.
    const QString& GetPlainText() const;
    void SetHTMLText(const QString& html) { mHTMLText = html; }
    void SetHTMLText(const StyledText& text, bool useAbsoluteSizes);
    qint32 GetIndex() const { return mIndex; }
    void SetIndex(qint32 index) { mIndex = index; }

    void HandleSave(UberWriteable& writer, Quiz& quiz, bool oneQuestionForm);
    void HandleOpen(const QString& xml, Quiz& quiz, bool acceptMediaPath = true);
    QString ToHTML(Quiz& quiz, bool answerKey);

    // Stores the new index, then releases the former entry in the container (may be null).
    void SetMMObjectIndex(MultiMediaContainer* container, qint32 index);
    qint32 GetMMObjectIndex() const { return mMMObjectIndex; }
    void MMObjectRemovedSoDecrementIndex() { --mMMObjectIndex; }
    void MarkMMsInUse(std::vector<bool>& inUse) const;

    // Makes ahead what a save or rendering reads from the text and has not kept yet: a cloze
    // question's blanks (the bank is still shuffled at its use), or for the other kinds the
    // coded text and, when printable, the printable text. It touches only this question's own
    // copies, so questions may be prepared side by side on worker threads while nothing else
    // uses them.
    void PrepareDerivedTexts(const StyleRun& defaultRun, bool printable);
    // Whether PrepareDerivedTexts would make anything.
    bool NeedsDerivedTexts(const StyleRun& defaultRun, bool printable) const;

    qint32 TI_GetNextMinorIndex(qint32 minorIndex) const;
    QString TI_GetText(qint32 minorIndex) const;

    const QString& GetHowGradedProperty() const { return mHowGraded; }
    void SetHowGradedProperty(const QString& value) { mHowGraded = value; }
    static QString GetDefaultHowGradedProperty();
    static void SetDefaultHowGradedProperty(const QString& value);

    static QString xmlTag() { return QStringLiteral("QAPair"); }
    static QString xmlTag_Question() { return QStringLiteral("Question"); }
    static QString xmlTag_QNumText() { return QStringLiteral("QNumText"); }
    static QString xmlTag_MMObjectIndex() { return QStringLiteral("MMObjectIndex"); }
    static QString xmlTag_MMObjectPath() { return QStringLiteral("MMObjectPath"); }
    static QString xmlTag_HowGraded() { return QStringLiteral("HowGraded"); }
    static QString xmlTag_GradedByHand() { return QStringLiteral("GradedByHand"); }

    AnswerPtr mAnswer;

private:
    QString GetQuestionTextForFile(Quiz& quiz);
    bool HasClozeDataOf(const StyleRun& defaultRun) const;
    // The text coded for the document; kept while the text stays.
    bool HasCodedText() const;
    const QString& CodedText();
    // Gives the answer the blanks of the text, shuffled anew for every save and rendering.
    void RenewClozeData(Quiz& quiz);
    // The printable subset of the text under the default style; kept while neither changes.
    bool HasTextSubsetOf(const StyleRun& defaultRun) const;
    const QString& TextSubset(const StyleRun& defaultRun);

    // What saves, renderings and the lists read from the text, kept with what it was made from;
    // made at the first need, since most questions of a large quiz just opened need none of it.
    struct DerivedTexts
    {
        struct TextSubsetOf
        {
            QString html;
            StyleRun defaultRun;
            QString subset;
        };
        std::optional<TextSubsetOf> textSubset;
        // Blanks read ahead by PrepareDerivedTexts, taken by the next RenewClozeData.
        std::shared_ptr<ClozeData> preparedCloze;
        // The text coded for the document and the plain text, each with the text it was made from.
        QString codedTextOf;
        QString codedText;
        QString plainTextOf;
        QString plainText;
    };
    DerivedTexts& Derived() const;

    QString mHTMLText;
    mutable std::unique_ptr<DerivedTexts> mDerived;
    qint32 mIndex = -1;
    qint32 mMMObjectIndex = -1;
    QString mHowGraded;
};

using QuestionPtr = std::shared_ptr<Question>;
