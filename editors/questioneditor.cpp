/*
 * Connects an editor page to its quiz's settings and holds the text helpers that pages share.
 * Opening registers the page as a listener and then sends the stored font and size through
 * DataChanged, the same path a later change takes. A page's override can turn such a call into a
 * DefaultTextChange and apply it to its fields one by one. The settings are found through the
 * window that holds the page, so opening and closing both depend on the page sitting in it.
 */
#include "editors/questioneditor.h"

#include "controls/uberbevelbutton.h"
#include "controls/ubereditfield.h"
#include "docwindow/editorhost.h"
#include "foundation/globals.h"
#include "model/question.h"
#include "model/quiz.h"
#include "prefs/quizsettings.h"
#include "prefs/valueconvert.h"


namespace {

const QString kDefaultTextFont = QStringLiteral("DefaultTextFont");
const QString kDefaultTextSize = QStringLiteral("DefaultTextSize");
constexpr int kLargestTextSize = 300;

} // namespace

QuestionEditor::QuestionEditor(QWidget* parent)
    : QWidget(parent)
{
}

EditorHost* QuestionEditor::GetDocumentWindow() const
{
    return GetEditorHost(this);
}

QuizSettings* QuestionEditor::GetQuizSettings()
{
    EditorHost* window = GetDocumentWindow();
    return window ? window->GetQuiz()->mQuizSettings.get() : nullptr;
}

void QuestionEditor::Event_Open()
{
    if (QuizSettings* settings = GetQuizSettings()) {
        settings->AddDataListener(this);
        // The call is virtual and lands in the page's override. The third argument stands as the
        // old value, which ReadDefaultTextChange does not take.
        DataChanged(settings, kDefaultTextFont, QStringLiteral("Verdana"), settings->GetVariant(kDefaultTextFont, QVariant(), false));
        DataChanged(settings, kDefaultTextSize, QStringLiteral("13"), settings->GetVariant(kDefaultTextSize, QVariant(), false));
    }
    emit Open();
}

void QuestionEditor::Event_Close()
{
    // The settings are looked up again, not remembered from the opening: a page moved out of its
    // window before this call would stay registered.
    if (QuizSettings* settings = GetQuizSettings())
        settings->RemoveDataListener(this);
    emit Close();
}

void QuestionEditor::DataChanged(Data*, const QString&, const QVariant&, const QVariant&)
{
    // Event_Open gets here when a page inside a document window has no override of its own.
    Globals::Assert(false, QStringLiteral("QuestionEditor version of DataChanged shouldn't be called"));
}

UberEditField* QuestionEditor::GetFieldWithMinorIndex(int)
{
    Globals::Assert(false, QStringLiteral("QuestionEditor version of GetFieldWithMinorIndex shouldn't be called"));
    return nullptr;
}

void QuestionEditor::ResetFocus()
{
    Globals::Assert(false, QStringLiteral("QuestionEditor version of ResetFocus shouldn't be called"));
}

QuestionEditor::DefaultTextChange QuestionEditor::ReadDefaultTextChange(Data* sender, const QString& key,
                                                                        const QVariant& newValue)
{
    DefaultTextChange change;
    // Both members stay empty here, which ApplyDefaultTextChange takes as nothing to do.
    if (!dynamic_cast<QuizSettings*>(sender) || ValueConvert::IsNil(newValue))
        return change;
    if (key == kDefaultTextFont) {
        const QString font = ValueConvert::ToText(newValue).trimmed();
        if (!font.isEmpty())
            change.font = font;
    } else if (key == kDefaultTextSize) {
        const int size = ValueConvert::ToInteger(newValue);
        // A stored 500 gives 300; a 0 leaves the size unset, so the field keeps the one it has.
        if (size >= 1)
            change.size = qMin(size, kLargestTextSize);
    }
    return change;
}

void QuestionEditor::ApplyDefaultTextChange(QWidget* field, const DefaultTextChange& change)
{
    if (!field || (!change.font && !change.size))
        return;
    // Starting from the field's own font keeps its weight, style and whichever of family and size
    // the change leaves out.
    QFont font = field->font();
    if (change.font)
        font.setFamily(*change.font);
    if (change.size)
        font.setPointSize(*change.size);
    field->setFont(font);
}

void QuestionEditor::ShowQuestionText(UberEditField* field, const std::shared_ptr<Question>& question)
{
    if (question)
        field->SetTextNoTextChange(question->GetHTMLText(), true, true);
    else
        field->SetTextNoTextChange(QString(), false, false);
}

void QuestionEditor::FocusIfShown(QWidget* field)
{
    // Visibility is judged relative to the window, so a field on the shown page counts even before
    // the window itself appears.
    if (field->isVisibleTo(field->window()))
        field->setFocus(Qt::OtherFocusReason);
}

void QuestionEditor::SetTextSize(QWidget* control, int points)
{
    QFont font = control->font();
    // A pixel size replaces the point size, so pointSize() of this font returns -1 afterwards.
    font.setPixelSize(points);
    control->setFont(font);
}

UberBevelButton* QuestionEditor::NewOptionsButton(QWidget* parent, const QRect& place)
{
    auto* button = new UberBevelButton(parent);
    button->setText(QStringLiteral("Options..."));
    SetTextSize(button, 12);
    button->setGeometry(place);
    // An explicit hide keeps the button hidden when its parent is shown later.
    button->hide();
    return button;
}
