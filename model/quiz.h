#pragma once

#include "model/containerowner.h"
#include "model/modeltypes.h"
#include "model/question.h"

#include "foundation/questioncounter.h"
#include "markup/stylerun.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class MultiMediaContainer;
class MultiMediaObject;
class QuizSettings;
class StyledText;
class TempStorage;
class UberWriteable;

// The document of one window: the ordered questions, the current position, the name, the media
// table, the temporary storage with the working copies, and the quiz's own settings.
class Quiz : public ContainerOwner, public QuestionCounter
{
public:
    // Makes the temporary storage, the media table and a copy of the application-default settings.
    Quiz();
    ~Quiz() override;
    Quiz(const Quiz&) = delete;
    Quiz& operator=(const Quiz&) = delete;

    // nullptr at the place of a question not yet created.
    QuestionPtr GetCurrentQuestion() const;
    qint32 GetCurrentIndex() const { return mCurrentQuestionIndex; }
    // A new question of the type when question is null; returns the question placed.
    QuestionPtr AddQuestion(QuestionPtr question, Globals::AnswerType type);
    QuestionPtr InsertQuestionAtPos(qint32 position, QuestionPtr question, Globals::AnswerType type);
    void MoveToQuestionRelative(Globals::RelativePosition where);
    void MoveToQuestionAbsolute(qint32 index);
    void ReIndexQuestions();
    void RemoveQuestion(const QuestionPtr& question);
    qint32 GetLastIndexPlusOne() const { return GetQuestionCount(); }
    int GetQuestionCount() const override { return int(mQuestions.size()); }
    QuestionPtr GetQuestionAtIndex(qint32 index) const;
    // Takes the question at fromIndex out and inserts it at toIndex of the shortened list.
    void SwapQuestionIndexes(qint32 fromIndex, qint32 toIndex);
    // The printed number of the question ("3. " in the default font), empty for unnumbered kinds.
    QString GetQuestionNumberText(qint32 index) const;

    Globals::MediaType GetMediaTypeForQuestion(const Question* question) const;
    // The working copy of the question's media, or an empty path.
    QString GetMediaFileForQuestion(const Question* question) const;
    std::shared_ptr<MultiMediaObject> GetMediaObjectForQuestion(const Question* question) const;
    // Attaches the file to the question (an empty path detaches) and releases the former entry.
    void AddMediaFileForQuestion(const QString& file, Question* question);
    void RemoveMediaFileForQuestion(Question* question);
    void ValidateMMIndexes();

    // nullptr after PrepareForDestruction.
    TempStorage* GetTempStorage() const { return mTempFileStorage.get(); }
    // Releases the media table, then deletes the temporary storage.
    void PrepareForDestruction();

    void CompileContainerObjectsInUseList(std::vector<bool>& inUse) override;
    void ContainerObjectRemovedSoReIndex(MultiMediaContainer& container, qint32 removedIndex) override;
    void GetMMMaxValues(qint32& maxWidth, qint32& maxHeight) override;
    void ReplaceFontAndSize(const QString& oldFace, const QString& oldSize, const QString& newFace,
                            const QString& newSize);
    StyleRun GetDefaultStyleRun() const;

    // Makes ahead, on Qt's global thread pool, what a save (and, when printable, the quiz's HTML)
    // reads from each question's text and has not kept yet (see Question::PrepareDerivedTexts),
    // and for printing the pictures' sizes. GUI thread; it returns when everything is done.
    void PrepareDerivedTexts(bool printable);
    // Writes the document body.
    void HandleSave(UberWriteable& writer);
    // Reads the body from the whole document text; folder is the package (empty for none).
    void HandleOpen(const QString& folder, const QString& xml);
    QString ToHTML(bool answerKey);
    // The pieces of ToHTML, one question's HTML and its page-break tag at a time, for readers
    // that need not hold the HTML of a large quiz whole.
    void ToHTMLPieces(bool answerKey, const std::function<void(const QString&)>& piece);
    // std::nullopt for a quiz without questions.
    std::optional<StyledText> ToStyledText(bool answerKey);

    static QString xmlTag_QuizName() { return QStringLiteral("QuizName"); }
    // What a document holds for a quiz without a name; it reads back as that name.
    static QString UnnamedQuizName() { return QStringLiteral("[Preview]"); }
    // The name to offer the teacher: mName, or empty when the quiz has none, as one that a
    // document wrote without a name.
    QString GetOfferedName() const;

    QString mName;
    std::unique_ptr<MultiMediaContainer> mMultiMediaContainer;
    std::unique_ptr<QuizSettings> mQuizSettings;

private:
    void ReIndexQuestionsFrom(std::size_t first);
    class NumberingPass;

    std::vector<QuestionPtr> mQuestions;
    qint32 mCurrentQuestionIndex = 0;
    std::unique_ptr<TempStorage> mTempFileStorage;
    // The numbers of all questions while a save or rendering walks them, so that numbering
    // stays linear; empty otherwise.
    std::vector<qint32> mNumberingPass;
    // The default style while a save or rendering walks the questions, and the number text's
    // span up to the number.
    std::optional<StyleRun> mPassDefaultStyleRun;
    mutable QString mPassNumberTextStart;
};
