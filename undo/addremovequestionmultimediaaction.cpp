#include "undo/addremovequestionmultimediaaction.h"

#include "foundation/filefailure.h"
#include "foundation/msgbox.h"
#include "foundation/plainfile.h"
#include "model/multimediacontainer.h"
#include "model/multimediaobject.h"
#include "model/question.h"
#include "model/quiz.h"
#include "undo/actionwindow.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

AddRemoveQuestionMultiMediaAction::AddRemoveQuestionMultiMediaAction(ActionWindow* mainWindow, Quiz* quiz,
    std::shared_ptr<Question> question, const QString& file)
    : QuestionAction(mainWindow, file.isEmpty() ? u"Remove Question Multimedia"_s : u"Add Question Multimedia"_s,
          std::move(question))
    , mQuiz(quiz)
{
    MultiMediaContainer* container = GetMultiMediaContainer();
    if (!container) {
        mFailed = true;
        return;
    }
    if (file.isEmpty())
        return;
    const QFileInfo info(file);
    const auto tellNotAdded = [&info](const QString& why) {
        MsgBox(u"The multimedia file \""_s + info.fileName() + u"\" could not be added to the quiz: "_s + why + u'.');
    };
    // An empty file holds no picture, sound or movie; taken, it would be saved as an empty media file.
    if (info.isFile() && info.size() == 0) {
        mFailed = true;
        tellNotAdded(u"it is empty"_s);
        return;
    }
    FileFailure failure;
    mNewMMObject = container->AddFileGetObject(file, &failure);
    if (!mNewMMObject) {
        // Doing it anyway would silently strip the question of the media it has.
        mFailed = true;
        if (failure.Failed()) {
            MsgBox(u"The multimedia file \""_s + info.fileName() + u"\" could not be copied into the quiz: "_s
                   + failure.Describe() + u'.');
        } else {
            const QString why = PlainFile::WhyCannotRead(file);
            tellNotAdded(why.isEmpty() ? u"it could not be copied into the quiz"_s : why);
        }
    }
}

AddRemoveQuestionMultiMediaAction::~AddRemoveQuestionMultiMediaAction()
{
    if (MultiMediaContainer* container = GetMultiMediaContainer()) {
        container->RemoveObject(mNewMMObject);
        container->RemoveObject(mOriginalMMObject);
    }
}

MultiMediaContainer* AddRemoveQuestionMultiMediaAction::GetMultiMediaContainer() const
{
    return mQuiz ? mQuiz->mMultiMediaContainer.get() : nullptr;
}

bool AddRemoveQuestionMultiMediaAction::IsAddingMultiMedia() const
{
    return !GetMMFile(mNewMMObject).isEmpty();
}

QString AddRemoveQuestionMultiMediaAction::GetMMFile(const std::shared_ptr<MultiMediaObject>& entry)
{
    return entry ? entry->GetFile() : QString();
}

bool AddRemoveQuestionMultiMediaAction::Combine(Action* other)
{
    auto* media = dynamic_cast<AddRemoveQuestionMultiMediaAction*>(other);
    if (!mCanCombine || !media || media->mQuestion != mQuestion || !IsAddingMultiMedia() || !media->IsAddingMultiMedia())
        return false;
    MultiMediaContainer* container = GetMultiMediaContainer();
    if (!container)
        return false;
    // Take the newer entry before letting ours go, so a shared entry never leaves the table.
    auto newer = container->AddFileGetObject(GetMMFile(media->mNewMMObject));
    container->RemoveObject(mNewMMObject);
    mNewMMObject = newer;
    return true;
}

void AddRemoveQuestionMultiMediaAction::NoMoreCombines(bool byNewerAction)
{
    if (byNewerAction)
        mCanCombine = false;
}

void AddRemoveQuestionMultiMediaAction::DoItData()
{
    MultiMediaContainer* container = GetMultiMediaContainer();
    if (!container)
        return;
    if (mFirstTime) {
        mOriginalMMObject = container->AddFileGetObject(mQuiz->GetMediaFileForQuestion(mQuestion.get()));
        mFirstTime = false;
    }
    mQuiz->AddMediaFileForQuestion(GetMMFile(mNewMMObject), mQuestion.get());
    mMainWindow->UpdateDataViews();
}

void AddRemoveQuestionMultiMediaAction::UndoItData()
{
    if (!GetMultiMediaContainer())
        return;
    mQuiz->AddMediaFileForQuestion(GetMMFile(mOriginalMMObject), mQuestion.get());
    mMainWindow->UpdateDataViews();
}
