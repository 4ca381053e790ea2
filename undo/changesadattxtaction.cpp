#include "undo/changesadattxtaction.h"

#include "model/answer.h"
#include "model/question.h"
#include "model/shortanswerdata.h"

using namespace Qt::StringLiterals;

ChangeSADatTxtAction::ChangeSADatTxtAction(ActionWindow* mainWindow, std::shared_ptr<Question> question,
    const TextSource& source, std::shared_ptr<ShortAnswerData> saData)
    : ChangeQuestionTxtContainerAction(mainWindow, u"Answer Change"_s, std::move(question), source)
    , mSAData(std::move(saData))
{
    if (mSAData)
        mOriginalText = mSAData->mText;
    else
        mFailed = true;
}

void ChangeSADatTxtAction::DoItDataTxtContainer()
{
    // Attaching first makes the data the editor showed while no question existed the data of
    // the question created on the spot.
    mQuestion->mAnswer->SetShortAnswerData(mSAData);
    mSAData->mText = mNewText;
}

void ChangeSADatTxtAction::UndoItDataTxtContainer()
{
    mSAData->mText = mOriginalText;
}
