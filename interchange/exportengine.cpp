#include "interchange/exportengine.h"

#include "interchange/iquizsettings.h"

#include "foundation/appinfo.h"
#include "foundation/appservices.h"
#include "foundation/dialogservice.h"
#include "foundation/filefailure.h"
#include "foundation/fileflush.h"
#include "foundation/globals.h"
#include "foundation/systemcalls.h"
#include "model/quiz.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextStream>

#include <algorithm>
#include <cerrno>
#include <numeric>
#include <optional>

using namespace Qt::StringLiterals;

namespace IXPort {

namespace {

// Encoded for the format. A GIFT reader takes some starts of a text as markup ("//" a comment,
// "%50%" a weight, "[html]" a text format): its default format named before them keeps them text.
QString Encode(QString text, IXPortType format)
{
    static const QRegularExpression giftMarkupStart(u"^\\s*(//|%|\\[(html|markdown|plain|moodle)\\])"_s,
                                                    QRegularExpression::CaseInsensitiveOption);
    EncodeControlCharacters(text, format);
    if (format == IXPortType::GIFT && giftMarkupStart.match(text).hasMatch())
        text.prepend(u"[moodle]"_s);
    return text;
}

// Encoded; in iQuiz an empty field would be an empty line, which ends a record.
QString EncodeField(const QString& text, const IXState& state)
{
    const QString encoded = Encode(text, state.mIXPortType);
    if (encoded.isEmpty() && state.mIXPortType == IXPortType::iQuiz)
        return u" "_s;
    return encoded;
}

// A GIFT reader rejects a blank option or answer and reads one holding "->" as a matching pair.
bool GIFTCanHoldAnswer(const QString& text)
{
    return !text.trimmed().isEmpty() && !text.contains(u"->");
}

// The options that a GIFT record writes: all but the blank wrong ones, which a teacher leaves
// unfilled. Nothing when what remains is no GIFT question: a blank or arrowed correct option, an
// arrow in any option, or fewer than two options (a lone correct option would read as a short
// answer).
std::optional<QList<qint32>> GIFTOptions(const MultipleChoiceData& data, qint32 count, qint32 correct)
{
    QList<qint32> written;
    for (qint32 j = 0; j < count; ++j) {
        const QString text = data.GetAnswerChoiceText(j, Globals::MCOptionComponent::Text);
        if (j != correct && text.trimmed().isEmpty())
            continue;
        if (!GIFTCanHoldAnswer(text))
            return std::nullopt;
        written.append(j);
    }
    if (written.size() < 2)
        return std::nullopt;
    return written;
}

// The answer part of a multiple-choice record; nothing when the question is to be left out.
std::optional<QString> MultipleChoiceBody(const MultipleChoiceData& data, const IXState& state)
{
    const qint32 count = data.GetChoiceCount();
    qint32 n = count;
    if (state.mMaxMCOptions > 0)
        n = std::min(n, state.mMaxMCOptions);
    // Without options an iQuiz record has no number line to stand on, and GIFT reads an essay.
    if (n == 0 && state.mIXPortType != IXPortType::Blackboard)
        return std::nullopt;
    // An index outside the options marks none of them.
    qint32 correct = data.Get1Answer();
    if (correct >= count)
        correct = -1;
    QList<qint32> written(n);
    std::iota(written.begin(), written.end(), 0);
    if (state.mIXPortType == IXPortType::GIFT) {
        const std::optional<QList<qint32>> options = GIFTOptions(data, n, correct);
        if (!options)
            return std::nullopt;
        written = *options;
    }
    const auto option = [&](qint32 index, bool isCorrect) {
        return PrepareAnswerOptionText(state, isCorrect ? state.tkCorrect : state.tkIncorrect,
                                       state.mUseExplanationsMC,
                                       data.GetAnswerChoiceText(index, Globals::MCOptionComponent::Text),
                                       data.GetAnswerChoiceText(index, Globals::MCOptionComponent::Explanation));
    };
    QStringList texts;
    texts.reserve(written.size());
    for (const qint32 index : written)
        texts.append(option(index, index == correct));
    if (correct >= n && n > 0) {
        // A correct option beyond the limit takes the last place.
        texts[n - 1] = option(correct, true);
        correct = n - 1;
    }
    QString body = texts.join(state.mItemDelim) + state.mItemDelim;
    if (state.mMCCF == MCCorrectFormat::NumberAfterOptions)
        body += Globals::IntStr(correct + 1);
    return body;
}

std::optional<QString> TrueFalseBody(const MultipleChoiceData& data, const IXState& state)
{
    // Neither option correct (a document written elsewhere): no format can say so.
    const qint32 c = data.Get1Answer();
    if (c != 0 && c != 1)
        return std::nullopt;
    const QString word = c == 0 ? state.tkTrue : state.tkFalse;
    QString answer = state.mMCCF == MCCorrectFormat::NumberAfterOptions ? QString() : word;
    if (state.mUseExplanationsTF) {
        const auto explanation = [&](qint32 index) {
            const MCOptionPtr option = data.GetMCOption(index);
            return option ? option->mExplanation : QString();
        };
        answer = AppendTFExplanation(state, answer, explanation(c), explanation(1 - c));
    }
    if (state.mMCCF == MCCorrectFormat::NumberAfterOptions)
        return (answer.isEmpty() ? QString() : answer + state.mItemDelim) + word;
    return answer + state.mItemDelim;
}

void WriteQuestion(QTextStream& stream, const Question& question, const IXState& state)
{
    const Answer* answer = question.mAnswer.get();
    if (!answer)
        return;
    const QString head = EncodeField(question.GetPlainText(), state)
        + state.mItemDelim;
    QString tag;
    std::optional<QString> body = QString();
    switch (answer->mType) {
    case Globals::AnswerType::Multiple:
        tag = state.tkMCQ;
        if (const MultipleChoiceDataPtr data = answer->GetMultipleChoiceData())
            body = MultipleChoiceBody(*data, state);
        else
            body.reset();
        break;
    case Globals::AnswerType::TrueFalse:
        tag = state.tkTFQ;
        if (const MultipleChoiceDataPtr data = answer->GetTrueFalseData())
            body = TrueFalseBody(*data, state);
        else
            body.reset();
        break;
    case Globals::AnswerType::Short:
        tag = state.tkSA;
        if (const ShortAnswerDataPtr data = answer->GetShortAnswerData();
            data && (state.mIXPortType != IXPortType::GIFT || GIFTCanHoldAnswer(data->mText))) {
            const QString text = Encode(data->mText, state.mIXPortType);
            body = state.mMCCF == MCCorrectFormat::TokenBeforeOption ? state.tkCorrect + text : text;
        } else {
            body.reset();
        }
        break;
    case Globals::AnswerType::Essay:
        tag = state.tkESS;
        break;
    default:
        break;
    }
    if (!body)
        return;
    if (state.mIXPortType == IXPortType::GIFT) {
        // The braces come after encoding, so they are never escaped.
        if (!body->isEmpty())
            WriteTag(stream, head, u"{"_s + *body + u"}"_s, state);
    } else if (!tag.isEmpty()) {
        WriteTag(stream, tag, head + *body + state.mItemDelim, state);
    }
}

void InitiateExport(const Quiz& quiz, QWidget* window, IXPortType format, const QString& limitations)
{
    const QString name = GetFormatName(format);
    if (!IsUserOKWithLimitations(window, name, limitations))
        return;
    InitiateExportCore(quiz, AskUserWhereToSave(window, quiz.GetOfferedName(), name), format, true);
}

void TellNotWritten(const QString& file, const QString& reason)
{
    DialogService::Message box;
    box.title = AppInfo::ProductName();
    box.message = u"Veltrane couldn't write the export file \"%1\"."_s.arg(QFileInfo(file).fileName());
    box.explanation = reason;
    box.icon = DialogService::Icon::Stop;
    Dialogs().ShowMessage(box);
}

} // namespace

QString BlackboardLimitations()
{
    return u"The generated text file will only include multiple choice, true/false, short answer and essay "
           u"questions.  Multiple Choice questions will be automatically limited to 20 choices, and any "
           u"multimedia (pictures, sounds, movies etc.) will not be included."_s;
}

QString GIFTLimitations()
{
    return u"The generated text file will only include multiple choice, true/false, and short answer "
           u"questions.  Multimedia (pictures, sounds, movies etc.) will not be included."_s;
}

QString iQuizLimitations()
{
    return u"The generated iQuiz will only include multiple choice and true/false questions.  Multiple Choice "
           u"questions will be automatically limited to 4 choices, and any multimedia (pictures, sounds, "
           u"movies etc.) will not be included."_s;
}

bool IsUserOKWithLimitations(QWidget* parent, const QString& formatName, const QString& explanation)
{
    DialogService::Message box;
    box.title = AppInfo::ProductName();
    box.message = u"Some features of Veltrane are not supported in the <formatName> format.  Do you want to "
                  u"continue?"_s;
    box.message.replace(u"<formatName>"_s, formatName);
    box.explanation = explanation;
    box.cancelCaption = u"Cancel"_s;
    box.icon = DialogService::Icon::Caution;
    return Dialogs().ShowMessage(box, parent) != DialogService::Button::Cancel;
}

QString SuggestedExportFileName(const QString& quizName, const QString& formatName)
{
    return Globals::GetSafeURLAndFileName(quizName + u" "_s + formatName) + u".txt"_s;
}

QString AskUserWhereToSave(QWidget* parent, const QString& quizName, const QString& formatName)
{
    return Dialogs().GetSaveFileName(QString(), SuggestedExportFileName(quizName, formatName), QStringList(),
                                     parent, u"Export"_s);
}

bool InitiateExportCore(const Quiz& quiz, const QString& file, IXPortType format, bool replaceConfirmed)
{
    if (file.isEmpty())
        return false;
    if (!replaceConfirmed && QFileInfo::exists(file) && !Globals::WantToReplaceFolderItem(file)) {
        CoreApp().RevealFileInFinder(file);
        return false;
    }
    QSaveFile out(file);
    if (const int error = FileFlush::Open(out); error != 0) {
        // Qt's own words do not know why the hidden folder of the copy could not be made.
        FileFailure failure;
        failure.Record(error, QFileInfo(file).absolutePath());
        TellNotWritten(file, failure.Describe());
        return false;
    }
    {
        QTextStream stream(&out);
        stream.setEncoding(QStringConverter::Utf8);
        HandleExportCore(quiz, stream, format);
        stream.flush();
    }
    int unflushed = 0;
    if (const int error = FileFlush::Commit(out, &unflushed); error != 0) {
        TellNotWritten(file, FileFailure::Cause(error));
        return false;
    }
    FileFlush::TellIfNotConfirmed(file, unflushed);
    CoreApp().RevealFileInFinder(file);
    return true;
}

void HandleExportCore(const Quiz& quiz, QTextStream& stream, IXPortType format)
{
    if (format == IXPortType::iQuiz)
        iQuiz::HandleExportSettings(quiz, stream);
    IXState state;
    SetIXState(state, format);
    const qint32 count = quiz.GetQuestionCount();
    for (qint32 index = 0; index < count; ++index) {
        if (const QuestionPtr question = quiz.GetQuestionAtIndex(index))
            WriteQuestion(stream, *question, state);
    }
}

void WriteTag(QTextStream& stream, QString tag, QString content, const IXState& state)
{
    Globals::ChopLastDelimiter(tag, state.mItemDelim);
    Globals::ChopLastDelimiter(content, state.mItemDelim);
    stream << tag << state.mItemDelim << content << state.mItemGroupDelim;
}

QString PrepareAnswerOptionText(const IXState& state, const QString& token, bool addExplanation,
                                QString text, QString explanation)
{
    // Option texts are plain in the model: encoded only, never read as HTML.
    text = EncodeField(text, state);
    explanation = Encode(explanation, state.mIXPortType);
    QString result;
    switch (state.mMCCF) {
    case MCCorrectFormat::TokenBeforeOption:
        result = token + state.mSubItemDelim + text;
        break;
    case MCCorrectFormat::TokenAfterOption:
        result = text + state.mSubItemDelim + token;
        break;
    case MCCorrectFormat::NumberAfterOptions:
        result = text;
        break;
    }
    if (addExplanation)
        result += state.tkExplanation + state.mSubItemDelim + explanation;
    return result;
}

QString AppendTFExplanation(const IXState& state, const QString& text, QString correctExplanation,
                            QString otherExplanation)
{
    correctExplanation = Encode(correctExplanation, state.mIXPortType);
    otherExplanation = Encode(otherExplanation, state.mIXPortType);
    if (correctExplanation.isEmpty() && otherExplanation.isEmpty())
        return text;
    return text + state.tkExplanation + state.mSubItemDelim + otherExplanation + state.tkExplanation
        + state.mSubItemDelim + correctExplanation;
}

namespace Blackboard {

void InitiateExport(const Quiz& quiz, QWidget* window)
{
    IXPort::InitiateExport(quiz, window, IXPortType::Blackboard, BlackboardLimitations());
}

} // namespace Blackboard

namespace GIFT {

void InitiateExport(const Quiz& quiz, QWidget* window)
{
    IXPort::InitiateExport(quiz, window, IXPortType::GIFT, GIFTLimitations());
}

} // namespace GIFT

} // namespace IXPort
