/*
 * Shows a question as a kind label above its text. SwitchToPanel and UpdateUI work apart: the
 * first changes only the kind and its label, the second only the text, so a question of another
 * kind needs both calls. KindName supplies the label and also decides which kinds count as having
 * a page.
 */
#include "docwindow/editorpanestandin.h"

#include "model/question.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTextDocumentFragment>
#include <QVBoxLayout>

namespace {

QString KindName(Globals::AnswerType type)
{
    // None and values outside the enumeration end in the empty string, which SwitchToPanel takes
    // as no page.
    switch (type) {
    case Globals::AnswerType::Multiple: return QStringLiteral("Multiple Choice");
    case Globals::AnswerType::FillIn: return QStringLiteral("Fill in the Blanks");
    case Globals::AnswerType::Short: return QStringLiteral("Short Answer");
    case Globals::AnswerType::TrueFalse: return QStringLiteral("True or False");
    case Globals::AnswerType::Cloze: return QStringLiteral("Cloze");
    case Globals::AnswerType::Essay: return QStringLiteral("Essay");
    case Globals::AnswerType::TitleText: return QStringLiteral("Title / Text");
    case Globals::AnswerType::None: break;
    }
    return QString();
}

} // namespace

EditorPaneStandIn::EditorPaneStandIn(QWidget* parent)
    : EditorPaneInterface(parent)
    , mKindLabel(new QLabel(this))
    , mText(new QPlainTextEdit(this))
{
    auto* layout = new QVBoxLayout(this);
    // The left margin is the offset the window adds to place its navigator: with the pane at 154,
    // both start at 154 + 20 = 174.
    layout->setContentsMargins(EditorPanelLeft(), 14, 14, 40);
    layout->addWidget(mKindLabel);
    layout->addWidget(mText);
    mText->setReadOnly(true);
    mKindLabel->setText(KindName(mAnswerType));
}

void EditorPaneStandIn::SwitchToPanel(Globals::AnswerType type)
{
    if (KindName(type).isEmpty())
        return;
    mAnswerType = type;
    mKindLabel->setText(KindName(type));
}

void EditorPaneStandIn::UpdateUI(const std::shared_ptr<Question>& question)
{
    // The fragment drops the tags and decodes entities; a null question empties the field.
    mText->setPlainText(question ? QTextDocumentFragment::fromHtml(question->GetHTMLText()).toPlainText() : QString());
}

void EditorPaneStandIn::ResetFocus()
{
    mText->setFocus(Qt::OtherFocusReason);
}

QString EditorPaneStandIn::ShownText() const
{
    return mText->toPlainText();
}
